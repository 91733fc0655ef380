/*
 * Keeps a tinted square and an optional glow for one grid cell. The two animations have separate
 * entry points: fadeStep() moves the colour toward its target, and update() moves the glow's
 * alpha. Colour changes pass through setColor(), which clamps them and tints both sprites. The
 * glow sprite is made on first need and kept after it leaves the screen, so later flashes reuse
 * it.
 */
#include "game/core/GridCell.h"

#include <algorithm>

#include "engine/EngineContext.h"
#include "engine/sprites/SpriteList.h"
#include "engine/Utils.h"
#include "game/core/DefsGame.h"

namespace {

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
}  // namespace

GridCell::GridCell(EngineContext& ctx, int column, int row) : Actor(ctx), column_(column), row_(row) {
    parentFrame = &ctx.layers.background;
    sprite_ = std::make_unique<Sprite>(ctx, "gfx_roomField_0");
    spr = sprite_.get();
    setPosition(column * kCellSize, row * kCellSize);
    tint();
}

GridCell::~GridCell() = default;

void GridCell::tint() {
    Utils::setColor(sprite_.get(), color);
    if (isGlowOnScreen()) Utils::setColor(glow_.get(), color);  // a hidden glow is tinted when it shows
}

void GridCell::setColor(double r, double g, double b) {
    color.red = clamp01(r);
    color.green = clamp01(g);
    color.blue = clamp01(b);
    tint();
}

void GridCell::addColor(double r, double g, double b) { setColor(color.red + r, color.green + g, color.blue + b); }

void GridCell::fadeStep() {
    if (!isFading) return;
    // Each channel moves by at most fadeSpeed and never past its target: from 0.05 to 0.1 at 0.033
    // the steps are 0.033 and 0.017. The speed must not be negative, or the clamp's bounds would
    // be reversed.
    const double dr = std::clamp(targetColor.red - color.red, -fadeSpeed, fadeSpeed);
    const double dg = std::clamp(targetColor.green - color.green, -fadeSpeed, fadeSpeed);
    const double db = std::clamp(targetColor.blue - color.blue, -fadeSpeed, fadeSpeed);
    if (dr == 0 && dg == 0 && db == 0) return;
    setColor(color.red + dr, color.green + dg, color.blue + db);
}

void GridCell::prepareGlow() {
    if (!glow_) glow_ = std::make_unique<Sprite>(engine(), "gfx_pixelGlow", Sprite::Pixels::Transparent);
}

void GridCell::addGlow() {
    prepareGlow();
    if (!glow_->isVisible) {
        engine().sprites.addToDrawArr(glow_.get());
        if (!glow_->parent()) parentFrame->addChild(glow_.get());
    }
    // The square is placed by its cell's corner, the glow by the middle: column 2 gives 80 and
    // 100.
    glow_->setPosition(column_ * kCellSize + 20, row_ * kCellSize + 20);
    glow_->bitmap()->alpha = 0;
    pulse_.falling = false;
    Utils::setColor(glow_.get(), color);
}

// Only raises the flag; update() lowers the alpha and takes the sprite off the screen once it
// reaches 0.
void GridCell::hideGlow() {
    if (isGlowOnScreen()) isGlowHide = true;
}

void GridCell::setGlowAlpha(double alpha) {
    if (glow_) glow_->bitmap()->alpha = alpha;
}

double GridCell::glowAlpha() const { return glow_ ? glow_->bitmap()->alpha : 0.0; }

void GridCell::removeGlowFromScreen() {
    engine().sprites.hide(glow_.get());
    if (glow_->parent()) glow_->parent()->removeChild(glow_.get());
}

void GridCell::update() {
    if (!isGlowOnScreen()) return;
    double& a = glow_->bitmap()->alpha;
    if (isGlowHide) {
        a -= DefsGame::CHANGE_COLOR_SPEED;
        if (a <= 0) {
            a = 0;
            removeGlowFromScreen();
            isGlowHide = false;
        }
        // A glow on its way out must not pulse as well, or its alpha could rise again.
        return;
    }
    // The alpha may have been set from outside since the last frame, so the pulse continues from
    // the real value.
    pulse_.value = a;
    a = pulse_.next();
}
