/*
 * Builds the play field that the shell tests run on, from layout text held in memory up to a
 * running component. fullLayout writes the text, a test stores it in entries under "params", and
 * test_ShellResources serves it as bytes when the component loads. The layout's overlay target is
 * then created through test_ShellApp, which supplies a test_FakeGame in place of the real game.
 * PlayField ties this together, so entries must be filled before one is constructed. The fake
 * answers the shell's questions from its fields and logs many of its calls in calls, which each
 * new PlayField empties.
 */
#include "tests/game/kavrel/GameShellFixture.h"

#include <algorithm>

#include "game/kavrel/PlayerInfo.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetPanel.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "platform/Resource.h"

J_DEFINE_CLASS(test_ShellApp, rt_loader_LoaderApp, nullptr)
J_DEFINE_CLASS(test_ShellResources, rt_Resources, nullptr)
J_DEFINE_CLASS(test_FakeGame, kavrel_Game, nullptr)

namespace shell_test {

std::map<std::string, std::string> entries;
std::vector<std::string> calls;

std::string ansi(java_lang_String* s) { return s == nullptr ? "-" : std::string(s->toAnsi()); }

bool called(const std::string& what) { return std::find(calls.begin(), calls.end(), what) != calls.end(); }

namespace {

// Dialog id, name, child ids.
struct DialogShape {
  int id;
  const char* name;
  std::vector<int> children;
};

const std::vector<DialogShape> dialogShapes = {
    {141, "result", {2, 3, 4, 5, 6, 7, 8, 10}}, {142, "gamemenu", {2, 4}},  {143, "mainmenu", {5, 6, 102, 202}},
    {144, "select", {100}},                     {145, "scores", {100}},     {146, "newgame", {6}},
    {147, "users", {100}},                      {148, "help", {}},          {149, "confirm", {1, 2, 3, 4, 5}},
    {197, "start", {}},                         {198, "options", {109, 110, 111}},
};

// The left edge is ten times the id, wrapped at 400 to stay within the width of the play field: id
// 5 gives 50, and id 109 gives 1090 % 400 = 290. Boxes may share a place, as 100 and 140 do.
std::string box(int n) { return ";l:<" + std::to_string(n * 10 % 400) + ";r:+8;t:<0;b:+8"; }

}  // namespace

// Two strings grow side by side: text is the root's single ctls line and bodies holds the sections
// it refers to. They are joined only at the end, since each dialog adds to both.
std::string fullLayout(const std::vector<int>& skip) {
  auto skipped = [&](int id) { return std::find(skip.begin(), skip.end(), id) != skip.end(); };
  std::string root = ansi(test_ShellApp::classRecord.getName()) + "gui";
  std::string text = root + ".ctls=main=1,play=3";
  std::string bodies = "main.class=DIALOG\nplay.class=SPPANEL\nplay.ctls=ov=50\n"
                       "play.ov=class:OVERLAY;l:<0;r:+400;t:<0;b:+300\nplay.ov.target.class=kavrel_Game\n";
  for (const DialogShape& d : dialogShapes) {
    if (skipped(d.id)) continue;
    text += std::string(",") + d.name + "=" + std::to_string(d.id);
    bodies += std::string(d.name) + ".class=DIALOG\n";
    // A dialog without children gets its class line only, and no empty ctls list.
    if (d.children.empty()) continue;
    std::string list;
    for (int c : d.children) {
      list += (list.empty() ? "" : ",") + std::string("c") + std::to_string(c) + "=" + std::to_string(c);
      bodies += std::string(d.name) + ".c" + std::to_string(c) + "=class:STATIC" + box(c) + "\n";
    }
    bodies += std::string(d.name) + ".ctls=" + list + "\n";
  }
  std::string hudList;
  for (int id = 100; id <= 159; id++) {
    if (skipped(id)) continue;
    hudList += (hudList.empty() ? "" : ",") + std::string("h") + std::to_string(id) + "=" + std::to_string(id);
    // Id 151 has to be an overlay because the shell paints the time flash there; the other HUD ids
    // need only a state and flags.
    const char* type = id == 151 ? "OVERLAY" : "STATIC";
    bodies += "ov.h" + std::to_string(id) + "=class:" + type + box(id) + "\n";
  }
  bodies += "ov.ctls=" + hudList + "\n";
  return text + "\n" + bodies;
}

}  // namespace shell_test

