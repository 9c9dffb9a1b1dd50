// Controls in a loaded layout on a clock the test moves: the environment's
// timer queue is replaced before the layout is built, so every repeat and
// tool-tip timer runs by manualNow. Events go in as the shell delivers them.
#pragma once
#include <string>
#include <vector>

#include "gui/GadgetContainerRoot.h"
#include "gui/TimerThread.h"
#include "tests/gui/GadgetTestSupport.h"

namespace control_test {

extern jint manualNow;
// What was reported while the layout loaded.
extern std::vector<std::string> loadReports;

// The layout's root section.
std::string rootSection();
// Loads entries["params"], opens the top dialog and gives the root focus.
test_Component* loadLayout(const std::string& params);
// Moves the clock to t in steps of 10 ms, running what is due at each.
void advanceTo(test_Component* c, jint t);

void mouse(test_Component* c, jint id, jint modifiers, jint x, jint y);
void pressAt(test_Component* c, jint x, jint y);
void releaseAt(test_Component* c, jint x, jint y);
void clickAt(test_Component* c, jint x, jint y);
void dragTo(test_Component* c, jint x, jint y);
// A hot key's press or release: the key code as the shell sends it.
void key(test_Component* c, jint id, jint modifiers, jint keyCode, jint keyChar);
// The commands the recording dialog named who got: "code value".
std::vector<std::string> commandsTo(const std::string& who);

}  // namespace control_test

class test_ControlClockQueue : public gui_TimerThread {
  J_CLASS(test_ControlClockQueue)

public:
  using gui_TimerThread::gui_TimerThread;
  jint now() override { return control_test::manualNow; }
};
