#include "game/kavrel/Particles.h"

J_DEFINE_CLASS(kavrel_Particles, kavrel_GameComponent, nullptr)

void kavrel_Particles::load(rt_Parameters*, rt_Resources*) {}
void kavrel_Particles::stopAll() {}
void kavrel_Particles::paint(rt_image_Graphics*) {}
