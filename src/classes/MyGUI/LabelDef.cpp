/*
 * Starts a label with the shared button format, or null before Defs::main exists.
 */
#include "LabelDef.h"

#include "Main.h"

LabelDef::LabelDef() : format(Defs::main ? Defs::main->formatButton : nullptr) {}
