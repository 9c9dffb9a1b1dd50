// What the game shell cannot run without in a layout: the dialogs it opens
// beside the play field and the list gadgets inside them. The build checks
// the shipped layout with it (tools/datacheck), so that a missing dialog
// fails the build rather than leaving a question that never appears.
#pragma once
#include "runtime/J.h"

class rt_Parameters;
class java_util_Enumeration;

class kavrel_GameLayout : public java_lang_Object {
  J_CLASS(kavrel_GameLayout)

public:
  // True when some overlay of the layout names a target class: the layout
  // hosts the game. keys are the layout's parameter names.
  static jboolean hostsGame(java_util_Enumeration* keys);
  // One text per missing part ("dialog 145 (high scores)", "gadget 100 of
  // dialog 147 (profiles)"), empty when the layout is whole. rootSection
  // is the root's section name (the application's class code and "gui").
  static jStringArray* missingParts(rt_Parameters* layout, java_lang_String* rootSection);
};
