#include "engine/Utils.h"

#include <algorithm>
#include <cmath>

#include "engine/Color.h"
#include "engine/Defs.h"
#include "platform/AssetLibrary.h"
#include "platform/Bitmap.h"

void Utils::setColor(DisplayObject* object, double red, double green, double blue, double alpha) {
    if (!object) return;
    object->colorTransform = ColorTransform{red, green, blue, alpha};
}

void Utils::setColor(DisplayObject* object, const Color& color) {
    setColor(object, color.red, color.green, color.blue, color.alpha);
}

std::unique_ptr<Bitmap> Utils::rasterize(AssetLibrary& assets, const std::string& name, bool transparent) {
    const VectorPicture* picture = &assets.picture(name);  // the library keeps it as long as itself
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->x = picture->x;
    bitmap->y = picture->y;
    // The bitmap keeps its logical size; a dense screen gets the same picture rendered for it.
    bitmap->setSharpener([&assets, picture, transparent](double density) { return assets.rasterize(*picture, transparent, density); });
    const double scale = Defs::mobileScreenScaleFactor;  // as the library sizes a rasterisation
    bitmap->setDeferred(scale, std::ceil(picture->width * scale) / scale, std::ceil(picture->height * scale) / scale);
    // Rendered for the screen in the background, so that its first frame finds it ready.
    const double density = aheadDensity(assets);
    assets.ahead([&assets, picture, transparent, density] { assets.rasterize(*picture, transparent, density); });
    return bitmap;
}

double Utils::aheadDensity(const AssetLibrary& assets) {
    return std::max(Defs::mobileScreenScaleFactor, assets.drawDensity());
}

bool Utils::isMobile(const std::string& platform) {
    return platform.find("AND") != std::string::npos || platform.find("IOS") != std::string::npos ||
           platform.find("QNX") != std::string::npos;
}

std::string Utils::pasteDot(const std::string& text, const std::string& separator) {
    if (text.size() < 4) return text;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && (text.size() - i) % 3 == 0) out += separator;
        out += text[i];
    }
    return out;
}

std::string Utils::getPriceString(int amount) {
    if (amount >= 1000000000) return pasteDot(std::to_string(amount / 1000000000), " ") + "M";
    if (amount >= 1000000) return std::to_string(amount / 1000000) + "M";
    if (amount >= 1000) return std::to_string(amount / 1000) + "K";
    return std::to_string(amount);
}
