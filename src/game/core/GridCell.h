#pragma once
#include <memory>

#include "engine/Actor.h"
#include "engine/Color.h"
#include "engine/Pulse.h"
#include "engine/sprites/Sprite.h"
#include "game/core/DefsGame.h"

// One cell of the grid: a white square tinted with its current colour, which fades toward a target colour,
// and a glow that can pulse steadily or flash and fade.
class GridCell : public Actor {
public:
    GridCell(EngineContext& ctx, int column, int row);
    ~GridCell() override;

    void update() override;  // the glow's pulse or fade

    void setColor(double r, double g, double b);  // clamped to 0..1
    void addColor(double r, double g, double b);
    void fadeStep();                              // one frame toward the target
    void addGlow();
    void prepareGlow();  // made ahead of the first flash, so that a flash allocates nothing
    void hideGlow();                              // starts the fade-out of a glow on screen
    void setGlowAlpha(double alpha);
    bool isGlowOnScreen() const { return glow_ && glow_->isVisible; }
    double glowAlpha() const;

    Color color{0, 0, 0, 1};
    Color targetColor{0, 0, 0, 1};
    bool isFading = true;
    double fadeSpeed = DefsGame::CHANGE_COLOR_SPEED;
    bool isGlowHide = false;

private:
    void tint();
    void removeGlowFromScreen();

    const int column_;
    const int row_;
    std::unique_ptr<Sprite> sprite_;
    std::unique_ptr<Sprite> glow_;
    Pulse pulse_{0, 0.1, 0.6, 0.005};
};
