#include "game/core/DefsGame.h"

#include "game/core/Room.h"

const std::array<Color4V, 12> DefsGame::allColors = {
    Color4V(1, 1, 0),       Color4V(0.98, 0.5, 0), Color4V(0, 0.6, 1),    Color4V(0.64, 0, 0.98),
    Color4V(1, 0.16, 0.74), Color4V(0.38, 0.75, 0), Color4V(0, 1, 0.97),  Color4V(0.65, 0, 0),
    Color4V(0, 0.6, 0.6),   Color4V(1, 0.34, 0.25), Color4V(0.65, 0.1, 0), Color4V(0.73, 0, 0.55),
};

int DefsGame::calcGameProgressLevel() {
    // Levels start at 20, 50, 90, 140, ... points: each step 10 larger than the one before.
    int level = 1;
    int threshold = 20;
    int step = 30;
    while (gameProgressPoints >= threshold && level < 9) {
        ++level;
        threshold += step;
        step += 10;
    }
    return level;
}

void DefsGame::drawBackgroundMenu() {
    for (int x = 0; x < ROOM_COUNT_X; ++x)
        for (int y = 0; y < ROOM_COUNT_Y; ++y) {
            const double g = (x + y) % 2 == 0 ? 0 : 0.05;
            room->setCellTargetColor(x, y, g, g, g);
        }
}

void DefsGame::drawBackground(bool instant, int phase, int firstColumn, int firstRow, int lastColumn, int lastRow) {
    for (int x = firstColumn; x <= lastColumn; ++x)
        for (int y = firstRow; y <= lastRow; ++y) {
            const double g = (x + y + phase) % 2 == 0 ? 0 : 0.06;
            room->setCellTargetColor(x, y, g, g, g);
            if (instant) room->setColor(x, y, g, g, g);
        }
}

void DefsGame::reset() {
    gameProgressLevel = 1;
    gameProgressPoints = 0;
    gamePoints = 0;
    LevelCounter = 0;
    sprZuboFaceID = 0;
    zuboFacesAvailable.fill(0);
    zuboFaces.fill(nullptr);
    localProgressBar = nullptr;
    hero = nullptr;
    room = nullptr;
}
