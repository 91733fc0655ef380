/*
 * Copies an item's group and parent frame from its definition.
 */
#include "Item.h"

#include "ItemDef.h"

Item::Item(const ItemDef& def) : group(def.group), parentFrame(def.parentFrame) {}
