#include "game/minigames/MiniGame.h"

void MiniGame::update() {
    const bool wasPlaying = isPlay;
    HeroState::update();
    if (!isPlay) {
        waiting();
        return;
    }
    if (!wasPlaying) onStart();
    play();
}
