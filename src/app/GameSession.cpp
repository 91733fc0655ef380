/*
 * Advances the game one frame per step: due script events go in first, then live ones, then the
 * frame runs, the store is committed and the frame's events are collected for the trace. Input
 * reaches the game through deliver, which also records it, so a recording keeps the order the game
 * saw. A frame's time is held back until drawing is added, the next step begins or the session
 * ends.
 */
#include "app/GameSession.h"

#include <chrono>
#include <cmath>

#include "app/FrameTrace.h"
#include "game/Game.h"
#include "platform/EventLog.h"
#include "platform/HostServices.h"
#include "platform/KeyValueStore.h"

GameSession::GameSession(HostServices& host, const GameOptions& options, std::span<const StateEntry> states)
    : host_(host) {
    // Cleared before the game is built, since clearing afterwards would lose the events of its
    // start-up.
    host_.events->clear();
    // Taken before the game exists, so nothing it saves can get into the starting settings.
    if (host_.store) startingSettings_ = host_.store->values();
    game_ = std::make_unique<Game>(host_, options, states);  // what start-up does is told with the first frame
}

// This may still write, so the frame time stream must outlive the session.
GameSession::~GameSession() { flushFrameTime(); }

void GameSession::setScript(std::vector<InputEvent> events) {
    // The events must be in frame order, as step stops at the first one that is not yet due.
    script_ = std::move(events);
    nextScripted_ = 0;
}

void GameSession::queue(InputEvent::Kind kind, double x, double y) { live_.push_back({frame_ + 1, kind, x, y}); }

void GameSession::queueKey(Keys::Key key) {
    InputEvent event{frame_ + 1, InputEvent::Kind::Key};
    event.key = key;
    live_.push_back(event);
}

void GameSession::deliverNow(InputEvent::Kind kind) { deliver({frame_ + 1, kind}); }

void GameSession::deliver(const InputEvent& event) {
    if (recording_) *recording_ << InputScript::format(event) << '\n';
    switch (event.kind) {
        case InputEvent::Kind::Down: game_->pointerDown(event.x, event.y); break;
        case InputEvent::Kind::Up: game_->pointerUp(event.x, event.y); break;
        case InputEvent::Kind::Move: game_->pointerMove(event.x, event.y); break;
        case InputEvent::Kind::Deactivate: game_->deactivate(); break;
        case InputEvent::Kind::Activate: game_->activate(); break;
        case InputEvent::Kind::Key: game_->keyDown(event.key); break;
    }
}

void GameSession::step() {
    // Must come before frame_ moves on, because the waiting time is written under that number.
    flushFrameTime();
    const auto start = std::chrono::steady_clock::now();
    const int next = frame_ + 1;
    while (nextScripted_ < script_.size() && script_[nextScripted_].frame <= next) deliver(script_[nextScripted_++]);
    for (InputEvent& event : live_) {
        // An event queued while the frame was running still carries that frame's number, so it is
        // stamped with the one it is delivered for.
        event.frame = next;
        deliver(event);
    }
    live_.clear();
    game_->frame();
    if (host_.store) host_.store->commit();  // what the frame changed is written together
    frame_ = next;
    if (frameTimes_)
        frameMicroseconds_ = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    lastEvents_ = host_.events->events();
    host_.events->clear();
    if (trace_) {
        traceLine_.clear();  // its storage is kept from frame to frame
        FrameTrace::appendLine(traceLine_, *game_, frame_, lastEvents_);
        traceLine_ += '\n';
        trace_->write(traceLine_.data(), std::streamsize(traceLine_.size()));
    }
}

void GameSession::drawn(double microseconds) {
    // A negative time means that none is waiting: timing is off or the time is already written.
    if (frameMicroseconds_ < 0) return;
    frameMicroseconds_ += microseconds;
    flushFrameTime();
}

void GameSession::flushFrameTime() {
    if (!frameTimes_ || frameMicroseconds_ < 0) return;
    *frameTimes_ << frame_ << ' ' << std::lround(frameMicroseconds_) << '\n';
    frameMicroseconds_ = -1;
}

std::string GameSession::lastTraceLine() const { return FrameTrace::line(*game_, frame_, lastEvents_); }
