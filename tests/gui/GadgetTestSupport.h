// A gadget component over a layout held in the test: a shell that records
// its crash reports and makes the test's overlay target, probe gadgets that
// log what reaches them, a dialog that logs the commands it gets, and an
// environment whose error clock the test moves.
//
// Collected objects cannot own std::vectors, so the logs are static.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gui/GadgetComponent.h"
#include "gui/GadgetDialog.h"
#include "gui/GadgetEnvironment.h"
#include "gui/OverlayTarget.h"
#include "platform/Resources.h"
#include "platform/loader/LoaderApp.h"

namespace gadget_test {

// One line per thing seen: "name what a b c".
extern std::vector<std::string> seen;
// Crash reports: "context|error message" ("-" for a null part).
extern std::vector<std::string> reports;
// The archive's text entries.
extern std::map<std::string, std::string> entries;
// Added to the environment's error clock.
extern jlong errorClockOffset;
// What the test target does in its next tick.
enum class TickDoes { Count, Throw, CloseHolder };
extern TickDoes targetTick;

std::string ansi(java_lang_String* s);
java_lang_String* js(const std::string& s);
void clearLogs();
// The lines of `seen` that start with prefix.
std::vector<std::string> seenBy(const std::string& prefix);

}  // namespace gadget_test

class test_GuiApp : public rt_loader_LoaderApp {
  J_CLASS(test_GuiApp)

public:
  java_lang_Object* createObject(java_lang_Object* owner, java_lang_String* className) override;
  void createSplash() override {}
  rt_loader_Loadable* createLoadable(rt_Resources*) override { return nullptr; }
  void reportError(java_lang_Throwable* error, java_lang_String* context) override;
};

class test_LayoutResources : public rt_Resources {
  J_CLASS(test_LayoutResources)

public:
  rt_Resource* getResource(java_lang_String* name) override;
};

class test_ErrorClockEnvironment : public gui_GadgetEnvironment {
  J_CLASS(test_ErrorClockEnvironment)

public:
  using gui_GadgetEnvironment::gui_GadgetEnvironment;
  jlong errorClock() override { return gui_GadgetEnvironment::errorClock() + gadget_test::errorClockOffset; }
};

// Types: 40 "PROBE" (test_Probe), 41 "RDIALOG" (test_RecordingDialog).
class test_Component : public gui_GadgetComponent {
  J_CLASS(test_Component)

public:
  static constexpr jint TYPE_PROBE = 40;
  static constexpr jint TYPE_RECORDING_DIALOG = 41;

  test_Component(rt_loader_LoaderPeer* peer, rt_Resources* resources);
  gui_Gadget* createCustomGadget(jint type, jint id, java_lang_String* name) override;
  void setFullScreen(jint mode) override;
};

// Logs its mouse, key and focus events. Layout keys: "notify" (report to
// the parent on release), "focusable" (joins the panel's Tab list; Tab and
// Shift+Tab move the focus on), "throws" (the E key throws).
class test_Probe : public gui_Gadget {
  J_CLASS(test_Probe)

public:
  using gui_Gadget::gui_Gadget;
  void configure(gui_GadgetParameters* params) override;
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;
  void keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) override;
  void focusEvent(jint eventId) override;

  jboolean notifies = false;
  jboolean throws = false;
};

class test_RecordingDialog : public gui_GadgetDialog {
  J_CLASS(test_RecordingDialog)

public:
  using gui_GadgetDialog::gui_GadgetDialog;
  void command(jint code, jint value, java_lang_Object* obj) override;
};

// Logs its life, actions and mouse events and paints its area green.
class test_Target : public gui_OverlayTarget {
  J_CLASS(test_Target)

public:
  static constexpr jint colour = jint(0xFF00C000u);

  using gui_OverlayTarget::gui_OverlayTarget;
  void reset() override;
  jboolean keyEvent(jint id, jint modifiers, jint keyCode, jint keyChar) override;
  void stop() override;
  void start() override;
  void paint(gui_GC* gc, jint x1, jint y1, jint x2, jint y2) override;
  void tick(jboolean catchUp) override;
  void load() override;
  void mouseEvent(jint id, jint modifiers, jint x, jint y, jint when) override;
  void action(jint code, jint value) override;

  jint ticks = 0;

private:
  bool running();
};

// A component over `entries`, loaded, its root visible; the shell is a
// test_GuiApp made the application.
test_Component* makeLoadedComponent();

// Runs body, turning an escaping throwable into a test failure with its text.
template <class Body>
void withThrowablesReported(Body body) {
  try {
    body();
  } catch (java_lang_Throwable* t) {
    ADD_FAILURE() << gadget_test::ansi(t->toString());
  }
}
