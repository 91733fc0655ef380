#pragma once
#include "engine/Color.h"

struct GameContext;

// One thrown object of the catching game: a coloured pixel, or the creature itself. It flies on a
// parabola from below the bottom edge and paints its cell, leaving a fading trail.
class FruitNinjaFruit {
public:
    explicit FruitNinjaFruit(GameContext& context) : ctx(context) {}

    void respown(double red, double green, double blue);
    void update();
    void checkToRemove();
    void draw();
    bool checkCollision(int cellX, int cellY) const;
    void deactivate();
    void setAsBomb() { isBomb = true; }
    void reset();  // as made, for the next round

    bool isActive = false;
    bool isBomb = false;
    double x = 0;
    double y = 0;
    double velocityX = 0;
    double velocityY = 0;  // positive downward
    static constexpr double gravity = 0.1;
    static constexpr double MAX_FALL_SPEED = 9;
    static constexpr double PENALTY = 0.34;
    int idX = 0;
    int idY = 0;
    Color color;

private:
    GameContext& ctx;
};
