/*
 * Serves as the meeting point of sprites and their owners: a sprite adds and removes itself, while
 * its owner shows and hides it. Showing sets isVisible, which update reads on its pass over the
 * full registry. Frame sets are shared by name and stay cached after the last animation using them
 * is gone.
 */
#include "engine/sprites/SpriteList.h"

#include <algorithm>

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrames.h"

namespace {
void erase(std::vector<Sprite*>& list, Sprite* sprite) {
    auto it = std::find(list.begin(), list.end(), sprite);
    if (it != list.end()) list.erase(it);
}
}  // namespace

void SpriteList::add(Sprite* sprite) { actorsAll_.push_back(sprite); }

bool SpriteList::addToDrawArr(Sprite* sprite) {
    // The flag stands in for a search of the draw list, so a sprite cannot enter it twice.
    if (!sprite || sprite->isVisible) return false;
    sprite->isVisible = true;
    drawArray_.push_back(sprite);
    return true;
}

void SpriteList::hide(Sprite* sprite) {
    if (!sprite || !sprite->isVisible) return;
    sprite->isVisible = false;
    erase(drawArray_, sprite);
}

// Both lists hold plain pointers, so this must run before the sprite's memory goes.
void SpriteList::remove(Sprite* sprite) {
    erase(actorsAll_, sprite);
    erase(drawArray_, sprite);
}

void SpriteList::update() {
    // Index loop: an update may create or destroy sprites.
    for (size_t i = 0; i < actorsAll_.size(); ++i)
        if (actorsAll_[i]->isVisible) actorsAll_[i]->update();
}

std::shared_ptr<SpriteFrames> SpriteList::frames(AssetLibrary& assets, const std::string& name) {
    // Taken by reference so that a newly made set is stored in the map as well as returned.
    std::shared_ptr<SpriteFrames>& known = frames_[name];
    if (!known) known = std::make_shared<SpriteFrames>(assets, name);
    return known;
}
