/*
 * Runs a sprite through two pointer lists: add puts it on the first, addToDrawArr and hide move it
 * on and off the second, and remove clears it from both. The isVisible flag guards the second list
 * against duplicates. The update pass walks the first list and tests that flag, so the order of
 * showing does not affect the order of updating.
 */
#include "engine/bmp/BmpAnimationManager.h"

#include <algorithm>

#include "engine/bmp/Bmp.h"
#include "engine/bmp/BmpFrames.h"

namespace {
// Removing a sprite that is not listed changes nothing, so remove also works for one never shown.
void erase(std::vector<Bmp*>& list, Bmp* sprite) {
    auto it = std::find(list.begin(), list.end(), sprite);
    if (it != list.end()) list.erase(it);
}
}  // namespace

void BmpAnimationManager::add(Bmp* sprite) { actorsAll_.push_back(sprite); }

bool BmpAnimationManager::addToDrawArr(Bmp* sprite) {
    if (!sprite || sprite->isVisible) return false;
    sprite->isVisible = true;
    drawArray_.push_back(sprite);
    return true;
}

void BmpAnimationManager::hide(Bmp* sprite) {
    if (!sprite || !sprite->isVisible) return;
    sprite->isVisible = false;
    erase(drawArray_, sprite);
}

void BmpAnimationManager::remove(Bmp* sprite) {
    erase(actorsAll_, sprite);
    erase(drawArray_, sprite);
}

void BmpAnimationManager::update() {
    // Index loop: an update may create or destroy sprites.
    for (size_t i = 0; i < actorsAll_.size(); ++i)
        if (actorsAll_[i]->isVisible) actorsAll_[i]->update();
}

std::shared_ptr<const BmpFrames> BmpAnimationManager::frames(AssetLibrary& assets, const std::string& name) {
    // A reference to the map's own slot, which a new name creates empty, so the assignment below
    // fills the cache.
    std::shared_ptr<const BmpFrames>& built = frames_[name];
    if (!built) built = BmpFrames::createBmpFramesFromMC(assets, name);
    return built;
}
