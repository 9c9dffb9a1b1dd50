// A link as the layouts give it: an address, a browser target (a name
// beginning "_popup" asks for the program's own browser window) and whether
// it is blocked. Link buttons open links that are not blocked.
#pragma once
#include "runtime/J.h"

class java_net_URL;

class gui_URL : public java_lang_Object {
  J_CLASS(gui_URL)

public:
  gui_URL(java_net_URL* url, java_lang_String* target) : url(url), target(target) {}

  java_net_URL* url;
  java_lang_String* target;
  jboolean blocked = false;
};
