/*
 * Builds a layout on a clock moved by hand and feeds it input, so that a test can check which
 * commands come out. loadLayout resets the shared entries, logs and manualNow, so it has to run
 * first. The mouse and key helpers stamp their events with manualNow, and advanceTo moves it on
 * and runs the timers. commandsTo reads the outcome back from the log.
 */
#include "tests/gui/ControlTestSupport.h"

#include "gui/GadgetEnvironment.h"

using namespace gadget_test;

J_DEFINE_CLASS(test_ControlClockQueue, gui_TimerThread, nullptr)

namespace control_test {

jint manualNow = 0;
std::vector<std::string> loadReports;

std::string rootSection() { return ansi(test_GuiApp::classRecord.getName()) + "gui"; }

test_Component* loadLayout(const std::string& params) {
  entries.clear();
  entries["params"] = params;
  clearLogs();
  manualNow = 0;
  auto* app = jnew<test_GuiApp>();
  rt_loader_LoaderApp::application = app;
  auto* c = jnew<test_Component>(app, jnew<test_LayoutResources>());
  c->environment->timers = jnew<test_ControlClockQueue>(c->environment);
  c->load();
  c->start();
  c->root->dialogChanged = false;
  c->root->focusEvent(1004);
  mouse(c, 504, 0, 0, 0);
  // The copy has to be taken before clearLogs empties reports.
  loadReports = reports;
  clearLogs();
  return c;
}

void advanceTo(test_Component* c, jint t) {
  while (manualNow < t) {
    // Times are rounded up to the step: from 0, a t of 25 ends at 30. A t already reached does
    // nothing.
    manualNow += 10;
    c->environment->timers->runDue();
  }
}

void mouse(test_Component* c, jint id, jint modifiers, jint x, jint y) {
  // Without the mask the sign bits of a negative x would overwrite y.
  c->handleEvent(id, modifiers, jint((uint32_t(y) << 16) | (uint32_t(x) & 0xFFFF)), manualNow);
}

void pressAt(test_Component* c, jint x, jint y) {
  mouse(c, 503, 0, x, y);
  mouse(c, 501, 0x10, x, y);
}

void releaseAt(test_Component* c, jint x, jint y) { mouse(c, 502, 0x10, x, y); }

void clickAt(test_Component* c, jint x, jint y) {
  pressAt(c, x, y);
  releaseAt(c, x, y);
}

void dragTo(test_Component* c, jint x, jint y) { mouse(c, 506, 0x10, x, y); }

void key(test_Component* c, jint id, jint modifiers, jint keyCode, jint keyChar) {
  c->handleEvent(id, modifiers, (keyCode << 16) | (keyChar & 0xFFFF), manualNow);
}

std::vector<std::string> commandsTo(const std::string& who) {
  std::vector<std::string> out;
  std::string prefix = who + " command ";
  for (const std::string& line : seenBy(prefix)) {
    std::string rest = line.substr(prefix.size());
    // The last field of the log line is cut off, leaving the code and the value.
    out.push_back(rest.substr(0, rest.rfind(' ')));
  }
  return out;
}

}  // namespace control_test
