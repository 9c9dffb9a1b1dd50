// Loads a bitmap font's table and glyph picture through the program's own
// font class, so a table that does not fit its picture fails the build.
#pragma once
#include <string>

#include "runtime/J.h"

class rt_ZipResources;

// tableName ends in ".fmc"; its picture is the ".png" of the same stem.
// Throws what the font class throws.
void checkFontTable(rt_ZipResources* set, java_lang_String* tableName);

// Every character of chars has a glyph in the font of the picture named
// (a text style's "!" font); throws naming the first few that have none.
void checkFontDraws(rt_ZipResources* set, java_lang_String* picture, const std::u16string& chars);
