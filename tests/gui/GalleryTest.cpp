// The developers' control gallery from the game's own archive, in the real
// frame loop under SDL's offscreen driver: scripted SDL input reaches the
// controls through the window thread, and each stage checks what the
// previous one's events did to the controls and what they reported. The
// gallery's board is swapped for a panel that records its commands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sstream>

#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetDialog.h"
#include "gui/GadgetEnvironment.h"
#include "gui/GadgetPanel.h"
#include "gui/Timer.h"
#include "gui/control/Action.h"
#include "gui/control/Input.h"
#include "gui/control/List.h"
#include "gui/control/ListBox.h"
#include "gui/control/MultiState.h"
#include "gui/control/Radio.h"
#include "gui/control/Scrollbar.h"
#include "gui/control/Slider.h"
#include "gui/control/ToolTip.h"
#include "gui/look/Text.h"
#include "os/Frame.h"
#include "os/Window.h"
#include "platform/Resource.h"
#include "platform/ZipResources.h"
#include "platform/loader/LoaderApp_1.h"
#include "tests/gui/GadgetTestSupport.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/BuiltArchive.h"

using namespace gadget_test;
using namespace sdl_events;

namespace {

// The stages capture runGallery's local variables by reference, so they may run only while that
// function is still on the stack. They are static for the same reason as the logs.
std::vector<std::function<void()>> galleryStages;
size_t nextGalleryStage = 0;
gui_GadgetComponent* galleryComponent = nullptr;
// Every command the board got: "code value", and the gadget clock then.
std::vector<std::string> boardCommands;
// Runs in parallel with boardCommands: entry i is the time of command i. The two are filled and
// cleared together.
std::vector<jint> boardTimes;

void settle() { OsWindow::setTitle("Gallery test"); }

}  // namespace

// Runs one stage per timer tick. The events a stage pushes are handled by the frame loop before
// the next tick, which is why a stage's results are checked in the stage after it.
class test_GalleryScript : public java_lang_Object, public gui_Timeable {
  J_CLASS(test_GalleryScript)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_lang_Object, gui_Timeable)

public:
  void tick(gui_Timer*) override {
    // One tick beyond the last stage ends the loop, so the last stage is run in full before the
    // component stops.
    if (nextGalleryStage >= galleryStages.size()) {
      galleryComponent->stopFlag = true;
      return;
    }
    // The index moves on before the stage runs. A failed ASSERT leaves only its own lambda, so the
    // script carries on with the next stage and still reaches its end.
    galleryStages[nextGalleryStage++]();
    settle();
  }
};

class test_RecordingPanel : public gui_GadgetPanel {
  J_CLASS(test_RecordingPanel)

public:
  using gui_GadgetPanel::gui_GadgetPanel;
  void command(jint code, jint value, java_lang_Object* obj) override {
    // Children report under their ids, which are positive, so this keeps their reports and leaves
    // out the generic commands with negative codes. The value itself may be negative. The base
    // class still handles all of them.
    if (code > 0) {
      boardCommands.push_back(std::to_string(code) + " " + std::to_string(value));
      boardTimes.push_back(environment->clock);
    }
    gui_GadgetPanel::command(code, value, obj);
  }
};

class test_GalleryComponent : public test_Component {
  J_CLASS(test_GalleryComponent)

public:
  // Must differ from the types test_Component already uses, 40 and 41.
  static constexpr jint TYPE_RECORDING_PANEL = 42;
  test_GalleryComponent(rt_loader_LoaderPeer* peer, rt_Resources* resources) : test_Component(peer, resources) {
    registerGadgetType(TYPE_RECORDING_PANEL, "RPANEL"_j);
  }
  gui_Gadget* createCustomGadget(jint type, jint id, java_lang_String* name) override {
    if (type == TYPE_RECORDING_PANEL) return jnew<test_RecordingPanel>(environment, id, name);
    return test_Component::createCustomGadget(type, id, name);
  }
};

