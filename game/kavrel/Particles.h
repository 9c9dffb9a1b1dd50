#pragma once
#include "game/kavrel/GameComponent.h"

class rt_Parameters;
class rt_Resources;
class rt_image_Graphics;

class kavrel_Particles : public kavrel_GameComponent {
  J_CLASS(kavrel_Particles)

public:
  void load(rt_Parameters* definitions, rt_Resources* resources);
  void stopAll();
  void paint(rt_image_Graphics* g);
};
