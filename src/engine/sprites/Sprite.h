#pragma once
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"

class SpriteList;
struct EngineContext;

// A positioned sprite holding one bitmap rasterised once, at creation, from a named picture. Its own
// position is the picture's registration point. Registered with its game's sprite list for its whole life.
class Sprite : public DisplayObject {
public:
    // Whether the picture's bitmap keeps its transparent parts: glows, faces and overlays do; the cell
    // square is drawn opaque.
    enum class Pixels { Opaque, Transparent };

    Sprite(EngineContext& ctx, const std::string& picture, Pixels pixels = Pixels::Opaque);
    ~Sprite() override;

    Bitmap* bitmap() const { return bitmap_.get(); }
    bool isVisible = false;  // on the draw list; only the sprite list changes it
    bool isSmoothing = false;

    void setPosition(double px, double py);
    void setSmoothing(bool smoothing);
    virtual void update() {}
    virtual void destroy();

protected:
    explicit Sprite(EngineContext& ctx);  // with no bitmap yet

    std::unique_ptr<Bitmap> bitmap_;
    SpriteList* sprites_;  // the list it is registered with, until destroyed

private:
    bool registered_ = false;
};
