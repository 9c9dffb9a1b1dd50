// A play field whose game plays real cut-scenes and shows the real host
// character and cursor, over the shell test's scripted level and map. The
// cut-scene overlay 150 is a full-size overlay with the close button 100;
// pages are JPEGs made by cjpeg, the host's sheet a PNG, both in the test.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "game/kavrel/Cartoon.h"
#include "game/kavrel/Cursor.h"
#include "game/kavrel/Rovan.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetPanel.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "tests/game/kavrel/DrawingFixture.h"
#include "tests/game/kavrel/GameShellFixture.h"

// The shell's fake game with the cut-scene links of the real game.
class test_CutSceneGame : public test_FakeGame {
  J_CLASS(test_CutSceneGame)

public:
  explicit test_CutSceneGame(gui_Overlay* host) : test_FakeGame(host) {}
  using kavrel_Game::hostTick;

protected:
  void cartoonBegin(jint index) override {
    cartoonsBegun++;
    kavrel_Game::cartoonBegin(index);
  }
  jboolean cartoonSlidOut() override { return kavrel_Game::cartoonSlidOut(); }
  void cartoonRemember(jint result) override { kavrel_Game::cartoonRemember(result); }
  jint cartoonRemembered() override { return kavrel_Game::cartoonRemembered(); }
};

class test_CutSceneApp : public test_ShellApp {
  J_CLASS(test_CutSceneApp)

public:
  java_lang_Object* createObject(java_lang_Object* owner, java_lang_String*) override {
    return jnew<test_CutSceneGame>(static_cast<gui_Overlay*>(owner));
  }
};

namespace cutscene_test {

// A width x height JPEG of one colour, made by cjpeg from a PPM.
inline std::string jpeg(int width, int height, uint32_t rgb) {
  char folder[] = "/tmp/cutscene-test-XXXXXX";
  if (mkdtemp(folder) == nullptr) return "";
  std::string dir = folder, ppm = dir + "/page.ppm", jpg = dir + "/page.jpg";
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int i = 0; i < width * height; i++) out << char(rgb >> 16) << char(rgb >> 8) << char(rgb);
  }
  std::string text;
  if (std::system(("cjpeg -quality 100 '" + ppm + "' > '" + jpg + "' 2>/dev/null").c_str()) == 0) {
    std::ifstream in(jpg, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
  }
  std::system(("rm -rf '" + dir + "'").c_str());
  return text;
}

// The shell test's layout under this application's root, with overlay 150
// over the whole play field and the "%G" folder "g".
inline std::string layout(const std::string& extra) {
  std::string text = shell_test::fullLayout();
  std::string shellRoot = shell_test::ansi(test_ShellApp::classRecord.getName()) + "gui";
  text.replace(text.find(shellRoot), shellRoot.size(), shell_test::ansi(test_CutSceneApp::classRecord.getName()) + "gui");
  std::string small = "ov.h150=class:STATIC;l:<300;r:+8;t:<0;b:+8";
  text.replace(text.find(small), small.size(), "ov.h150=class:OVERLAY;l:<0;r:+400;t:<0;b:+300");
  return text + "h150.ctls=close=100\nh150.close=class:STATIC;l:<0;r:+8;t:<0;b:+8\n%G=g\n" + extra;
}

// A host sheet of 4 frames of 2 x 2: every animation is frame 0 then 1 at
// 100 ms each, held on a frame of duration 0; "clap" shows frame 2 only
// behind its hold, which must never be reached.
inline void hostSheet() {
  shell_test::entries["g/rovan.png"] = drawtest::png(8, 2, drawtest::Pixels(16, 0xFF808080u));
  std::string anm = "image=g/rovan.png\nrows=1\ncols=4\n";
  for (jint n = 0; n < kavrel_Rovan::animationCount; n++) {
    std::string name = shell_test::ansi(kavrel_Rovan::nameOf(n));
    anm += name + (n == kavrel_Rovan::clap ? "=0@100,1@0,2@100\n" : "=0-1@100,1@0\n");
  }
  shell_test::entries["g/rovan.anm"] = anm;
}

struct CutScenePlay {
  kavrel_Component* component;
  test_CutSceneGame* game;
  gui_GadgetContainerRoot* root;

  CutScenePlay() {
    shell_test::calls.clear();
    auto* app = jnew<test_CutSceneApp>();
    rt_loader_LoaderApp::application = app;
    component = jnew<kavrel_Component>(app, jnew<test_ShellResources>());
    component->load();
    component->start();
    root = component->root;
    auto* holder = static_cast<gui_OverlayHolder*>(root->findChildById(3));
    game = static_cast<test_CutSceneGame*>(holder->primaryOverlay->target);
    static_cast<gui_GadgetPanel*>(root->findChildById(1))->openDialog(3, false);
  }
  kavrel_Cartoon* cartoon() { return game->cartoon; }
  gui_Overlay* overlay() { return static_cast<gui_Overlay*>(game->host->findChildById(150)); }
  gui_Gadget* closeButton() { return overlay()->findChildById(100); }
  // Root ticks of 20 ms.
  void ticks(int n) {
    for (int i = 0; i < n; i++) game->tick(false);
  }
  // Game steps (two root ticks each) until done() holds; false after max.
  template <class Done>
  bool stepsUntil(Done done, int max = 400) {
    for (int i = 0; i < max; i++) {
      if (done()) return true;
      ticks(2);
    }
    return done();
  }
  void click() {
    gui_Overlay* o = overlay();
    o->mouseEvent(501, 0x10, (o->x1 + o->x2) / 2, (o->y1 + o->y2) / 2);
    o->mouseEvent(502, 0x10, (o->x1 + o->x2) / 2, (o->y1 + o->y2) / 2);
  }
  // Held over one game step.
  void actKey() {
    game->action(105, 1);
    ticks(2);
    game->action(105, 0);
  }
  // From the start dialog through the new-game dialog, mode 1: the intro
  // cut-scene comes next.
  void newGame() {
    game->action(197, 0);
    game->mode = 1;
    game->action(kavrel_Game::mainMenu, 1);
    game->action(kavrel_Game::newGameDialog, 1);
  }
};

}  // namespace cutscene_test
