/*
 * Keeps one game state active and turns the report it closes with into the next activation. Each
 * frame, update runs the active state and its time bar, then hands any report to apply, which
 * picks a screen, the planned mini-game of the current level or a new run. The order of the table
 * fixes the indices that the pool, the counters and plannedGames share. update does nothing until
 * startNewRun has planned a run and activated the menu.
 */
#include "game/run/Sequencer.h"

#include <algorithm>

#include "engine/Ads.h"
#include "game/core/GameContext.h"

Sequencer::Sequencer(GameContext& context, std::span<const StateEntry> table) : ctx(context) {
    for (const StateEntry& entry : table) addState(entry.make(ctx), entry.isMiniGame);
}

Sequencer::~Sequencer() = default;

void Sequencer::addState(std::unique_ptr<GameState> state, bool miniGame) {
    // Read before the push below, the count is the index the new state is about to get.
    if (miniGame) pool_.push_back(stateCount());
    states_.push_back(std::move(state));
    gamesCounters_.push_back(0);
}

GameState* Sequencer::state(int index) const {
    return index >= 0 && index < stateCount() ? states_[size_t(index)].get() : nullptr;
}

void Sequencer::update() {
    if (!runPlanned || !active_) return;
    active_->update();
    active_->updateTimeBar();
    if (const Report report = active_->takeReport(); report != Report::None) apply(report);
}

void Sequencer::apply(Report report) {
    switch (report) {
        case Report::None: break;
        case Report::Won:
        case Report::Lost: activate(ScreenId::Result, report); break;
        case Report::Play:
        case Report::Next: activateAt(plannedGame(), report); break;
        case Report::OpenSettings: activate(ScreenId::Settings, report); break;
        case Report::OpenShop: activate(ScreenId::Shop, report); break;
        case Report::Back: activate(ScreenId::Menu, report); break;
        // With the result screen active, previousIndex is still the mini-game that led to it.
        case Report::Replay: activateAt(previousIndex, report); break;
        case Report::Finish: startNewRun(); break;
    }
}

void Sequencer::startNewRun() {
    // Reset before the menu is activated, because the menu places the creature by the level.
    ctx.run.level = 1;
    ctx.run.progressPoints = 0;
    planRun();
    activate(ScreenId::Menu);
}

// After the seventh win the level is 8 and the run has no mini-game left: the menu stands in.
int Sequencer::plannedGame() const {
    const int level = ctx.run.level;
    return level >= 1 && level <= DefsGame::LEVELS_COUNT ? plannedGames[size_t(level - 1)] : indexOf(ScreenId::Menu);
}

void Sequencer::planRun() {
    int lowest = 100;
    for (int index : pool_) lowest = std::min(lowest, gameCounter(index));
    // Taking the lowest count off each one keeps the differences: 3, 1, 2 become 2, 0, 1.
    if (lowest > 0)
        for (int index : pool_) gameCounter(index) -= lowest;
    plannedGames.fill(-1);
    for (int place = 0; place < DefsGame::LEVELS_COUNT; ++place) plannedGames[size_t(place)] = drawGame(place);
    runPlanned = true;
}

int Sequencer::drawGame(int place) {
    if (pool_.empty()) return indexOf(ScreenId::Menu);
    const auto planned = [&](int index) {
        return std::find(plannedGames.begin(), plannedGames.begin() + place, index) != plannedGames.begin() + place;
    };
    int index = pool_.front();
    // A draw is accepted if its count is below 2 and no earlier place holds it. After 100 misses
    // the last draw stands, so a pool of five still fills seven places, with repeats.
    for (int attempt = 0; attempt < 100; ++attempt) {
        index = pool_[size_t(ctx.randomRound(double(pool_.size() - 1)))];
        if (gameCounter(index) < 2 && !planned(index)) break;
    }
    ++gameCounter(index);
    return index;
}

void Sequencer::activateAt(int index, Report cause) {
    if (!state(index)) return;
    if (active_) active_->deactivate();
    previousIndex = activeIndex;
    activeIndex = index;
    // The menu and the result screen lead on along the run; any other activation counts towards the ads.
    if (index != indexOf(ScreenId::Menu) && index != indexOf(ScreenId::Result)) {
        ++ctx.run.activations;
        // Settings and the shop count too, and startNewRun leaves the count alone, so it runs on
        // across runs.
        if (ctx.run.activations % 6 == 0) ctx.ads.showInterstitial(ctx.ads.interstitialUnit(), ctx.ads.companionUnit());
    }
    active_ = state(index);
    active_->activate(cause);
}
