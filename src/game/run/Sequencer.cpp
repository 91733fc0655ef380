#include "game/run/Sequencer.h"

#include <algorithm>

#include "engine/Ads.h"
#include "game/core/GameContext.h"
#include "game/run/GameStates.h"

Sequencer::Sequencer(GameContext& context) : ctx(context) {
    for (const StateEntry& entry : GameStates::table()) addState(entry.make(ctx), entry.miniGame);
}

int Sequencer::addState(std::unique_ptr<GameState> state, bool miniGame) {
    arr_.push_back(std::move(state));
    isMiniGame_.push_back(miniGame);
    gamesCounters_.push_back(0);
    buildPool();
    return stateCount() - 1;
}

void Sequencer::buildPool() {
    pool_.clear();
    for (int i = 0; i < stateCount(); ++i)
        if (isMiniGame_[size_t(i)] && arr_[size_t(i)]) pool_.push_back(i);
}

std::unique_ptr<GameState> Sequencer::replaceState(int index, std::unique_ptr<GameState> state) {
    if (index < 0 || index >= stateCount()) return state;
    if (active_ == arr_[size_t(index)].get()) active_ = state.get();
    std::swap(arr_[size_t(index)], state);
    buildPool();
    return state;
}

Sequencer::~Sequencer() = default;

GameState* Sequencer::state(int index) const {
    return index >= 0 && index < stateCount() ? arr_[size_t(index)].get() : nullptr;
}

void Sequencer::playNewGame() {
    ctx.gameProgressLevel = 1;
    ctx.gameProgressPoints = 0;
    planRun();
    activate(StateId::Menu);
}

void Sequencer::planRun() {
    int lowest = 100;
    for (int index : pool_) lowest = std::min(lowest, gameCounter(index));
    if (lowest > 0)
        for (int index : pool_) gameCounter(index) -= lowest;
    plannedGames.fill(-1);
    for (int place = 0; place < DefsGame::LEVELS_COUNT; ++place) plannedGames[size_t(place)] = drawGame(place);
    runPlanned = true;
}

int Sequencer::drawGame(int place) {
    if (pool_.empty()) return indexOf(StateId::Menu);
    const auto planned = [&](int index) {
        return std::find(plannedGames.begin(), plannedGames.begin() + place, index) != plannedGames.begin() + place;
    };
    int index = pool_.front();
    for (int attempt = 0; attempt < 100; ++attempt) {
        index = pool_[size_t(ctx.randomRound(double(pool_.size() - 1)))];
        if (gameCounter(index) < 2 && !planned(index)) break;
    }
    ++gameCounter(index);
    return index;
}

void Sequencer::activateAt(int index) {
    if (!state(index)) return;
    if (active_) active_->deactivate();
    previousIndex = activeIndex;
    activeIndex = index;
    // The menu and the result screen lead on along the run; any other activation counts towards the ads.
    if (index == indexOf(StateId::Menu) || index == indexOf(StateId::Done)) {
        const int level = ctx.gameProgressLevel;
        nextIndex = level >= 1 && level <= DefsGame::LEVELS_COUNT ? plannedGames[size_t(level - 1)] : indexOf(StateId::Menu);
    } else {
        nextIndex = indexOf(StateId::Done);
        ++ctx.activations;
        if (ctx.activations % 6 == 0) ctx.ads->showInterstitial(ctx.ads->interstitialUnit(), ctx.ads->companionUnit());
    }
    active_ = state(index);
    active_->activate();
}

void Sequencer::finish(bool won) {
    playNextGame();
    if (activeIndex == indexOf(StateId::Done)) active_->isWon = won;
}

void Sequencer::playNextGame() { activateAt(nextIndex); }

void Sequencer::update() {
    if (!runPlanned || !active_) return;
    active_->update();
    active_->updateAfter();
}
