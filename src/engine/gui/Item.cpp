/*
 * Copies the group mask and layer pointer, so the definition need not outlive the item.
 */
#include "engine/gui/Item.h"

#include "engine/gui/ItemDef.h"

Item::Item(const ItemDef& def) : group(def.group), parentFrame(def.parentFrame) {}
