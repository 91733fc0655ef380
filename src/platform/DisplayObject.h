#pragma once
#include <memory>
#include <vector>

class Image;

// Per-channel multipliers applied to everything a node draws.
struct ColorTransform {
    double redMultiplier = 1.0;
    double greenMultiplier = 1.0;
    double blueMultiplier = 1.0;
    double alphaMultiplier = 1.0;
};

// What a node draws itself, in its own coordinates, before its children: `image` gives the logical
// rectangle, `pixels` (when set) a sharper rendering of the same picture to fill it with.
struct DrawContent {
    const Image* image = nullptr;
    double offsetX = 0.0;  // top-left corner of the picture in the node's coordinates
    double offsetY = 0.0;
    bool smoothing = false;
    const Image* pixels = nullptr;
    double width = 0;   // the logical rectangle when it is not the image's own (0: the image's)
    double height = 0;
};

// A node of the display tree: position, scale, rotation (degrees), opacity, colour transform and ordered
// children, drawn first to last. The tree only refers to nodes; whoever creates a node owns it, and a node
// leaves the tree when it is destroyed.
class DisplayObject {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    double x = 0.0;
    double y = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotation = 0.0;
    double alpha = 1.0;
    ColorTransform colorTransform;

    DisplayObject* parent() const { return parent_; }
    const std::vector<DisplayObject*>& children() const { return children_; }

    void addChild(DisplayObject* child);  // on top of the others; leaves its old parent first
    void removeChild(DisplayObject* child);
    bool contains(const DisplayObject* node) const;  // the node itself or any descendant

    // `density`: output pixels per logical unit where the node is drawn.
    virtual DrawContent content(double /*density*/) { return {}; }

private:
    DisplayObject* parent_ = nullptr;
    std::vector<DisplayObject*> children_;
};
