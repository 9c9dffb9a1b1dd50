/*
 * Defines both fixture classes once, outside the header; layout() reads test_CutSceneApp's class
 * name.
 */
#include "tests/game/kavrel/CutSceneFixture.h"

J_DEFINE_CLASS(test_CutSceneGame, test_FakeGame, nullptr)
J_DEFINE_CLASS(test_CutSceneApp, test_ShellApp, nullptr)
