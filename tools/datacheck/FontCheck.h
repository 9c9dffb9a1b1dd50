// Loads a bitmap font's table and glyph picture through the program's own
// font class, so a table that does not fit its picture fails the build.
#pragma once
#include "runtime/J.h"

class rt_ZipResources;

// tableName ends in ".fmc"; its picture is the ".png" of the same stem.
// Throws what the font class throws.
void checkFontTable(rt_ZipResources* set, java_lang_String* tableName);
