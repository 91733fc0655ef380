#include "engine/Actor.h"

#include "engine/ActorManager.h"
#include "engine/bmp/Bmp.h"
#include "engine/bmp/BmpAnimationManager.h"
#include "engine/Defs.h"

Actor::Actor() { Defs::actorManager->add(this); }

Actor::~Actor() = default;

void Actor::show(bool on) {
    if (visible == on || !spr) return;
    if (on) {
        Defs::bmpAniManager->addToDrawArr(spr);
        if (!spr->parent() && parentFrame) parentFrame->addChild(spr);
    } else {
        Defs::bmpAniManager->hide(spr);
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
