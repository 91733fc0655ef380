/*
 * Builds a whole game session over services the harness owns, and turns test calls into queued
 * input, frames and lookups in the running game. The constructor settles the store folder, the
 * assets and the state table once; boot() then makes the store and the session, and restart() runs
 * it again over the same folder. Input waits in the session until a frame is stepped, and each
 * frame's events are added to a running list. Getters go through the current session, so
 * references taken from them end with it at a restart.
 */
#include "GameHarness.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/GameSession.h"
#include "engine/gui/Gui.h"
#include "game/core/Creature.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/Grid.h"
#include "game/Game.h"
#include "game/run/Sequencer.h"
#include "game/StateTable.h"
#include "platform/SoftwareCanvas.h"
#include "platform/TextField.h"

namespace fs = std::filesystem;

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(std::move(options)) {
    if (options_.storeDir.empty()) {
        // mkdtemp replaces the six X's in place, so after the call the pattern holds the real
        // folder name.
        std::string pattern = (fs::temp_directory_path() / "zubo-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        options_.storeDir = pattern;
        // Only a folder made here is deleted at the end; one passed in by the test is left alone.
        ownsStore_ = true;
    }
    assets_ = std::make_unique<AssetLibrary>(ZUBO_ASSET_DIR);
    const auto table = StateTable::all();
    states_.assign(table.begin(), table.end());
    // Extra rows go last, so the indices of the game's own states stay the same.
    states_.insert(states_.end(), options_.extraStates.begin(), options_.extraStates.end());
    boot();
}

GameHarness::~GameHarness() {
    session_.reset();
    canvas_.reset();
    store_.reset();  // its last write goes before the folder does
    if (ownsStore_) {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(options_.storeDir, ec);
    }
}

void GameHarness::boot() {
    // The session goes first because its services point at the store that is destroyed next.
    session_.reset();
    store_.reset();  // written and unlocked before the next game opens the folder
    store_ = std::make_unique<KeyValueStore>(options_.storeDir, "Zubo_config");
    // Seeding again on every boot makes each start draw from the same point of the sequence.
    random_.seed(options_.seed);
    random_.script(options_.randoms);
    // Starting from fresh services leaves the ad and analytics pointers at their defaults unless
    // the mobile option sets them below.
    services_ = HostServices{};
    services_.stage = &stage_;
    services_.assets = assets_.get();
    services_.audio = &audio_;
    services_.store = store_.get();
    services_.random = &random_;
    services_.events = &events_;
    services_.platform = options_.mobile ? "AND 13" : "LNX test";
    if (options_.mobile) {
        services_.ads = &ads_;
        services_.analytics = &analytics_;
    }
    session_ = std::make_unique<GameSession>(services_, GameOptions{}, states_);
}

// Scripted random values serve the first boot only; a restarted game runs from the seed alone.
// Events and audio calls noted so far are kept, so clear them first to look at the new run by
// itself.
void GameHarness::restart() {
    options_.randoms.clear();
    boot();
}

void GameHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        session_->step();
        const auto& e = session_->lastEvents();
        // The session's list covers just its latest frame, so it is copied after every step, or a
        // multi-frame call would lose the earlier ones.
        allEvents_.insert(allEvents_.end(), e.begin(), e.end());
    }
}

// The condition is not tested before the first frame, so one that already holds still costs a
// frame and returns 1.
int GameHarness::stepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
        step();
        if (done()) return i;
    }
    return -1;
}

void GameHarness::press(double x, double y) { session_->queue(InputEvent::Kind::Down, x, y); }
void GameHarness::release(double x, double y) { session_->queue(InputEvent::Kind::Up, x, y); }
void GameHarness::move(double x, double y) { session_->queue(InputEvent::Kind::Move, x, y); }

void GameHarness::tap(double x, double y) {
    press(x, y);
    release(x, y);
    step();
}

// Cells are 40 units wide and high, and 20 reaches the middle: column 2, row 3 is tapped at 100,
// 140.
void GameHarness::tapCell(int column, int row) { tap(column * 40 + 20, row * 40 + 20); }

void GameHarness::deactivate() { session_->queue(InputEvent::Kind::Deactivate); }
void GameHarness::activate() { session_->queue(InputEvent::Kind::Activate); }

void GameHarness::pressEscape() {
    session_->queueKey(Keys::Key::Escape);
    step();
}

GameContext& GameHarness::ctx() const { return session_->game().context(); }
Sequencer& GameHarness::manager() const { return session_->game().sequencer(); }
GameState* GameHarness::activeState() const { return manager().activeState(); }
std::string GameHarness::activeName() const { return activeState() ? activeState()->className : ""; }
Creature& GameHarness::creature() const { return ctx().creature; }
GridCell& GameHarness::cell(int x, int y) const { return *ctx().grid.cell(x, y); }
const Color& GameHarness::color(int x, int y) const { return cell(x, y).color; }

// The pointers are borrowed from the game's own label list, so don't keep them past a change to
// it.
std::vector<Label*> GameHarness::visibleLabels() const {
    std::vector<Label*> out;
    for (const auto& l : ctx().gui.labels())
        if (l->visible) out.push_back(l.get());
    return out;
}

// The first match in list order wins if several visible labels show the same text.
Label* GameHarness::label(const std::string& plainText) const {
    for (Label* l : visibleLabels())
        if (l->txt->text() == plainText) return l;
    return nullptr;
}

void GameHarness::activateState(int index) { manager().activateAt(index); }

void GameHarness::activateState(ScreenId id) { manager().activate(id); }

// Returns the first match, and throws rather than giving an index that activateAt() could not use.
int GameHarness::indexWhere(const std::function<bool(const GameState&)>& is) const {
    for (int index = 0; index < manager().stateCount(); ++index)
        if (is(*manager().state(index))) return index;
    throw std::logic_error("no such state in the table");
}

void GameHarness::startMiniGame(int index) {
    activateState(index);
    step(31);  // "Tap to play" is requested from 0.5 s on
    tap(180, 320);
}

const std::vector<std::string>& GameHarness::frameEvents() const { return session_->lastEvents(); }

// Matches the whole event text, over all frames since the start or the last forgetEvents().
bool GameHarness::sawEvent(const std::string& event) const {
    for (const std::string& e : allEvents_)
        if (e == event) return true;
    return false;
}

std::string GameHarness::trace() const { return session_->lastTraceLine(); }
int GameHarness::frame() const { return session_->frame(); }

// A key stored with an empty value looks the same here as an absent one.
std::string GameHarness::stored(const std::string& key) const { return store_->get(key).value_or(""); }

SoftwareCanvas& GameHarness::canvas() {
    // Made on first use, so tests that read no pixels never create a canvas.
    if (!canvas_) canvas_ = std::make_unique<SoftwareCanvas>();
    return *canvas_;
}

uint32_t GameHarness::pixel(int x, int y) {
    // The stage is drawn again on every call; to read many pixels of one frame, render once
    // through canvas() and read from that.
    canvas().render(stage_);
    return canvas().pixel(x, y);
}
