#include "platform/loader/LoaderPeer.h"

J_DEFINE_INTERFACE(rt_loader_LoaderPeer, nullptr)
