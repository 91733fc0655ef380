/*
 * Keeps both directions of the tree's links in step: a change to a child list also updates that
 * child's parent pointer.
 */
#include "platform/DisplayObject.h"

#include <algorithm>

DisplayObject::~DisplayObject() {
    if (parent_) parent_->removeChild(this);
    // Children may outlive this node, so none may keep pointing at it.
    for (DisplayObject* child : children_) child->parent_ = nullptr;
}

void DisplayObject::addChild(DisplayObject* child) {
    if (!child || child == this) return;
    // Adding a child again therefore moves it to the end, where it is drawn last.
    if (child->parent_) child->parent_->removeChild(child);
    children_.push_back(child);
    child->parent_ = this;
}

void DisplayObject::removeChild(DisplayObject* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
}

bool DisplayObject::contains(const DisplayObject* node) const {
    for (const DisplayObject* n = node; n; n = n->parent_)
        if (n == this) return true;
    return false;
}
