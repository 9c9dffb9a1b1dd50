#include "tests/platform/LoaderTestApp.h"

J_DEFINE_CLASS(test_LoaderApp, rt_loader_LoaderApp, nullptr)
