// The gadget component in its real frame loop under SDL's offscreen driver:
// scripted SDL input goes through the window thread and the event pump to
// the gadgets of a test layout. The script runs as a gadget timer inside
// the loop, one stage per firing; each stage first checks what the events
// of the previous one did, then pushes the next ones.
#include <gtest/gtest.h>

#include <functional>

#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetEnvironment.h"
#include "gui/GadgetPanel.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "gui/Timer.h"
#include "os/Frame.h"
#include "os/Window.h"
#include "platform/loader/LoaderApp_1.h"
#include "tests/gui/GadgetTestSupport.h"
#include "tests/support/SdlEvents.h"

using namespace gadget_test;
using namespace sdl_events;

namespace {

std::vector<std::function<void()>> stages;
size_t nextStage = 0;
// A stage may name what must have happened before the next one runs: what
// the overlay's own timer delivers can take a few ticks on a loaded machine.
std::function<bool()> nextStageWaitsFor;
int ticksWaited = 0;
gui_GadgetComponent* loopComponent = nullptr;

// Every event pushed so far has become a message for the main thread; the
// next pump delivers them.
void settleEvents() { OsWindow::setTitle("Frame loop test"); }

}  // namespace

class test_Script : public java_lang_Object, public gui_Timeable {
  J_CLASS(test_Script)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_lang_Object, gui_Timeable)

public:
  void tick(gui_Timer*) override {
    if (nextStage >= stages.size()) {
      loopComponent->stopFlag = true;
      return;
    }
    if (nextStageWaitsFor && !nextStageWaitsFor() && ++ticksWaited < 100) return;
    nextStageWaitsFor = nullptr;
    ticksWaited = 0;
    stages[nextStage++]();
    settleEvents();
  }
};

J_DEFINE_CLASS_IMPLEMENTING(test_Script, java_lang_Object, gui_Timeable, nullptr)

namespace {

// The root's section is named after the shell's class code.
void writeLayout(const std::string& rootSection) {
  entries.clear();
  entries["params"] = rootSection + ".ctls=main=1,dlg=2,play=3\n" +
                      "main.class=RDIALOG\n"
                      "main.ctls=pa=10,pb=11,pc=12\n"
                      "main.pa=class:PROBE;l:<0;r:+100;t:<0;b:+100;focusable:1\n"
                      "main.pb=class:PROBE;l:<200;r:+100;t:<0;b:+100;focusable:1;throws:1\n"
                      "main.pb.hotkey=Ctrl+S=5,F1\n"
                      "main.pc=class:PROBE;l:<400;r:+100;t:<0;b:+100;focusable:1\n"
                      "dlg=class:DIALOG;l:<300;r:+200;t:<300;b:+200\n"
                      "dlg.ctls=ok=1\n"
                      "dlg.ok=class:PROBE;l:<0;r:+50;t:<0;b:+50;notify:1\n"
                      "play.class=OPANEL\n"
                      "play.ctls=ov=50,fwd=120\n"
                      "play.ov=class:OVERLAY;l:<0;r:+400;t:<0;b:+300\n"
                      "play.ov.target.class=~gameClass\n"
                      "~gameClass=TestTarget\n"
                      "play.fwd=class:PROBE;l:<500;r:+50;t:<500;b:+50;notify:1\n"
                      "ov.ctls=go=150\n"
                      "ov.go=class:PROBE;l:<10;r:+40;t:<10;b:+40;notify:1\n";
}

gui_Gadget* child(gui_GadgetContainer* c, jint id) { return c->findChildById(id); }

}  // namespace

namespace {

void runScriptedLayout();

}  // namespace

TEST(FrameLoopTest, ScriptedInputReachesTheGadgetsOfALayout) {
  try {
    runScriptedLayout();
  } catch (java_lang_Throwable* t) {
    FAIL() << ansi(t->toString());
  }
}

