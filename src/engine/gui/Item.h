#pragma once
#include <cstdint>

class DisplayObject;
class ItemDef;

// The base of every GUI item: a group mask, a layer and whether it is shown.
class Item {
public:
    explicit Item(const ItemDef& def);
    virtual ~Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    virtual void setPosition(double, double) {}
    virtual void update() {}
    virtual void click() {}
    virtual void show(bool) {}
    virtual void destroy() {}

    uint32_t group;
    bool visible = false;
    DisplayObject* parentFrame;
};
