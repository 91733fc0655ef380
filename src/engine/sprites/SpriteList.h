#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class AssetLibrary;
class Sprite;
class SpriteFrames;

// The registry of live sprites and the draw list of the shown ones. It refers to sprites; their owners own
// them. It does not draw: the display tree does. It also keeps each animation's frames, each cut once.
class SpriteList {
public:
    std::shared_ptr<SpriteFrames> frames(AssetLibrary& assets, const std::string& name);

    void add(Sprite* sprite);
    bool addToDrawArr(Sprite* sprite);  // false when it was shown already
    void hide(Sprite* sprite);
    void remove(Sprite* sprite);
    void update();  // the shown sprites, in creation order

    const std::vector<Sprite*>& actorsAll() const { return actorsAll_; }
    const std::vector<Sprite*>& drawArray() const { return drawArray_; }

private:
    std::vector<Sprite*> actorsAll_;
    std::vector<Sprite*> drawArray_;
    std::map<std::string, std::shared_ptr<SpriteFrames>> frames_;
};
