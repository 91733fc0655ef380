/*
 * Draws a face and a glow behind one position, scale and tint, and animates them a step per
 * update. The face on show is whichever of the five sprites `spr` points to, so a change of
 * emotion moves that pointer and carries the old sprite's place over. Changing the set replaces
 * all five sprites and records the choice in the run and the stored settings. Showing and changing
 * emotion only start a scale animation; update() carries it to its end.
 */
#include "game/core/Creature.h"

#include <algorithm>
#include <string>

#include "engine/EngineContext.h"
#include "engine/sprites/SpriteList.h"
#include "engine/StoredSettings.h"
#include "engine/Utils.h"
#include "game/core/DefsGame.h"
#include "game/core/RunState.h"

namespace {
constexpr double kScaleStep = 0.1;

double stepToward(double current, double target) {
    return target > current ? DefsGame::CHANGE_COLOR_SPEED : (target < current ? -DefsGame::CHANGE_COLOR_SPEED : 0.0);
}
}  // namespace

Creature::Creature(EngineContext& context, RunState& run) : Actor(context), ctx(context), run_(run) {
    parentFrame = &ctx.layers.objects;
    // wornSet_ is still -1 here, so a set numbered from 0 passes the early return in setFace().
    setFace(run_.faceSet);  // so the face set is loaded, and stored again, at start-up
    glow_ = std::make_unique<Sprite>(ctx, "gfx_pixelGlow", Sprite::Pixels::Transparent);
    setColor(0, 0, 0, 0);
    setPosition(4, 7);
}

Creature::~Creature() = default;

// faceSet is also an index into the run's ownedFaces, so it must be a valid one.
void Creature::setFace(int faceSet) {
    if (faceSet == wornSet_) return;
    wornSet_ = faceSet;
    std::array<std::unique_ptr<Sprite>, 5> faces;
    for (int e = 0; e < 5; ++e) {
        const std::string picture = "gfx_zubo" + std::to_string(faceSet) + "_" + std::to_string(e + 1);
        faces[size_t(e)] = std::make_unique<Sprite>(ctx, picture, Sprite::Pixels::Transparent);
        faces[size_t(e)]->setSmoothing(true);
    }
    // The old sprite is still alive here; its place has to be read before the move below destroys
    // it.
    if (spr) {
        faces[FACE_NORMAL]->x = spr->x;
        faces[FACE_NORMAL]->y = spr->y;
    }
    faces_ = std::move(faces);
    // Repointed right after the move, as `spr` would otherwise refer to a destroyed sprite.
    spr = faces_[FACE_NORMAL].get();
    emotion_ = FACE_NORMAL;
    tint();
    run_.faceSet = faceSet;
    run_.ownedFaces[size_t(faceSet)] = true;
    ctx.settings.set(Stored::FaceSet, faceSet);
    ctx.settings.set(Stored::FaceOwned, 1, std::to_string(faceSet));
}

void Creature::show(bool on) {
    Actor::show(on);
    if (on) {
        ctx.sprites.addToDrawArr(glow_.get());
        if (!glow_->parent()) parentFrame->addChild(glow_.get());
        // A shrink left over from an emotion change would run in the same update as the new
        // growth.
        isShrink_ = false;
        setSprGrow(true);
    } else {
        ctx.sprites.hide(glow_.get());
        if (glow_->parent()) glow_->parent()->removeChild(glow_.get());
    }
    // Goes back to the stored whole cell, so a fraction is lost: a creature placed at column 4.5
    // (x 200) returns to column 4 (x 180).
    setPosition(currentX, currentY);
}

void Creature::setScale(double s) {
    for (Sprite* b : {spr, glow_.get()}) {
        if (!b) continue;
        b->scaleX = s;
        b->scaleY = s;
    }
}

void Creature::setSprGrow(bool grow) {
    isGrow_ = grow;
    setScale(grow ? 0 : 1);
}

// Ignores the emotion already worn and numbers outside the five faces. A face on screen is hidden
// before `spr` changes and shown after, because show() acts on the current sprite.
void Creature::setFaceEmotion(int emotion) {
    if (emotion == emotion_ || emotion < 0 || emotion > FACE_SAD) return;
    emotion_ = emotion;
    const bool onScreen = spr && spr->isVisible;
    if (onScreen) show(false);
    Sprite* next = faces_[size_t(emotion)].get();
    if (spr) {
        next->x = spr->x;
        next->y = spr->y;
        next->alpha = spr->alpha;
    }
    spr = next;
    if (onScreen) {
        show(true);
        // show(true) has just begun a growth from 0; this cancels it so that the new face starts
        // large and shrinks instead.
        setSprGrow(false);
        setScale(1.5);
        isShrink_ = true;
    }
    tint();
}

void Creature::setPosition(double cellX, double cellY) {
    // Cells are 40 units wide and 20 reaches the middle: cell (4, 7) gives (180, 300).
    const double px = cellX * kCellSize + 20, py = cellY * kCellSize + 20;
    if (spr) spr->setPosition(px, py);
    currentX = int(cellX);
    currentY = int(cellY);
    if (glow_) glow_->setPosition(px, py);
}

void Creature::setTargetColor(double r, double g, double b, double a) { targetColor_ = Color(r, g, b, a); }

void Creature::setColor(double r, double g, double b, double a) {
    color_ = Color(r, g, b, a);
    tint();
}

void Creature::tint() {
    Utils::setColor(spr, color_);
    Utils::setColor(glow_.get(), color_);
}

void Creature::update() {
    stepScale();
    stepColor();
    stepGlow();
}

void Creature::stepScale() {
    if (!spr) return;
    if (isGrow_) {
        if (spr->scaleX < 1) setScale(spr->scaleX + kScaleStep);
        if (!(spr->scaleX < 1)) {
            setScale(1);
            isGrow_ = false;
        }
    }
    if (isShrink_) {
        if (spr->scaleX > 1) setScale(spr->scaleX - kScaleStep);
        if (!(spr->scaleX > 1)) {
            setScale(1);
            isShrink_ = false;
        }
    }
}

void Creature::stepColor() {
    if (!fadesToTarget) return;
    const double dr = stepToward(color_.red, targetColor_.red), dg = stepToward(color_.green, targetColor_.green),
                 db = stepToward(color_.blue, targetColor_.blue), da = stepToward(color_.alpha, targetColor_.alpha);
    if (dr == 0 && dg == 0 && db == 0 && da == 0) return;
    // The clamp makes a channel land exactly on an end of the range: 0.99 + 0.033 is cut to 1, and
    // with a target of 1 the next step is 0.
    auto c = [](double v) { return std::clamp(v, 0.0, 1.0); };
    setColor(c(color_.red + dr), c(color_.green + dg), c(color_.blue + db), c(color_.alpha + da));
}

void Creature::stepGlow() {
    if (!glow_->isVisible) return;
    glow_->bitmap()->alpha = glowPulse_.next();
}
