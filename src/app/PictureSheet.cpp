#include "app/PictureSheet.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "game/Game.h"
#include "platform/AssetLibrary.h"
#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/BandedCanvas.h"

namespace {
constexpr int kTile = 96;
constexpr int kColumns = 12;
constexpr double kTints[][3] = {{1, 1, 1}, {0, 0.6, 1}, {1, 1, 0}, {1, 0.16, 0.74}};
}  // namespace

// Drawn a row of tiles at a time, each row's pictures made for it and dropped after it, so that at a large
// scale the sheet holds little more than its own pixels.
bool PictureSheet::write(AssetLibrary& assets, const std::string& path, std::string& error, int scale) {
    std::vector<const VectorPicture*> pictures;
    for (const std::string& name : Game::assetSymbols()) {
        if (name.rfind("gfx_", 0) != 0) continue;
        if (const int frames = assets.frameCount(name); frames > 0)
            for (int f = 1; f <= frames; ++f) pictures.push_back(&assets.frame(name, f));
        else
            pictures.push_back(&assets.picture(name));
    }
    const int tints = int(std::size(kTints));
    const int tiles = int(pictures.size()) * 2;
    const int rows = (tiles + kColumns - 1) / kColumns;
    BandedCanvas sheet(kColumns * kTile, rows * kTile, scale);
    // A dark chequer behind every tile shows where a picture is transparent.
    const auto cell = assets.rasterizeOnce(assets.picture("gfx_roomField_0"), false, scale);
    for (int row = 0; row < rows; ++row) {
        DisplayObject root;
        std::vector<std::unique_ptr<DisplayObject>> nodes;
        std::shared_ptr<const Image> drawn;  // each picture is shown twice, side by side
        for (int t = row * kColumns; t < std::min(tiles, (row + 1) * kColumns); ++t) {
            const int col = t % kColumns;
            auto back = std::make_unique<Bitmap>(cell);
            back->x = col * kTile;
            back->y = row * kTile;
            back->scaleX = back->scaleY = kTile / 40.0;
            const double g = (col + row) % 2 ? 0.12 : 0.08;
            back->colorTransform = {g, g, g, 1};
            root.addChild(back.get());
            nodes.push_back(std::move(back));

            const VectorPicture& p = *pictures[size_t(t / 2)];
            if (t % 2 == 0 || !drawn) drawn = assets.rasterizeOnce(p, true, scale);
            auto bitmap = std::make_unique<Bitmap>(drawn);
            const double fit = std::min(1.0, (kTile - 8) / std::max(p.width, p.height));
            bitmap->scaleX = bitmap->scaleY = fit;
            bitmap->x = col * kTile + (kTile - p.width * fit) / 2;
            bitmap->y = row * kTile + (kTile - p.height * fit) / 2;
            const auto& tint = kTints[t % 2 == 0 ? 0 : 1 + (t / 2) % (tints - 1)];
            bitmap->colorTransform = {tint[0], tint[1], tint[2], 1};
            root.addChild(bitmap.get());
            nodes.push_back(std::move(bitmap));
        }
        sheet.draw(root, row * kTile, kTile);
    }
    if (sheet.savePng(path)) return true;
    error = sheet.lastError();
    return false;
}
