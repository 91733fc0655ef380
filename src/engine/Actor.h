#pragma once
#include <memory>
#include <utility>

class Sprite;
class DisplayObject;
struct EngineContext;

// A game object with one sprite on a layer, made and owned by its game's ActorManager, which updates every
// actor each frame in the order they were made. The subclass creates the sprite and chooses the layer.
class Actor {
public:
    explicit Actor(EngineContext& ctx);
    virtual ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    virtual void update() {}
    virtual void show(bool on);
    virtual void setPosition(double px, double py);
    std::pair<double, double> getPosition() const;

    int id = -1;
    Sprite* spr = nullptr;  // the sprite shown; owned by the subclass
    DisplayObject* parentFrame = nullptr;
    bool visible = false;

protected:
    EngineContext& engine() const { return engine_; }

private:
    EngineContext& engine_;
};
