#include "game/run/HeroStateManager.h"

#include <algorithm>

#include "engine/Ads.h"
#include "engine/Utils.h"
#include "game/run/GameStates.h"

HeroStateManager::HeroStateManager() {
    GameStates::create(arr_);
    buildPool();
}

void HeroStateManager::buildPool() {
    pool_.clear();
    for (int i = START_GAME_INDEX; i < STATES_COUNT; ++i)
        if (arr_[size_t(i)]) pool_.push_back(i);
}

std::unique_ptr<HeroState> HeroStateManager::replaceState(int index, std::unique_ptr<HeroState> state) {
    if (index < 0 || index >= STATES_COUNT) return state;
    if (active_ == arr_[size_t(index)].get()) active_ = state.get();
    std::swap(arr_[size_t(index)], state);
    buildPool();
    return state;
}

HeroStateManager::~HeroStateManager() = default;

HeroState* HeroStateManager::state(int index) const {
    return index >= 0 && index < STATES_COUNT ? arr_[size_t(index)].get() : nullptr;
}

void HeroStateManager::playNewGame() {
    DefsGame::gameProgressLevel = 1;
    DefsGame::gameProgressPoints = 0;
    planRun();
    setActiveByID(MENU);
}

void HeroStateManager::planRun() {
    int lowest = 100;
    for (int index : pool_) lowest = std::min(lowest, arrGamesCounters[size_t(index - START_GAME_INDEX)]);
    if (lowest > 0)
        for (int index : pool_) arrGamesCounters[size_t(index - START_GAME_INDEX)] -= lowest;
    arrForThisGame.fill(-1);
    for (int place = 0; place < DefsGame::LEVELS_COUNT; ++place) arrForThisGame[size_t(place)] = drawGame(place);
    isPlay = true;
}

int HeroStateManager::drawGame(int place) {
    if (pool_.empty()) return MENU;
    const auto planned = [&](int index) {
        return std::find(arrForThisGame.begin(), arrForThisGame.begin() + place, index) != arrForThisGame.begin() + place;
    };
    int index = pool_.front();
    for (int attempt = 0; attempt < 100; ++attempt) {
        index = pool_[size_t(Utils::randomRound(double(pool_.size() - 1)))];
        if (arrGamesCounters[size_t(index - START_GAME_INDEX)] < 2 && !planned(index)) break;
    }
    ++arrGamesCounters[size_t(index - START_GAME_INDEX)];
    return index;
}

void HeroStateManager::setActiveByID(int index) {
    if (!state(index)) return;
    if (active_) active_->deactivate();
    lastID = activeID;
    activeID = index;
    if (index == MENU || index == DONE) {
        const int level = DefsGame::gameProgressLevel;
        nextGameID = level >= 1 && level <= DefsGame::LEVELS_COUNT ? arrForThisGame[size_t(level - 1)] : MENU;
    } else {
        nextGameID = DONE;
        ++DefsGame::LevelCounter;
        if (DefsGame::LevelCounter % 6 == 0) Ads::showInterstitial(Ads::interstitialUnit(), Ads::companionUnit());
    }
    active_ = state(index);
    active_->activate();
}

void HeroStateManager::complite(bool won) {
    playNextGame();
    if (activeID == DONE) active_->isQuestSolved = won;
}

void HeroStateManager::playNextGame() { setActiveByID(nextGameID); }

void HeroStateManager::update() {
    if (!isPlay || !active_) return;
    active_->update();
    active_->updateAfter();
}
