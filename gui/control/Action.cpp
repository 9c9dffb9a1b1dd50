#include "gui/control/Action.h"

#include "gui/GadgetContainer.h"
#include "gui/GadgetEnvironment.h"
#include "gui/GadgetParameters.h"
#include "gui/Timer.h"
#include "gui/look/ActionLook.h"

J_DEFINE_CLASS_IMPLEMENTING(gui_control_Action, gui_control_Static, gui_Timeable, nullptr)
J_DEFINE_CLASS(gui_control_Button, gui_control_Action, nullptr)
J_DEFINE_CLASS(gui_control_Control, gui_control_Button, nullptr)

gui_control_Action::gui_control_Action(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_control_Static(environment, id, name) {
  enabled = true;
  if (environment != nullptr) repeatTimer = environment->createTimer(this, 0);
}

gui_control_Button::gui_control_Button(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_control_Action(environment, id, name) {
  repeat = false;
}

gui_control_Control::gui_control_Control(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_control_Button(environment, id, name) {
  dragRepress = false;
}

void gui_control_Action::configure(gui_GadgetParameters* params) {
  if (look == nullptr) look = jnew<gui_look_ActionLook>();
  gui_control_Static::configure(params);
  delay = params->getInt("delay"_j, delay);
  if (repeat) {
    interval = params->getInt("interval"_j, interval);
    if (interval == 0) delay = 0;
  }
  if (delay <= 0 || (repeat && interval == 0)) dragRepress = false;
}

// ---- reports and repeat -----------------------------------------------------

void gui_control_Action::fire() { notifyParent(highlighted || !repeat ? 1 : 0, nullptr); }

void gui_control_Action::startRepeat(jint firstDelay) {
  if (repeatTimer == nullptr || interval <= 0) return;
  repeatTimer->stop();
  // Fixed rate: after the first delay, one report every interval.
  repeatTimer->interval = interval;
  repeatTimer->setDelay(firstDelay);
  repeatTimer->start();
}

void gui_control_Action::stopRepeat() {
  if (repeatTimer != nullptr) repeatTimer->stop();
}

void gui_control_Action::tick(gui_Timer* timer) {
  if (!highlighted || interval <= 0) {
    timer->stop();
    return;
  }
  fire();
  timer->setDelay(interval);
}

// ---- pressing -----------------------------------------------------------------

void gui_control_Action::press() {
  if (!repeat && delay == 0) {
    fire();
    return;
  }
  holdDown();
}

void gui_control_Action::holdDown() {
  jint firstDelay = delay < 1 ? interval : delay;
  mouseDown = true;
  highlighted = true;
  updateLook(LOOK_HIGHLIGHTED);
  if (repeat) {
    startRepeat(firstDelay);
    fire();
  }
}

void gui_control_Action::release(jboolean fireButton) {
  mouseDown = false;
  if (repeat) stopRepeat();
  highlighted = false;
  updateLook(LOOK_HIGHLIGHTED);
  if (repeat) fire();
  releaseMouse();
  if (!repeat && fireButton) fire();
}

// While held, leaving the control lets it go and coming back presses again.
void gui_control_Action::dragTo(jint x, jint y) {
  jboolean inside = contains(x, y);
  if (inside == highlighted) return;
  highlighted = inside;
  updateLook(LOOK_HIGHLIGHTED);
  if (inside) {
    if (repeat) {
      startRepeat(interval);
      fire();
    }
  } else if (repeat) {
    stopRepeat();
    fire();
  }
}

void gui_control_Action::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  switch (eventId) {
    case MOUSE_ENTERED:
      gui_Gadget::mouseEvent(eventId, modifiers, x, y);
      break;
    case MOUSE_EXITED:
      gui_Gadget::mouseEvent(eventId, modifiers, x, y);
      if (highlighted) release(false);
      break;
    case gui_GadgetContainer::MOUSE_PRESSED:
      if ((modifiers & BUTTON1) != 0 && !highlighted) press();
      break;
    case gui_GadgetContainer::MOUSE_RELEASED:
      if (highlighted)
        release(true);
      else
        mouseDown = false;
      break;
    case gui_GadgetContainer::MOUSE_DRAGGED:
      if (mouseDown && dragRepress) dragTo(x, y);
      break;
    default:
      break;
  }
}

void gui_control_Action::keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) {
  if (keyCode != KEY_CODE_HOTKEY) {
    gui_control_Static::keyEvent(eventId, modifiers, keyCode, keyChar);
    return;
  }
  if (eventId == 401 && !highlighted) {
    if (repeat)
      holdDown();
    else
      fire();
  } else if (eventId == 402 && highlighted && repeat) {
    release(true);
  }
}

void gui_control_Action::setEnabled(jboolean on) {
  if (!on && highlighted) {
    if (repeat) stopRepeat();
    highlighted = false;
    mouseDown = false;
    updateLook(LOOK_HIGHLIGHTED);
    if (repeat) fire();
  }
  gui_control_Static::setEnabled(on);
}

void gui_control_Action::command(jint code, jint value, java_lang_Object* obj) {
  gui_control_Static::command(code, value, obj);
  if (code == CMD_SET_STATE) releaseMouse();
}
