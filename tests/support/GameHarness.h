#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Fakes.h"
#include "game/run/ScreenId.h"
#include "game/run/StateEntry.h"
#include "platform/AssetLibrary.h"
#include "platform/DisplayObject.h"
#include "platform/EventLog.h"
#include "platform/HostServices.h"
#include "platform/KeyValueStore.h"
#include "platform/RandomSource.h"

class Game;
class Color;
class GameSession;
struct GameContext;
class Creature;
class GameState;
class Sequencer;
class Label;
class GridCell;
class SoftwareCanvas;

// Boots the real game on a headless host with a temporary store, a fixed seed (or scripted random values)
// and recording fakes for audio, ads and analytics, and drives it frame by frame through real pointer
// events. Each harness is a game of its own: several can run side by side in one process.
class GameHarness {
public:
    struct Options {
        uint64_t seed = 1;
        std::vector<double> randoms;  // returned first by the random source
        bool mobile = false;          // a phone platform text, with the fake ad and analytics clients
        std::string storeDir;         // empty: a new temporary folder
        std::vector<StateEntry> extraStates;  // rows after the game's own table, as a new mini-game would add
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();

    // Frames
    void step(int frames = 1);
    // Steps until `done` holds (checked after each frame); returns the frames run, or -1 after `limit`.
    int stepUntil(const std::function<bool()>& done, int limit = 100000);

    // Pointer events, delivered before the next frame
    void press(double x, double y);
    void release(double x, double y);
    void move(double x, double y);
    void tap(double x, double y);        // press and release before one frame, then that frame
    void tapCell(int column, int row);   // at the cell's centre
    void deactivate();
    void activate();
    void pressEscape();  // before the next frame, then that frame

    // The game
    GameContext& ctx() const;
    Sequencer& manager() const;
    GameState* activeState() const;
    std::string activeName() const;
    template <typename T>
    T* active() const { return dynamic_cast<T*>(activeState()); }
    Creature& creature() const;
    GridCell& cell(int x, int y) const;
    const Color& color(int x, int y) const;
    std::vector<Label*> visibleLabels() const;
    Label* label(const std::string& plainText) const;  // a visible label showing exactly that text

    // Starts a state the way the sequencer does, then (for a mini-game) waits for "Tap to play" and taps.
    void activateState(int index);
    void activateState(ScreenId id);
    void startMiniGame(int index);
    // A mini-game by its class: its place in the table, and starting it; returns it.
    template <typename T>
    int indexOf() const { return indexWhere([](const GameState& s) { return dynamic_cast<const T*>(&s) != nullptr; }); }
    template <typename T>
    void activateState() { activateState(indexOf<T>()); }
    template <typename T>
    T* startMiniGame() {
        startMiniGame(indexOf<T>());
        return active<T>();
    }

    // What happened
    const std::vector<std::string>& frameEvents() const;       // of the last frame
    const std::vector<std::string>& allEvents() const { return allEvents_; }  // since the harness started
    void forgetEvents() { allEvents_.clear(); }
    bool sawEvent(const std::string& event) const;
    std::string trace() const;  // the last frame's trace line
    int frame() const;

    // The platform
    RecordingAudio& audio() { return audio_; }
    FakeAdClient& ads() { return ads_; }
    FakeAnalytics& analytics() { return analytics_; }
    KeyValueStore& store() { return *store_; }
    const std::string& storeDir() const { return options_.storeDir; }
    std::string stored(const std::string& key) const;  // "" when absent
    RandomSource& random() { return random_; }
    uint32_t pixel(int x, int y);  // of a fresh screenshot of what the game shows now
    SoftwareCanvas& canvas();

    // A new process on the same store: the game starts over from what was kept.
    void restart();

private:
    void boot();
    int indexWhere(const std::function<bool(const GameState&)>& is) const;

    Options options_;
    bool ownsStore_ = false;
    DisplayObject stage_;
    std::unique_ptr<AssetLibrary> assets_;
    RecordingAudio audio_;
    std::unique_ptr<KeyValueStore> store_;
    RandomSource random_;
    EventLog events_;
    FakeAdClient ads_;
    FakeAnalytics analytics_;
    HostServices services_;
    std::vector<StateEntry> states_;  // the game's table and the extra rows
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    std::vector<std::string> allEvents_;
};
