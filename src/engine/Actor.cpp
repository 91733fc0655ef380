/*
 * Keeps an actor's visible flag in step with its sprite's place in the draw list and display tree.
 */
#include "engine/Actor.h"

#include "engine/EngineContext.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteList.h"

Actor::Actor(EngineContext& engine) : engine_(engine) {}

Actor::~Actor() = default;

void Actor::show(bool on) {
    // Repeated calls change nothing, and without a sprite the flag stays as it was.
    if (visible == on || !spr) return;
    if (on) {
        engine_.sprites.addToDrawArr(spr);
        // A sprite that already has a parent keeps it.
        if (!spr->parent() && parentFrame) parentFrame->addChild(spr);
    } else {
        engine_.sprites.hide(spr);
        if (spr->parent()) spr->parent()->removeChild(spr);
    }
    visible = on;
}

void Actor::setPosition(double px, double py) {
    if (spr) spr->setPosition(px, py);
}

std::pair<double, double> Actor::getPosition() const {
    if (!spr) return {0.0, 0.0};
    return {spr->x, spr->y};
}