namespace {

void runScriptedLayout() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto* app = jnew<test_GuiApp>();
  rt_loader_LoaderApp::application = app;
  writeLayout(ansi(static_cast<java_lang_Object*>(app)->getClass()->getName()) + "gui");
  clearLogs();
  errorClockOffset = 0;
  auto* component = jnew<test_Component>(app, jnew<test_LayoutResources>());
  ASSERT_TRUE(component->load());
  rt_loader_LoaderApp_1::resetState();
  rt_loader_LoaderApp::startWindowThread();
  OsFrame::shared()->reset();
  component->start();
  app->loadable = component;
  component->paint(OsFrame::shared(), 0, 0, 0, 0);  // the shell's first paint names the device
  loopComponent = component;

  gui_GadgetContainerRoot* root = component->root;
  auto* main = static_cast<gui_GadgetPanel*>(child(root, 1));
  auto* dlg = static_cast<gui_GadgetPanel*>(child(root, 2));
  auto* play = static_cast<gui_OverlayHolder*>(child(root, 3));
  ASSERT_NE(main, nullptr);
  ASSERT_NE(play, nullptr);
  auto* target = static_cast<test_Target*>(play->primaryOverlay->target);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(seenBy("target"), (std::vector<std::string>{"target load 0 0 0"}));

