#pragma once
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <vector>

#include "app/InputScript.h"
#include "game/Game.h"

struct HostServices;

// Runs the game frame by frame on a host: feeds scripted or live events in just before the frame they
// belong to, runs the frame, and writes the trace and the recording. The command line and the tests share
// this one path.
class GameSession {
public:
    explicit GameSession(HostServices& host, const GameOptions& options = {},
                         std::span<const StateEntry> states = StateTable::all());
    ~GameSession();

    void setScript(std::vector<InputEvent> events);
    void setTrace(std::ostream* trace) { trace_ = trace; }
    void setRecording(std::ostream* recording) { recording_ = recording; }
    // "FRAME MICROSECONDS" for every frame: its logic, and its drawing when the host tells of one (drawn).
    void setFrameTimes(std::ostream* frameTimes) { frameTimes_ = frameTimes; }

    // A live event, delivered before the next frame.
    void queue(InputEvent::Kind kind, double x = 0, double y = 0);
    void queueKey(Keys::Key key);
    // An event heard between frames that cannot wait for the next (a page being hidden gets no more
    // frames): delivered now, and recorded as the next frame's, which is when a replay delivers it.
    void deliverNow(InputEvent::Kind kind);
    void step();
    void drawn(double microseconds);  // the last frame was drawn and shown in that time
    void flushFrameTime();            // the last frame's time, if not written yet

    int frame() const { return frame_; }  // frames run so far
    Game& game() { return *game_; }
    const std::vector<std::string>& lastEvents() const { return lastEvents_; }
    std::string lastTraceLine() const;
    // The settings the store held before the game read them: a recording starts from them.
    const InputScript::Settings& startingSettings() const { return startingSettings_; }

private:
    void deliver(const InputEvent& event);

    HostServices& host_;
    InputScript::Settings startingSettings_;
    std::unique_ptr<Game> game_;
    std::vector<InputEvent> script_;
    size_t nextScripted_ = 0;
    std::vector<InputEvent> live_;
    std::ostream* trace_ = nullptr;
    std::ostream* recording_ = nullptr;
    std::ostream* frameTimes_ = nullptr;
    double frameMicroseconds_ = -1;  // of the last frame, until written; a frame may still be drawn
    int frame_ = 0;
    std::vector<std::string> lastEvents_;
    std::string traceLine_;
};
