#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sound.h"
#include "engine/SoundChannel.h"

class StoredSettings;
struct HostServices;

// All audio: the menu music and the game music channels, each able to fade in and out; one-shot effects;
// and the music and sound switches, kept in the settings store.
class SoundEngine {
public:
    SoundEngine(HostServices& host, StoredSettings& settings);

    // The sound of a symbol, loaded on first request and kept for the life of the program.
    Sound* createSound(const std::string& name);

    void loadGameMusic(const std::string& name);
    // The game music plays the loop loaded last; nothing starts while music is switched off.
    void fadeInGameMusic();
    void startGameMusic();
    void fadeOutGameMusic();
    void stopGameMusic();
    void fadeInMenuMusic();
    void fadeOutMenuMusic();
    void stopMenuMusic();
    // The application is back in the foreground: the game music fades in again, if music is on.
    void resumeGameMusic();
    void fadeMusic();
    void toggleMusic();
    void toggleSounds();
    std::shared_ptr<SoundChannel> playSound(Sound* sound, double startMs = 0, double volume = 1, int repeats = 0);
    void clear();

    // The application lost the foreground: all music and effects stop at once.
    void stopAll();
    // Between frames: channels that ended by themselves.
    void channelsEnded(const std::vector<int>& ids);

    // For tests and the trace.
    const std::string& musicGameName() const { return musicGameName_; }
    SoundChannel* menuChannel() const { return menuChannel_.get(); }
    SoundChannel* gameChannel() const { return gameChannel_.get(); }
    double menuFadeVolume() const { return menuVolume_; }
    double gameFadeVolume() const { return gameVolume_; }
    bool isMenuFading() const { return isFadeMenuMusic_; }
    bool isGameFading() const { return isFadeGameMusic_; }
    size_t effectCount() const { return sounds_.size(); }

    double musicVolume = 1;   // 1 on, 0 off
    double soundsVolume = 1;  // 1 on, 0 off

private:
    void playGameMusic(bool on, bool fade);
    void playMenuMusic(bool on, bool fade);
    void startMusic(Sound* music, std::shared_ptr<SoundChannel>& channel, double& volume, double& speed, bool& fading,
                    bool fade);
    void stopMusic(std::shared_ptr<SoundChannel>& channel, double& volume, double& speed, bool& fading, bool fade);
    void fadeStep(std::shared_ptr<SoundChannel>& channel, double& volume, double speed, bool& fading, bool inclusive);
    std::shared_ptr<SoundChannel> start(Sound* sound, double startMs, int repeats, double volume);
    const std::shared_ptr<SoundChannel>& freeChannel(int hostId);

    HostServices& host_;
    StoredSettings& settings_;
    std::map<std::string, std::unique_ptr<Sound>> library_;
    // Every channel handed out; one that only this list holds is free for the next play.
    std::vector<std::shared_ptr<SoundChannel>> channels_;

    Sound* musicMenu_ = nullptr;
    Sound* musicGame_ = nullptr;
    std::string musicGameName_;
    std::shared_ptr<SoundChannel> menuChannel_;
    std::shared_ptr<SoundChannel> gameChannel_;
    double menuVolume_ = 0;
    double gameVolume_ = 0;
    double menuFadeSpeed_ = 0;
    double gameFadeSpeed_ = 0;
    bool isFadeMenuMusic_ = false;
    bool isFadeGameMusic_ = false;
    bool oneSound_ = true;
    std::vector<std::shared_ptr<SoundChannel>> sounds_;
};