  stages = {
      [&] {
        clearLogs();
        pushMotion(50, 50, 0);
        click(50, 50);
        click(50, 50, 2);
        pushWheel(-1, 50, 50);
      },
      [&] {
        EXPECT_EQ(seenBy("pa mouse"), (std::vector<std::string>{
                                         "pa mouse504 -1 50 50", "pa mouse503 0 50 50", "pa mouse501 65552 50 50",
                                         "pa mouse502 16 50 50", "pa mouse501 131088 50 50", "pa mouse502 16 50 50",
                                         "pa mouse507 65536 50 50"}));
        clearLogs();
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        keyDown('x', SDL_SCANCODE_X);
        pushText("x");
        keyUp('x', SDL_SCANCODE_X);
        keyDown(SDLK_TAB, SDL_SCANCODE_TAB);
        keyUp(SDLK_TAB, SDL_SCANCODE_TAB);
      },
      [&] {
        // The first focusable gadget had the focus; Tab handed it on.
        EXPECT_EQ(seenBy("pa "), (std::vector<std::string>{"pa focus1004 0 0 0", "pa key401 0 88 65535",
                                                          "pa key400 0 0 120", "pa key402 0 88 65535",
                                                          "pa key401 0 9 65535", "pa focus1005 0 0 0"}));
        EXPECT_TRUE(child(main, 11)->focused);
        clearLogs();
        // Ctrl+S, released key first.
        keyDown(SDLK_LCTRL, SDL_SCANCODE_LCTRL);
        keyDown('s', SDL_SCANCODE_S);
        keyUp('s', SDL_SCANCODE_S);
        keyUp(SDLK_LCTRL, SDL_SCANCODE_LCTRL);
      },
      [&] {
        std::vector<std::string> hot = {"pb key401 0 -1 5", "pb key402 0 -1 5"};
        EXPECT_EQ(seenBy("pb key401 0 -1"), std::vector<std::string>{hot[0]});
        EXPECT_EQ(seenBy("pb key402 0 -1"), std::vector<std::string>{hot[1]});
        clearLogs();
        // Ctrl+S, Ctrl released first: the release still reaches the hot key.
        keyDown(SDLK_LCTRL, SDL_SCANCODE_LCTRL);
        keyDown('s', SDL_SCANCODE_S);
        keyUp(SDLK_LCTRL, SDL_SCANCODE_LCTRL);
        keyUp('s', SDL_SCANCODE_S);
        // Shift+F1 falls back to the F1 hot key.
        keyDown(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
        keyDown(SDLK_F1, SDL_SCANCODE_F1);
        keyUp(SDLK_F1, SDL_SCANCODE_F1);
        keyUp(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
      },
      [&] {
        EXPECT_EQ(seenBy("pb key401 0 -1"), (std::vector<std::string>{"pb key401 0 -1 5", "pb key401 0 -1 32768"}));
        EXPECT_EQ(seenBy("pb key402 0 -1"), (std::vector<std::string>{"pb key402 0 -1 5", "pb key402 0 -1 32768"}));
        clearLogs();
        // Three failing key events in a burst.
        for (int i = 0; i < 3; i++) {
          keyDown('e', SDL_SCANCODE_E);
          keyUp('e', SDL_SCANCODE_E);
        }
      },
      [&] {
        EXPECT_EQ(reports, (std::vector<std::string>{"event|probe failed", "suppressing: event|probe failed"}));
        clearLogs();
        EXPECT_TRUE(main->openDialog(2, true));
        EXPECT_FALSE(main->enabled);
        EXPECT_TRUE(dlg->visible);
        click(250, 50);   // b, under the modal dialog's owner
        click(320, 320);  // the dialog's button
      },
      [&] {
        EXPECT_TRUE(seenBy("pb mouse").empty());
        // The button loses the mouse as its dialog closes.
        EXPECT_EQ(seenBy("ok mouse"), (std::vector<std::string>{"ok mouse504 -1 320 320", "ok mouse501 65552 320 320",
                                                                "ok mouse502 16 320 320", "ok mouse505 0 0 0"}));
        EXPECT_EQ(seenBy("main command"), std::vector<std::string>{"main command 2 1 0"});
        EXPECT_FALSE(dlg->visible);
        EXPECT_TRUE(main->enabled);
        clearLogs();
        EXPECT_TRUE(main->openDialog(3, false));
      },
      [&] {
        EXPECT_EQ(seenBy("target"), (std::vector<std::string>{"target start 0 0 0", "target reset 0 0 0"}));
        EXPECT_GT(target->ticks, 0);
        clearLogs();
        pushMotion(200, 200, 0);
        click(30, 30);    // the overlay's own child, id 150
        click(520, 520);  // a child of the holder, id 120
        nextStageWaitsFor = [] { return seenBy("target action").size() >= 2 && !seenBy("target mouse503").empty(); };
      },
      [&] {
        EXPECT_EQ(seenBy("target action"), (std::vector<std::string>{"target action 150 0 0",
                                                                     "target action 120 0 0"}));
        EXPECT_EQ(seenBy("target mouse503"), std::vector<std::string>{"target mouse503 200 200 50"});
        jint ticksBefore = target->ticks;
        EXPECT_GT(ticksBefore, 0);
        // The next burst reports how many the last one had, then itself.
        clearLogs();
        errorClockOffset = 20000;
        component->environment->logError(jnew<java_lang_RuntimeException>("later"_j), "tick"_j);
        EXPECT_EQ(reports, (std::vector<std::string>{"supressed: #3|-", "tick|later"}));
        play->command(gui_Gadget::CMD_HIDE, 0, nullptr);
      },
      [&] {
        EXPECT_EQ(seenBy("target stop"), std::vector<std::string>{"target stop 0 0 0"});
        // The clipboard keeps characters beyond Latin-1, also outside the
        // 16-bit range (a surrogate pair).
        const jchar units[] = {'a', 0xE9, 0x20AC, 0xD83D, 0xDE00};
        java_lang_String* text = jnew<java_lang_String>(units, 5);
        gui_GadgetEnvironment* env = component->environment;
        ASSERT_TRUE(env->setClipboardText(text));
        java_lang_String* back = env->getClipboardText();
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->equals(text));
      },
  };
  nextStage = 0;
  gui_Timer* script = component->environment->createTimer(jnew<test_Script>(), 60);
  script->start();
  component->run();
  EXPECT_EQ(nextStage, stages.size());
  // The overlay's area was painted by its target and copied to the window.
  EXPECT_EQ(OsFrame::shared()->pixelAt(100, 250), uint32_t(test_Target::colour));
  app->loadable = nullptr;
  rt_loader_LoaderApp::application = nullptr;
}

}  // namespace
