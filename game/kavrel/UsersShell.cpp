/*
 * Holds the runtime definition of an interface whose methods are left to implementers.
 */
#include "game/kavrel/UsersShell.h"

J_DEFINE_INTERFACE(kavrel_UsersShell, nullptr)
