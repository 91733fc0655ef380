/*
 * Builds panels and labels, fills in a missing layer or text format from its own defaults, and
 * keeps them in two owning lists. The returned pointers stay valid until removeItem or the end of
 * the manager. A new item starts hidden, whatever mask was passed last, until show runs again or
 * the item is shown directly.
 */
#include "engine/gui/Gui.h"


namespace {
template <typename T>
bool extract(std::vector<std::unique_ptr<T>>& list, Item* item) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == item) {
            // Ownership leaves the list first, so the item is already unlisted while destroy runs
            // and is freed on return.
            std::unique_ptr<T> owned = std::move(*it);
            list.erase(it);
            owned->destroy();
            return true;
        }
    }
    return false;
}

// With mask 6, group 2 is shown and group 1 is not; group 0 appears only under mask 0.
bool shownBy(uint32_t group, uint32_t mask) { return mask == 0 || (group & mask) != 0; }
}  // namespace

Panel* Gui::addPanel(PanelDef& def, double px, double py) {
    // This changes the caller's definition, and must come before the panel's constructor copies
    // the layer.
    if (!def.parentFrame) def.parentFrame = objects_;
    panels_.push_back(std::make_unique<Panel>(def, sprites_));
    panels_.back()->setPosition(px, py);
    return panels_.back().get();
}

Label* Gui::addLabel(const LabelDef& def, double px, double py) {
    if (!def.format || !def.parentFrame) {
        LabelDef completed = def;
        if (!completed.format) completed.format = buttonFormat_;
        if (!completed.parentFrame) completed.parentFrame = objects_;
        return addLabel(completed, px, py);
    }
    labels_.push_back(std::make_unique<Label>(def));
    labels_.back()->setPosition(px, py);
    return labels_.back().get();
}

void Gui::update() {
    for (auto& label : labels_) label->update();
    for (auto& panel : panels_) panel->update();
}

void Gui::show(uint32_t mask) {
    shownGroups_ = mask;
    for (auto& panel : panels_) panel->show(shownBy(panel->group, mask));
    for (auto& label : labels_) label->show(shownBy(label->group, mask));
}

void Gui::removeItem(Item* item) {
    if (item && !extract(panels_, item)) extract(labels_, item);
}
