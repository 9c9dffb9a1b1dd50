// What fonts keep per environment: the 800 x 80 image that system-font text
// is rendered into before it is blended onto its target.
#pragma once
#include "platform/Environment.h"

class rt_image_Image;

class gui_look_FontEnvironment : public rt_Environment {
  J_RECORD(gui_look_FontEnvironment)

public:
  // Made the first time a font is built in this environment.
  rt_image_Image* textImage = nullptr;

protected:
  gui_look_FontEnvironment() = default;
};