// The built archive, with the board's class exchanged.
class test_GalleryResources : public rt_Resources {
  J_CLASS(test_GalleryResources)

public:
  explicit test_GalleryResources(rt_ZipResources* archive) : archive(archive) {}
  rt_Resource* getResource(java_lang_String* name) override {
    rt_Resource* found = archive->getResource(name);
    // Other entries, and a missing one, pass through untouched.
    if (found == nullptr || !name->equals("gallery"_j)) return found;
    // The resource's bytes start at an offset within its array, so the copy has to honour both the
    // offset and the length.
    std::string text(reinterpret_cast<const char*>(found->data->data + found->offset), size_t(found->length));
    // The added line comes last so that it overrides the class given earlier in the text. The line
    // break in front keeps it from running into a last line that has no ending of its own.
    text += "\ngal.board.class=RPANEL\n";
    jbyteArray* bytes = jNewArray<jbyte>(jint(text.size()));
    for (size_t i = 0; i < text.size(); i++) bytes->data[i] = jbyte(text[i]);
    return jnew<rt_Resource>(name, bytes, 0, bytes->length);
  }
  rt_ZipResources* archive;
};

J_DEFINE_CLASS_IMPLEMENTING(test_GalleryScript, java_lang_Object, gui_Timeable, nullptr)
J_DEFINE_CLASS(test_RecordingPanel, gui_GadgetPanel, nullptr)
J_DEFINE_CLASS(test_GalleryComponent, test_Component, nullptr)
J_DEFINE_CLASS(test_GalleryResources, rt_Resources, nullptr)

namespace {

struct Point {
  int x, y;
};
// Gadget coordinates are pushed to SDL unchanged. The centre is worked out when a stage runs,
// since a thumb or dialog may have moved since the start.
Point centre(gui_Gadget* g) { return {(g->x1 + g->x2) / 2, (g->y1 + g->y2) / 2}; }

// Hands over the commands since the last call and starts afresh, so each check sees only recent
// ones. The times are dropped as well; copy them first if they are needed.
std::vector<std::string> takeCommands() {
  std::vector<std::string> out = boardCommands;
  boardCommands.clear();
  boardTimes.clear();
  return out;
}

// Sends no text event, so it triggers keys without typing a character.
void press(SDL_Keycode sym, SDL_Scancode code) {
  keyDown(sym, code);
  keyUp(sym, code);
}

void runGallery();

}  // namespace

// The work sits in a separate function so that a Java exception, thrown as a pointer, can be
// caught here and reported with its text. Without this it would escape the test as an unknown
// type.
TEST(GalleryTest, ScriptedInputDrivesEveryKindOfControl) {
  try {
    runGallery();
  } catch (java_lang_Throwable* t) {
    FAIL() << ansi(t->toString());
  }
}

namespace {

void runGallery() {
  // The last argument 0 keeps a driver already chosen in the surrounding environment. It has to be
  // set before the window thread starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ScopedEnv layout("TARNWICK_LAYOUT", "gallery");
  rt_ZipResources* archive = test_support::builtArchive();
  ASSERT_NE(archive, nullptr) << "the built archive dl.bin";
  auto* app = jnew<test_GuiApp>();
  rt_loader_LoaderApp::application = app;
  clearLogs();
  auto* component = jnew<test_GalleryComponent>(app, jnew<test_GalleryResources>(archive));
  ASSERT_TRUE(component->load());
  rt_loader_LoaderApp_1::resetState();
  rt_loader_LoaderApp::startWindowThread();
  OsFrame::shared()->reset();
  component->start();
  // The shell gets the component only once it has been loaded and started.
  app->loadable = component;
  component->paint(OsFrame::shared(), 0, 0, 0, 0);
  galleryComponent = component;
  // Drops anything reported during loading and the first paint, so the first check sees input from
  // the script alone.
  boardCommands.clear();
  boardTimes.clear();

  gui_GadgetContainerRoot* root = component->root;
  auto* gal = static_cast<gui_GadgetContainer*>(root->findChildById(1));
  ASSERT_NE(gal, nullptr);
  auto* board = static_cast<gui_GadgetContainer*>(gal->findChildById(2));
  ASSERT_NE(board, nullptr);
  // Confirms that the appended class line won. With an ordinary panel here nothing would be
  // recorded and the command checks would fail for an unclear reason.
  ASSERT_TRUE(jInstanceOf(board, &test_RecordingPanel::classRecord));
  auto byId = [board](jint id) { return board->findChildById(id); };
  // These casts are unchecked: an id must belong to the control class named here, as laid out in
  // the gallery. The loop below only rules out missing ones.
  auto* slider = static_cast<gui_control_Slider*>(byId(33));
  auto* scrollbar = static_cast<gui_control_Scrollbar*>(byId(34));
  auto* list = static_cast<gui_control_ListBox*>(byId(36));
  auto* name = static_cast<gui_control_Input*>(byId(30));
  auto* digits = static_cast<gui_control_Input*>(byId(31));
  auto* password = static_cast<gui_control_Input*>(byId(32));
  auto* sound = static_cast<gui_control_MultiState*>(byId(13));
  auto* tip = static_cast<gui_control_ToolTip*>(root->tooltip);
  for (jint id : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 30, 31, 32, 33, 34, 35, 36, 37})
    ASSERT_NE(byId(id), nullptr) << id;
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(reports, std::vector<std::string>{});

