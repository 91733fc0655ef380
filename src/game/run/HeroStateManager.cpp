/*
 * Owns the states, plans each run and moves from one state to the next. playNewGame draws a game
 * for every level and opens the menu; from there update drives the active state, whose complite
 * call comes back here to switch. setActiveByID works out the successor at each switch, so
 * playNextGame only follows nextGameID.
 */
#include "game/run/HeroStateManager.h"

#include <algorithm>

#include "engine/Ads.h"
#include "game/core/GameContext.h"
#include "game/run/GameStates.h"

HeroStateManager::HeroStateManager(GameContext& context) : ctx(context) {
    for (const StateEntry& entry : GameStates::table()) addState(entry.make(ctx), entry.miniGame);
}

// The three lists grow together, so one index addresses a state, its flag and its counter.
int HeroStateManager::addState(std::unique_ptr<HeroState> state, bool miniGame) {
    arr_.push_back(std::move(state));
    isMiniGame_.push_back(miniGame);
    gamesCounters_.push_back(0);
    buildPool();
    return stateCount() - 1;
}

void HeroStateManager::buildPool() {
    pool_.clear();
    for (int i = 0; i < stateCount(); ++i)
        if (isMiniGame_[size_t(i)] && arr_[size_t(i)]) pool_.push_back(i);
}

std::unique_ptr<HeroState> HeroStateManager::replaceState(int index, std::unique_ptr<HeroState> state) {
    if (index < 0 || index >= stateCount()) return state;
    // Redirected before the swap, as active_ would otherwise point at the object handed back to
    // the caller. The replacement is not activated.
    if (active_ == arr_[size_t(index)].get()) active_ = state.get();
    std::swap(arr_[size_t(index)], state);
    buildPool();
    return state;
}

HeroStateManager::~HeroStateManager() = default;

HeroState* HeroStateManager::state(int index) const {
    return index >= 0 && index < stateCount() ? arr_[size_t(index)].get() : nullptr;
}

void HeroStateManager::playNewGame() {
    ctx.gameProgressLevel = 1;
    ctx.gameProgressPoints = 0;
    planRun();
    setActive(StateId::Menu);
}

void HeroStateManager::planRun() {
    int lowest = 100;
    // Only the differences between counters matter: 1, 2, 1 become 0, 1, 0, which puts games back
    // under the limit of 2 in drawGame.
    for (int index : pool_) lowest = std::min(lowest, gameCounter(index));
    if (lowest > 0)
        for (int index : pool_) gameCounter(index) -= lowest;
    arrForThisGame.fill(-1);
    for (int place = 0; place < DefsGame::LEVELS_COUNT; ++place) arrForThisGame[size_t(place)] = drawGame(place);
    isPlay = true;
}

int HeroStateManager::drawGame(int place) {
    if (pool_.empty()) return indexOf(StateId::Menu);
    const auto planned = [&](int index) {
        return std::find(arrForThisGame.begin(), arrForThisGame.begin() + place, index) != arrForThisGame.begin() + place;
    };
    int index = pool_.front();
    // After 100 misses the last draw stands, even if repeated, so planning ends with a small pool
    // too.
    for (int attempt = 0; attempt < 100; ++attempt) {
        index = pool_[size_t(ctx.randomRound(double(pool_.size() - 1)))];
        if (gameCounter(index) < 2 && !planned(index)) break;
    }
    ++gameCounter(index);
    return index;
}

void HeroStateManager::setActiveByID(int index) {
    if (!state(index)) return;
    if (active_) active_->deactivate();
    lastID = activeID;
    activeID = index;
    // The menu and the result screen lead on along the run; any other activation counts towards the ads.
    if (index == indexOf(StateId::Menu) || index == indexOf(StateId::Done)) {
        const int level = ctx.gameProgressLevel;
        // Level 1 reads place 0; a level past the last leads to the menu.
        nextGameID = level >= 1 && level <= DefsGame::LEVELS_COUNT ? arrForThisGame[size_t(level - 1)] : indexOf(StateId::Menu);
    } else {
        nextGameID = indexOf(StateId::Done);
        ++ctx.LevelCounter;
        if (ctx.LevelCounter % 6 == 0) ctx.ads->showInterstitial(ctx.ads->interstitialUnit(), ctx.ads->companionUnit());
    }
    active_ = state(index);
    active_->activate();
}

void HeroStateManager::complite(bool won) {
    // The switch comes first because activating the result screen clears isQuestSolved; set
    // earlier, the outcome would be lost.
    playNextGame();
    if (activeID == indexOf(StateId::Done)) active_->isQuestSolved = won;
}

void HeroStateManager::playNextGame() { setActiveByID(nextGameID); }

void HeroStateManager::update() {
    if (!isPlay || !active_) return;
    active_->update();
    // update may have switched states, in which case this call reaches the new one.
    active_->updateAfter();
}
