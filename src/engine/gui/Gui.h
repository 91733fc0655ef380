#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gui/Label.h"
#include "engine/gui/LabelDef.h"
#include "engine/gui/Panel.h"
#include "engine/gui/PanelDef.h"

class SpriteList;
class DisplayObject;

// The GUI manager: makes panels and labels from definitions, owns them, updates them every frame and shows
// them by group.
class Gui {
public:
    // Items without a layer of their own go on `objects`.
    Gui(SpriteList& sprites, DisplayObject* objects) : sprites_(sprites), objects_(objects) {}

    Panel* addPanel(PanelDef& def, double px, double py);
    Label* addLabel(const LabelDef& def, double px, double py);
    void update();
    void show(uint32_t mask = 0);
    void removeItem(Item* item);
    // The format of labels whose definition names none.
    void setButtonFormat(const TextFormat* format) { buttonFormat_ = format; }
    uint32_t shownGroups() const { return shownGroups_; }  // the mask last passed to show

    const std::vector<std::unique_ptr<Label>>& labels() const { return labels_; }
    const std::vector<std::unique_ptr<Panel>>& panels() const { return panels_; }

private:
    std::vector<std::unique_ptr<Label>> labels_;
    std::vector<std::unique_ptr<Panel>> panels_;
    const TextFormat* buttonFormat_ = nullptr;
    SpriteList& sprites_;
    DisplayObject* objects_;
    uint32_t shownGroups_ = 0;
};