  // Declared outside the stages because each one is a separate lambda, and these values pass from
  // one to a later one.
  Point row1{};
  Point thumb{};
  jint tipShownBy = 0;
  jint holdStart = 0;
  // A stage typically checks the effects of the one before and then pushes new input. Inserting,
  // removing or reordering stages changes what the following checks see, and also the waiting
  // times, which are counted in stages.
  galleryStages = {
      [&] {
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        Point b = centre(byId(10));
        pushMotion(b.x, b.y, 0);
        click(b.x, b.y);
        gui_Gadget* firstRow = list->list->row(1);
        row1 = centre(firstRow);
        pushMotion(row1.x, row1.y, 0);
        click(row1.x, row1.y);
        // The final 2 is the click count. The list answers this second click with a negative
        // value, so the row is reported as selected only once.
        click(row1.x, row1.y, 2);
      },
      [&] {
        // The first field took the focus when the window got it.
        EXPECT_TRUE(name->focused);
        EXPECT_EQ(takeCommands(), (std::vector<std::string>{"10 1", "36 1", "36 -2"}));
        EXPECT_EQ(list->selected, 1);
        // The slider's thumb, grabbed in its middle and moved 66 pixels.
        thumb = centre(slider->thumb);
        pushMotion(thumb.x, thumb.y, 0);
        pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, thumb.x, thumb.y, 1);
        // Moved in two steps, with the button mask set, so the control sees a drag and not a jump.
        pushMotion(thumb.x + 33, thumb.y, SDL_BUTTON_LMASK);
        pushMotion(thumb.x + 66, thumb.y, SDL_BUTTON_LMASK);
        pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, thumb.x + 66, thumb.y, 1);
      },
      [&] {
        // 297 free pixels for 90 positions: 66 pixels are 20 positions.
        EXPECT_EQ(slider->position, 50);
        std::vector<std::string> seenNow = takeCommands();
        ASSERT_FALSE(seenNow.empty());
        // Only the last report is compared, because the drag may also report positions on the way.
        // The thumb began at 30 and 66 * 90 / 297 = 20 was added.
        EXPECT_EQ(seenNow.back(), "33 50");
        thumb = centre(scrollbar->slider->thumb);
        pushMotion(thumb.x, thumb.y, 0);
        pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, thumb.x, thumb.y, 1);
        // 47 * 40 / 94 = 20 positions down from 0.
        pushMotion(thumb.x, thumb.y + 47, SDL_BUTTON_LMASK);
        pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, thumb.x, thumb.y + 47, 1);
      },
      [&] {
        // 94 free pixels for 40 positions.
        EXPECT_EQ(scrollbar->slider->position, 20);
        EXPECT_EQ(takeCommands(), std::vector<std::string>{"34 20"});
        // The pointer goes over the list first, since the wheel acts on what lies under it. Two
        // notches scroll two rows, and the list's own scrollbar has to follow.
        pushMotion(row1.x, row1.y, 0);
        pushWheel(-2, row1.x, row1.y);
      },
      [&] {
        EXPECT_EQ(list->first, 2);
        EXPECT_EQ(list->scrollbar->slider->position, 2);
        // Whatever the scrolling reported is dropped, so it cannot turn up in a later check.
        takeCommands();
        Point d = centre(digits);
        click(d.x, d.y);
        for (const char* s : {"1", "a", "2"}) {
          SDL_Keycode k = SDL_Keycode(s[0]);
          keyDown(k, SDL_GetScancodeFromKey(k));
          // A key press and the text it produces are separate SDL events, so both are sent. The
          // field takes only digits, so the "a" leaves no trace and the text reads 12.
          pushText(s);
          keyUp(k, SDL_GetScancodeFromKey(k));
        }
      },
      [&] {
        EXPECT_TRUE(digits->focused);
        EXPECT_EQ(ansi(digits->getText()), "12");
        // Mixes digits with a line end, a tab and a letter. Only 3, 4 and 5 may survive, which
        // turns 12 into 12345.
        ASSERT_TRUE(component->environment->setClipboardText(jStringFromAnsi("3\n4\t5x", 6)));
        keyDown(SDLK_LCTRL, SDL_SCANCODE_LCTRL);
        press('v', SDL_SCANCODE_V);
        keyUp(SDLK_LCTRL, SDL_SCANCODE_LCTRL);
      },
      [&] {
        // The pasted line end neither submits nor does the tab move on.
        EXPECT_EQ(ansi(digits->getText()), "12345");
        EXPECT_TRUE(digits->focused);
        EXPECT_EQ(takeCommands(), std::vector<std::string>{});
        press(SDLK_TAB, SDL_SCANCODE_TAB);
      },
      [&] {
        EXPECT_TRUE(password->focused);
        // A password field never copies.
        ASSERT_TRUE(component->environment->setClipboardText("kept"_j));
        pushText("secret");
        keyDown(SDLK_LCTRL, SDL_SCANCODE_LCTRL);
        press('c', SDL_SCANCODE_C);
        keyUp(SDLK_LCTRL, SDL_SCANCODE_LCTRL);
      },
      [&] {
        EXPECT_EQ(ansi(password->getText()), "secret");
        EXPECT_EQ(ansi(component->environment->getClipboardText()), "kept");
        // Shift is held over both Tabs, which lead back from the password through the digits to
        // the name field.
        keyDown(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
        press(SDLK_TAB, SDL_SCANCODE_TAB);
        press(SDLK_TAB, SDL_SCANCODE_TAB);
        keyUp(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
      },
      [&] {
        EXPECT_TRUE(name->focused);
        EXPECT_FALSE(digits->focused);
        // Enter in a field is reported with its text's blank state.
        press(SDLK_RETURN, SDL_SCANCODE_RETURN);
        // F2 is the button's hot key, F4 and F5 the radios'.
        press(SDLK_F2, SDL_SCANCODE_F2);
        press(SDLK_F4, SDL_SCANCODE_F4);
      },
      [&] {
        EXPECT_EQ(takeCommands(), (std::vector<std::string>{"30 1", "10 1", "22 1"}));
        EXPECT_EQ(static_cast<gui_control_Radio*>(byId(22))->state, 1);
        // Sent in a stage of its own so that radio 22 could be seen switched on before radio 23
        // takes over. Switching 22 off is not reported; only "23 1" arrives.
        press(SDLK_F5, SDL_SCANCODE_F5);
      },
      [&] {
        EXPECT_EQ(static_cast<gui_control_Radio*>(byId(23))->state, 1);
        EXPECT_EQ(static_cast<gui_control_Radio*>(byId(22))->state, 0);
        EXPECT_EQ(takeCommands(), std::vector<std::string>{"23 1"});
        // Hold the repeating action.
        Point a = centre(byId(11));
        pushMotion(a.x, a.y, 0);
        pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, a.x, a.y, 1);
        // Read after the press is pushed but before it is handled, so the first report follows it
        // by a short delay at most.
        holdStart = component->environment->clock;
      },
      [&] {}, [&] {}, [&] {}, [&] {}, [&] {}, [&] {}, [&] {}, [&] {}, [&] {}, [&] {}, [&] {}, [&] {},
      [&] {
        // Twelve idle stages of 60 ms and this one hold the button for about 780 ms. That leaves
        // room for the first report, the one after 400 ms and some repeats at 100 ms.
        Point a = centre(byId(11));
        pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, a.x, a.y, 1);
      },
      [&] {
        // Copied before takeCommands, which clears the times.
        std::vector<jint> times = boardTimes;
        std::vector<std::string> seenNow = takeCommands();
        ASSERT_GE(seenNow.size(), 4u);
        EXPECT_EQ(seenNow.back(), "11 0");
        // First report on press, then after the delay (400 ms), then one
        // per interval (100 ms): never one a frame.
        EXPECT_LE(times[0] - holdStart, 40);
        EXPECT_GE(times[1] - times[0], 380);
        EXPECT_LE(times[1] - times[0], 440);
        // The last entry is the release, which can fall anywhere within an interval, so the loop
        // stops short of it.
        for (size_t i = 2; i + 1 < times.size(); i++) {
          EXPECT_GE(times[i] - times[i - 1], 80) << i;
          EXPECT_LE(times[i] - times[i - 1], 120) << i;
        }
        // The sound button's tip shows after its delay.
        Point s = centre(sound);
        pushMotion(s.x, s.y, 0);
        // The check for the visible tip comes eight stages later, about 480 ms, which is past this
        // limit. The stage right after this one still expects it hidden.
        tipShownBy = component->environment->clock + 400;
        EXPECT_FALSE(tip->visible);
      },
      [&] { EXPECT_FALSE(tip->visible); },
      [&] {}, [&] {}, [&] {}, [&] {}, [&] {}, [&] {},
      [&] {
        // Confirms that enough time has passed, so a hidden tip on the next line means a real
        // failure and not an early look.
        EXPECT_GE(component->environment->clock, tipShownBy);
        ASSERT_TRUE(tip->visible);
        EXPECT_EQ(ansi(tip->text->getString()), "Click to turn the sound on");
        // The game turns the sound on while the tip shows: the tip follows.
        sound->command(gui_Gadget::CMD_SET_STATE, 1, nullptr);
        EXPECT_TRUE(tip->visible);
        EXPECT_EQ(ansi(tip->text->getString()), "Click to turn the sound off");
        // A click turns it off again and reports the state.
        Point s = centre(sound);
        click(s.x, s.y);
      },
      [&] {
        EXPECT_EQ(sound->state, 0);
        EXPECT_EQ(takeCommands(), std::vector<std::string>{"13 0"});
        EXPECT_FALSE(tip->visible);
        // The title strip drags the dialog, which stays inside the screen.
        auto* dialog = static_cast<gui_GadgetDialog*>(gal);
        ASSERT_NE(dialog->dragger, nullptr);
        Point t = centre(dialog->dragger);
        pushMotion(t.x, t.y, 0);
        pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, t.x, t.y, 1);
        pushMotion(t.x - 10, t.y + 5, SDL_BUTTON_LMASK);
        // A target far outside the screen forces the limit. The dialog must stop with its corner
        // on that of the root's inner rectangle.
        pushMotion(t.x - 5000, t.y - 5000, SDL_BUTTON_LMASK);
        pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, t.x - 5000, t.y - 5000, 1);
      },
      [&] {
        EXPECT_EQ(gal->x1, root->inner->x1);
        EXPECT_EQ(gal->y1, root->inner->y1);
        // Dragging the dialog is no business of the board's, so no command may reach it.
        EXPECT_EQ(takeCommands(), std::vector<std::string>{});
      },
  };
  // Reset before the timer starts, since the index is static and the first tick uses it at once.
  nextGalleryStage = 0;
  gui_Timer* script = component->environment->createTimer(jnew<test_GalleryScript>(), 60);
  script->start();
  // Blocks until the script sets the stop flag; the stages run inside this call.
  component->run();
  // Shows that the loop ended because the script was finished. Had it stopped early, the remaining
  // checks would have been skipped without a failure.
  EXPECT_EQ(nextGalleryStage, galleryStages.size());
  EXPECT_EQ(reports, std::vector<std::string>{});
  // Unhooks the component and the shell from the global state, so later tests do not run into
  // them.
  app->loadable = nullptr;
  rt_loader_LoaderApp::application = nullptr;
}

}  // namespace