using namespace shell_test;

// ---- shell and archive ------------------------------------------------------------------

java_lang_Object* test_ShellApp::createObject(java_lang_Object* owner, java_lang_String*) {
  return jnew<test_FakeGame>(static_cast<gui_Overlay*>(owner));
}

void test_ShellApp::reportError(java_lang_Throwable* error, java_lang_String* context) {
  calls.push_back("report " + ansi(context) + " " + (error == nullptr ? "-" : ansi(error->toString())));
}

// A name that is not in entries gives null, which is how a test makes a resource missing.
rt_Resource* test_ShellResources::getResource(java_lang_String* name) {
  auto found = entries.find(ansi(name));
  if (found == entries.end()) return nullptr;
  const std::string& text = found->second;
  jbyteArray* bytes = jNewArray<jbyte>(jint(text.size()));
  for (size_t i = 0; i < text.size(); i++) bytes->data[i] = jbyte(text[i]);
  return jnew<rt_Resource>(name, bytes, 0, bytes->length);
}

// ---- the fake links --------------------------------------------------------------------------

// A demo level takes one input word per step, as the player does.
jboolean test_FakeGame::stepLevel(jboolean) {
  steps++;
  if (demoInput != nullptr) lastWord = nextDemoInput();
  // A negative endAfterSteps leaves the level running. Otherwise the step that reaches the count
  // reports the end, so 1 ends the level on its first step; beginLevel sets the count back to zero
  // for the next level.
  return endAfterSteps >= 0 && steps >= endAfterSteps;
}

void test_FakeGame::beginLevel(java_lang_String* file) {
  steps = 0;
  calls.push_back("level " + ansi(file));
}

void test_FakeGame::mapSelect(jint n) {
  episode = n;
  position = 0;
  calls.push_back("map " + std::to_string(n));
}

// Episode 3 at position 1 gives "e3l1.lev". Null means that the episode has no level left, which
// is what the shell gets once position reaches levelCount.
java_lang_String* test_FakeGame::mapLevelFile() {
  if (position >= levelCount) return nullptr;
  std::string name = "e" + std::to_string(episode) + "l" + std::to_string(position) + ".lev";
  return jStringFromAnsi(name.c_str(), jint(name.size()));
}

java_lang_String* test_FakeGame::mapNextLevelFile() {
  position++;
  return mapLevelFile();
}

void test_FakeGame::cartoonBegin(jint index) {
  cartoonsBegun++;
  calls.push_back("cartoon " + std::to_string(index));
}

void test_FakeGame::storeProfile(jint kind) { calls.push_back("save " + std::to_string(kind)); }

jboolean test_FakeGame::submitHighScore() {
  calls.push_back("high score");
  return true;
}

// ---- the play field ------------------------------------------------------------------------

PlayField::PlayField(bool openPlay) {
  calls.clear();
  auto* app = jnew<test_ShellApp>();
  // The application is set before the component exists, because loading the layout creates the
  // overlay's target through it. The cast to test_FakeGame below relies on that.
  rt_loader_LoaderApp::application = app;
  component = jnew<kavrel_Component>(app, jnew<test_ShellResources>());
  component->load();
  component->start();
  root = component->root;
  auto* holder = static_cast<gui_OverlayHolder*>(root->findChildById(3));
  game = static_cast<test_FakeGame*>(holder->primaryOverlay->target);
  if (openPlay) open();
}

void PlayField::open() {
  static_cast<gui_GadgetPanel*>(root->findChildById(1))->openDialog(3, false);
}

gui_Gadget* PlayField::hud(jint id) { return game->host->findChildById(id); }

gui_Gadget* PlayField::dialogChild(jint dialog, jint childId) {
  auto* d = static_cast<gui_GadgetContainer*>(root->findChildById(dialog));
  return d == nullptr ? nullptr : d->findChildById(childId);
}

void PlayField::ticks(int n) {
  for (int i = 0; i < n; i++) game->tick(false);
}
