#include "engine/AssetWarmUp.h"

#include "engine/Defs.h"
#include "engine/EngineContext.h"
#include "engine/sprites/SpriteFrames.h"
#include "engine/sprites/SpriteList.h"
#include "engine/Utils.h"
#include "platform/AssetLibrary.h"
#include "platform/HostServices.h"

AssetWarmUp::AssetWarmUp(EngineContext& ctx, const std::vector<std::string>& animations,
                         const std::vector<std::string>& pictures)
    : assets_(ctx.host.assets) {
    AssetLibrary* assets = assets_;
    SpriteList* sprites = &ctx.sprites;
    constexpr double frameScale = Defs::mobileScreenScaleFactor;  // as animations build their frames
    for (const std::string& name : animations) {
        for (int n = 1; n <= assets->frameCount(name); ++n)
            addPicture([=] { assets->rasterize(assets->frame(name, n), true, frameScale); });
        for (int n = 0; n < assets->frameCount(name); ++n) pieces_.push_back([=] { sprites->frames(*assets, name)->frame(n); });
    }
    // As sprites ask for them: with transparency, at the density the screen is drawn at.
    const double density = Utils::aheadDensity(*assets);
    for (const std::string& name : pictures)
        addPicture([=] { assets->rasterize(assets->picture(name), true, density); });
}

void AssetWarmUp::addPicture(std::function<void()> piece) {
    if (!assets_->ahead(piece)) pieces_.push_back(std::move(piece));
}

void AssetWarmUp::add(std::function<void()> piece) { pieces_.push_back(std::move(piece)); }

void AssetWarmUp::step() {
    // Frames are built from rasterised pictures: those wait until the background has made them.
    if (next_ < pieces_.size() && !assets_->workingAhead()) pieces_[next_++]();
}

bool AssetWarmUp::done() const { return next_ == pieces_.size() && !assets_->workingAhead(); }
