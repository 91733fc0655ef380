/*
 * Runs actors in creation order; ids keep counting after a clear, so none repeats.
 */
#include "engine/ActorManager.h"

void ActorManager::adopt(std::unique_ptr<Actor> actor) {
    actor->id = idCounter_++;
    actorsAll_.push_back(std::move(actor));
}

void ActorManager::update() {
    // Indexing survives the vector growing during an update.
    for (size_t i = 0; i < actorsAll_.size(); ++i) actorsAll_[i]->update();
}

void ActorManager::clear() {
    for (auto& actor : actorsAll_) actor.reset();
    actorsAll_.clear();
}
