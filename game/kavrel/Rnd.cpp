/*
 * Defines the runtime class of kavrel_Rnd, derived from util_Rnd.
 */
#include "game/kavrel/Rnd.h"

J_DEFINE_CLASS(kavrel_Rnd, util_Rnd, nullptr)
