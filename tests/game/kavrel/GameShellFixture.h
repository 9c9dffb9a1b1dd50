// A play field over a layout held in the test, with the game shell as its
// target. The shell's links to the cave, the map and the cut-scenes are
// answered by a fake that the test scripts and that logs what it is asked.
//
// Collected objects cannot own std containers, so the logs are static.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/kavrel/Component.h"
#include "game/kavrel/Game.h"
#include "platform/Resources.h"
#include "platform/loader/LoaderApp.h"

namespace shell_test {

extern std::map<std::string, std::string> entries;
extern std::vector<std::string> calls;

std::string ansi(java_lang_String* s);
// The root section of the test layout: every dialog the shell opens and
// the HUD gadgets 100 to 159 in the play field. Ids left out by skip are
// not in the layout.
std::string fullLayout(const std::vector<int>& skip = {});
bool called(const std::string& what);

}  // namespace shell_test

class test_ShellApp : public rt_loader_LoaderApp {
  J_CLASS(test_ShellApp)

public:
  java_lang_Object* createObject(java_lang_Object* owner, java_lang_String* className) override;
  void createSplash() override {}
  rt_loader_Loadable* createLoadable(rt_Resources*) override { return nullptr; }
  void reportError(java_lang_Throwable* error, java_lang_String* context) override;
};

class test_ShellResources : public rt_Resources {
  J_CLASS(test_ShellResources)

public:
  rt_Resource* getResource(java_lang_String* name) override;
};

// The game with its links scripted: the level ends after endAfterSteps
// steps with the map's result endResult; the episode has levelCount levels.
class test_FakeGame : public kavrel_Game {
  J_CLASS(test_FakeGame)

public:
  using kavrel_Game::kavrel_Game;

  jint steps = 0;
  jint endAfterSteps = -1;
  jint endResult = 0;
  jint levelCount = 3;
  jint position = 0;
  jint episode = -1;
  jboolean demo = false;
  jboolean land = false;
  jboolean inCave = true;
  jboolean alive = true;
  jint mode = 1;
  jint profiles = 0;
  jboolean cartoonOut = false;
  jint cartoonsBegun = 0;
  jint cartoonSkips = 0;
  jint remembered = 0;
  jint skipsDone = 0;
  jint exitCode = -1;
  jint demoEnds = 0;
  jint lastWord = -1;

protected:
  jboolean stepLevel(jboolean catchUp) override;
  void beginLevel(java_lang_String* file) override;
  void skipLevel() override { skipsDone++; }
  void endDemoLevel() override { demoEnds++; }
  jboolean playerInCave() override { return inCave; }
  jboolean playerAlive() override { return alive; }
  void mapSelect(jint n) override;
  java_lang_String* mapLevelFile() override;
  java_lang_String* mapNextLevelFile() override;
  jint mapRecordEnd() override { return endResult; }
  jboolean isLandEpisode() override { return land; }
  jboolean isDemoEpisode() override { return demo; }
  void cartoonBegin(jint index) override;
  void cartoonSkip() override {
    cartoonSkips++;
    kavrel_Game::cartoonSkip();
  }
  jboolean cartoonSlidOut() override { return cartoonOut; }
  void cartoonRemember(jint result) override { remembered = result; }
  jint cartoonRemembered() override { return remembered; }
  jint profileCount() override { return profiles; }
  void storeProfile(jint kind) override;
  jboolean submitHighScore() override;
  jint newGameMode() override { return mode; }
  void exitProgram(jint code) override { exitCode = code; }
  // No screen: a fade is over at once.
  jint fadeLevel() override { return 0; }
  void setFade(jint, jint) override {}
  jboolean fadeStep() override { return false; }
};

// The component over `entries`, loaded and started, the play field open.
struct PlayField {
  kavrel_Component* component;
  test_FakeGame* game;
  gui_GadgetContainerRoot* root;

  // Stops before the holder opens when openPlay is false (the test sets
  // up the fake first, then calls open).
  explicit PlayField(bool openPlay = true);
  void open();
  gui_Gadget* hud(jint id);
  gui_Gadget* dialogChild(jint dialog, jint childId);
  // Root ticks of 20 ms.
  void ticks(int n);
};

template <class Body>
void withThrowablesReported(Body body) {
  try {
    body();
  } catch (java_lang_Throwable* t) {
    ADD_FAILURE() << shell_test::ansi(t->toString());
  }
}
