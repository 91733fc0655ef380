#include "engine/bmp/Bmp.h"

#include "engine/bmp/BmpAnimationManager.h"
#include "engine/Defs.h"
#include "engine/Utils.h"
#include "platform/AssetLibrary.h"
#include "platform/HostServices.h"

Bmp::Bmp(const std::string& name, bool /*screenSize*/, bool transparent, bool empty) {
    Defs::bmpAniManager->add(this);
    registered_ = true;
    if (empty || name.empty()) return;
    bitmap_ = Utils::rasterize(Defs::host->assets->picture(name), transparent);
    addChild(bitmap_.get());
}

Bmp::~Bmp() {
    if (registered_ && Defs::bmpAniManager) Defs::bmpAniManager->remove(this);
}

void Bmp::setPosition(double px, double py) {
    x = px;
    y = py;
}

void Bmp::setSmoothing(bool smoothing) {
    isSmoothing = smoothing;
    if (bitmap_) bitmap_->smoothing = smoothing;
}

void Bmp::destroy() {
    if (bitmap_) {
        removeChild(bitmap_.get());
        bitmap_.reset();
    }
    if (registered_ && Defs::bmpAniManager) Defs::bmpAniManager->remove(this);
    registered_ = false;
}
