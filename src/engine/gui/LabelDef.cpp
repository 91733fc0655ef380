/*
 * Defines the default constructor; the starting values come from the initialisers in the class.
 */
#include "engine/gui/LabelDef.h"

LabelDef::LabelDef() = default;
