#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class AssetLibrary;
class Bmp;
class BmpFrames;

// The registry of live sprites and the draw list of the shown ones. It refers to sprites; their owners own
// them. It does not draw: the display tree does. It also keeps each animation's frames, built once.
class BmpAnimationManager {
public:
    std::shared_ptr<const BmpFrames> frames(AssetLibrary& assets, const std::string& name);

    void add(Bmp* sprite);
    bool addToDrawArr(Bmp* sprite);  // false when it was shown already
    void hide(Bmp* sprite);
    void remove(Bmp* sprite);
    void update();  // the shown sprites, in creation order

    const std::vector<Bmp*>& actorsAll() const { return actorsAll_; }
    const std::vector<Bmp*>& drawArray() const { return drawArray_; }

private:
    std::vector<Bmp*> actorsAll_;
    std::vector<Bmp*> drawArray_;
    std::map<std::string, std::shared_ptr<const BmpFrames>> frames_;
};
