#include "engine/ActorManager.h"

#include "engine/Actor.h"

void ActorManager::add(Actor* actor) {
    actorsAll_.push_back(actor);
    actor->id = idCounter_++;
}

void ActorManager::update() {
    for (Actor* actor : actorsAll_) actor->update();
}
