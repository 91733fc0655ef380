#include "engine/AssetWarmUp.h"

#include "engine/bmp/BmpAnimationManager.h"
#include "engine/Defs.h"
#include "engine/EngineContext.h"
#include "platform/AssetLibrary.h"
#include "platform/HostServices.h"

AssetWarmUp::AssetWarmUp(EngineContext& ctx, const std::vector<std::string>& animations,
                         const std::vector<std::string>& pictures) {
    AssetLibrary* assets = ctx.host->assets;
    BmpAnimationManager* sprites = ctx.sprites;
    for (const std::string& name : animations) {
        for (int n = 1; n <= assets->frameCount(name); ++n)
            pieces_.push_back([=] { assets->rasterize(assets->frame(name, n), true, Defs::mobileScreenScaleFactor); });
        pieces_.push_back([=] { sprites->frames(*assets, name); });
    }
    // As sprites ask for them: with transparency, at the logical density.
    for (const std::string& name : pictures)
        pieces_.push_back([=] { assets->rasterize(assets->picture(name), true, Defs::mobileScreenScaleFactor); });
}

void AssetWarmUp::add(std::function<void()> piece) { pieces_.push_back(std::move(piece)); }

void AssetWarmUp::step() {
    if (!done()) pieces_[next_++]();
}
