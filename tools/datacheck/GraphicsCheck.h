// Loads a cave graphics file (".gfx") through the level, so that a sheet
// that is missing or too small for the frames its slots name fails the
// build rather than drawing nothing in the game.
#pragma once
#include "runtime/J.h"

class rt_ZipResources;

// Throws a java_lang_RuntimeException naming the first fault.
void checkGraphicsFile(rt_ZipResources* set, java_lang_String* name);

// An animation descriptor (".anm"): its sheet divides into its frames.
// Throws naming the first fault.
void checkAnimationDescriptor(rt_ZipResources* set, java_lang_String* name);
