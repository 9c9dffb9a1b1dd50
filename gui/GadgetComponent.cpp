/*
 * Turns class names into gadgets and drives the resulting tree with input and time. A class name
 * becomes a type number through classTable, and createGadget turns the number into an object. The
 * shell has to call load before start and run, since load makes the root whose top dialog start
 * opens and which run paints and ticks. The loop plans its ticks by nextTick; stopFlag ends it,
 * and resyncFlag makes it take the present time as its new schedule. Errors from painting, window
 * messages and timers are logged and the loop goes on.
 */
#include "gui/GadgetComponent.h"

#include <gc/gc.h>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <time.h>

#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetDialog.h"
#include "gui/GadgetEnvironment.h"
#include "gui/GadgetParameters.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "gui/control/Action.h"
#include "gui/control/Counter.h"
#include "gui/control/Dragger.h"
#include "gui/control/Frame.h"
#include "gui/control/Input.h"
#include "gui/control/List.h"
#include "gui/control/ListBox.h"
#include "gui/control/ListElement.h"
#include "gui/control/MultiLine.h"
#include "gui/control/MultiState.h"
#include "gui/control/Password.h"
#include "gui/control/Progressbar.h"
#include "gui/control/Radio.h"
#include "gui/control/Scrollbar.h"
#include "gui/control/Slider.h"
#include "gui/control/Static.h"
#include "gui/control/ToolTip.h"
#include "gui/control/URLButton.h"
#include "lib/java/lang/System.h"
#include "gui/TimerThread.h"
#include "gui/VariableParameters.h"
#include "lib/java/lang/Integer.h"
#include "lib/util/IntHashtable.h"
#include "lib/util/Tools.h"
#include "platform/loader/LoaderApp.h"
#include "platform/loader/LoaderApp_1.h"
#include "platform/loader/Screen.h"

J_DEFINE_CLASS(gui_GadgetComponent, rt_loader_Loadable, nullptr)

gui_GadgetComponent::gui_GadgetComponent(rt_loader_LoaderPeer* peer, rt_Resources* resources) : peer(peer) {
  app = static_cast<rt_loader_LoaderApp*>(jObjectOf(peer));
  classTable = jnew<util_IntHashtable>(101, 0.75f);
  registerToolkitTypes();
  environment = jnew<gui_GadgetEnvironment>(this, resources, jnew<gui_VariableParameters>(peer->getParameters()));
  environment->loadParameters();
}

// ---- gadget types ------------------------------------------------------------------

void gui_GadgetComponent::registerToolkitTypes() {
  // The position in this array is the type number, so the order must match the TYPE_ constants:
  // LISTBOX stands at 13, which is TYPE_LISTBOX. The null at 10 keeps the later names in place.
  // The loop below reads up to lastToolkitType, so that constant and the array have to grow
  // together.
  static const char* const names[] = {"STATIC",   "PANEL",    "DIALOG",    "OVERLAY", "ACTION",    "BUTTON",
                                      "CANVAS",   "CONTROL",  "FRAME",     "INPUT",   nullptr,     "LABEL",
                                      "LIST",     "LISTBOX",  "LISTELEM",  "MLINE",   "MSTATE",    "PASSWORD",
                                      "PROGBAR",  "RADIO",    "RADIOGRP",  "SCROLLBAR", "SLIDER",  "TIP",
                                      "URLBUTTON", "COUNTER", "OPANEL",    "DRAGGER"};
  for (jint type = 0; type <= lastToolkitType; type++) {
    const char* n = names[type];
    if (n != nullptr) registerGadgetType(type, jStringFromAnsi(n, jint(__builtin_strlen(n))));
  }
}

// Trimming and upper-casing come before hashing, so " list " and "LIST" give the same key. The
// table is keyed by the hash alone, so a new class name must not hash like one already registered.
jint gui_GadgetComponent::nameHashOf(java_lang_String* className) {
  return util_Tools::nameHash(className->trim()->toUpperCase());
}

void gui_GadgetComponent::registerGadgetType(jint type, java_lang_String* className) {
  classTable->put(nameHashOf(className), jnew<java_lang_Integer>(type));
}

jint gui_GadgetComponent::gadgetTypeOf(java_lang_String* className) {
  auto* type = static_cast<java_lang_Integer*>(classTable->get(nameHashOf(className)));
  return type == nullptr ? -1 : type->intValue();
}

// Type 27 is still built by the toolkit, 28 goes to createCustomGadget. A negative number takes
// the toolkit path too and ends in its default case, which throws.
gui_Gadget* gui_GadgetComponent::createGadget(jint type, jint id, java_lang_String* name) {
  if (type > lastToolkitType) return createCustomGadget(type, id, name);
  return createToolkitGadget(type, id, name);
}

gui_Gadget* gui_GadgetComponent::createToolkitGadget(jint type, jint id, java_lang_String* name) {
  switch (type) {
    case TYPE_PANEL:
      return jnew<gui_GadgetPanel>(environment, id, name);
    case TYPE_DIALOG:
      return jnew<gui_GadgetDialog>(environment, id, name);
    case TYPE_OVERLAY:
      return jnew<gui_Overlay>(environment, id, name);
    case TYPE_OVERLAY_HOLDER:
      return jnew<gui_OverlayHolder>(environment, id, name);
    case TYPE_STATIC:
      return jnew<gui_control_Static>(environment, id, name);
    case TYPE_ACTION:
      return jnew<gui_control_Action>(environment, id, name);
    case TYPE_BUTTON:
      return jnew<gui_control_Button>(environment, id, name);
    case TYPE_CANVAS:
      return jnew<gui_control_Canvas>(environment, id, name);
    case TYPE_CONTROL:
      return jnew<gui_control_Control>(environment, id, name);
    case TYPE_FRAME:
      return jnew<gui_control_Frame>(environment, id, name);
    case TYPE_LABEL:
    case TYPE_LABEL - 1:  // unnamed; an old name of the label
      return jnew<gui_control_Label>(environment, id, name);
    case TYPE_MSTATE:
      return jnew<gui_control_MultiState>(environment, id, name);
    case TYPE_RADIO:
      return jnew<gui_control_Radio>(environment, id, name);
    case TYPE_RADIOGRP:
      return jnew<gui_control_RadioGroup>(environment, id, name);
    case TYPE_URLBUTTON:
      return jnew<gui_control_URLButton>(environment, id, name);
    case TYPE_COUNTER:
      return jnew<gui_control_Counter>(environment, id, name);
    case TYPE_PROGBAR:
      return jnew<gui_control_Progressbar>(environment, id, name);
    case TYPE_SCROLLBAR:
      return jnew<gui_control_Scrollbar>(environment, id, name);
    case TYPE_SLIDER:
      return jnew<gui_control_Slider>(environment, id, name);
    case TYPE_INPUT:
      return jnew<gui_control_Input>(environment, id, name);
    case TYPE_PASSWORD:
      return jnew<gui_control_Password>(environment, id, name);
    case TYPE_LIST:
      return jnew<gui_control_List>(environment, id, name);
    case TYPE_LISTBOX:
      return jnew<gui_control_ListBox>(environment, id, name);
    case TYPE_LISTELEM:
      return jnew<gui_control_ListElement>(environment, id, name);
    case TYPE_MLINE:
      return jnew<gui_control_MultiLine>(environment, id, name);
    case TYPE_TIP:
      return jnew<gui_control_ToolTip>(environment, id, name);
    case TYPE_DRAGGER:
      return jnew<gui_control_Dragger>(environment, id, name);
    default:
      jThrow(jnew<java_lang_NullPointerException>(name));
  }
}

// The base component builds nothing above the toolkit's types, so a component that registers more
// of them has to override this.
gui_Gadget* gui_GadgetComponent::createCustomGadget(jint, jint, java_lang_String* name) {
  jThrow(jnew<java_lang_NullPointerException>(name));
}

gui_GadgetContainerRoot* gui_GadgetComponent::createRoot(java_lang_String* rootName) {
  return jnew<gui_GadgetContainerRoot>(environment, 0, rootName);
}

// TARNWICK_LAYOUT names another root section (the developers' control
// gallery, "gallery").
java_lang_String* gui_GadgetComponent::rootSectionName() {
  const char* chosen = std::getenv("TARNWICK_LAYOUT");
  if (chosen != nullptr && chosen[0] != 0) return jStringFromAnsi(chosen, jint(std::strlen(chosen)));
  return jnew<java_lang_StringBuffer>()->append(static_cast<java_lang_Object*>(app)->getClass()->getName())->append("gui")->toString();
}

// ---- the shell's slots -------------------------------------------------------------------

jboolean gui_GadgetComponent::load() {
  root = createRoot(rootSectionName());
  auto* params = jnew<gui_GadgetParameters>(environment->parameters);
  params->enterSection(root->name);
  // configure reads from the section entered just above and builds the tree below the root, so the
  // section has to be entered first.
  root->configure(params);
  GC_gcollect();
  root->setVisible(true);
  // The root has no parent to repaint it: its whole picture is due now.
  root->invalidate(root->x1, root->y1, root->x2, root->y2, 0);
  return true;
}

void gui_GadgetComponent::start() {
  openTopDialog();
  stopFlag = false;
}

// The top dialog has no owner to answer it; a layout whose top gadget is
// not a dialog at all is reported, and a plain panel is shown as it is.
void gui_GadgetComponent::openTopDialog() {
  if (root == nullptr || root->childCount() == 0) return;
  gui_Gadget* top = root->childAtIndex(0);
  if (jInstanceOf(top, &gui_GadgetDialog::classRecord)) {
    static_cast<gui_GadgetDialog*>(top)->open(nullptr, true);
    return;
  }
  auto* text = jnew<java_lang_StringBuffer>()->append("the top gadget is not a dialog: ")->append(top->name);
  environment->logError(jnew<java_lang_IllegalArgumentException>(text->toString()), "start"_j);
  if (jInstanceOf(top, &gui_GadgetPanel::classRecord)) static_cast<gui_GadgetPanel*>(top)->show();
}

// Window events (200 to 221) are handled even before load has made the root; the others are
// dropped until then. An error thrown by a handler is logged and 0 returned, so it does not reach
// the caller.
jint gui_GadgetComponent::handleEvent(jint id, jint modifiers, jint arg, jint when) {
  lastEventTime = when;
  try {
    if (id >= 200 && id <= 221) return handleWindowEvent(id);
    if (root == nullptr) return 0;
    // arg packs two 16-bit halves. For keys both are unsigned, the key code above and the
    // character below, hence the shift on uint32_t. For the mouse both are signed, x below and y
    // above, so positions left of or above the origin survive: 0xFFFB000A gives x = 10 and y = -5.
    if (id >= 400 && id <= 402)
      root->keyEvent(id, modifiers, jint(uint32_t(arg) >> 16), arg & 0xFFFF);
    else if (id >= 500 && id <= 507)
      root->mouseEvent(id, modifiers, jshort(arg), arg >> 16);
    else if (id == 1004 || id == 1005)
      root->focusEvent(id);
  } catch (java_lang_Throwable* error) {
    environment->logError(error, "event"_j);
  }
  return 0;
}

void gui_GadgetComponent::paint(OsFrame* device, jint x1, jint y1, jint x2, jint y2) {
  if (root != nullptr) root->paintToDevice(device, x1, y1, x2, y2);
}

jint gui_GadgetComponent::handleWindowEvent(jint id) {
  if (id == rt_loader_LoaderApp_1::WINDOW_CLOSING) app->exit(0);
  return 0;
}

void gui_GadgetComponent::setFullScreen(jint mode) {
  jboolean full = mode > 0;
  // A negative mode toggles. Without a screen object the display counts as not full, so the toggle
  // then turns full screen on.
  if (mode < 0) full = app->screen == nullptr || !app->screen->fullScreen;
  rt_loader_LoaderApp::handleWindowEvent(full ? rt_loader_LoaderApp_1::FULL_SCREEN_ON
                                              : rt_loader_LoaderApp_1::FULL_SCREEN_OFF,
                                         0);
}

// Takes the first overlay in the root's chain that has a target and, with runningOnly, is running.
// Null when none fits or there is no root.
gui_OverlayTarget* gui_GadgetComponent::findTarget(jboolean runningOnly) {
  if (root == nullptr) return nullptr;
  for (gui_Overlay* o = root->overlays; o != nullptr; o = o->nextOverlay)
    if (o->target != nullptr && (!runningOnly || o->running)) return o->target;
  return nullptr;
}

// ---- the frame loop ------------------------------------------------------------------------

jint gui_GadgetComponent::frameClock() { return rt_loader_LoaderApp::currentTimeMillis(); }

void gui_GadgetComponent::sleepFor(jint ms) {
  if (java_lang_System::clockIsStepped()) {
    java_lang_System::advanceSteppedClock(ms);
    return;
  }
  if (ms <= 0) {
    sched_yield();
    return;
  }
  // 1500 ms becomes 1 s and 500000000 ns. When a signal cuts the sleep short the rest is not made
  // up; the next frame comes early, but the schedule holds because runTicks counts on from
  // nextTick.
  timespec pause = {ms / 1000, (ms % 1000) * 1000L * 1000L};
  nanosleep(&pause, nullptr);
}

void gui_GadgetComponent::step() {
  // Cleared before the events and timers run, so that afterwards the flag tells of changes made
  // since this step began.
  if (root != nullptr) root->dialogChanged = false;
  rt_loader_LoaderApp::pumpEvents();
  environment->timers->runDue();
}

void gui_GadgetComponent::paintFrame() {
  try {
    root->paintDue();
  } catch (java_lang_Throwable* error) {
    // While the loop is stopping or the peer is inactive, a paint error is dropped without a log
    // entry.
    if (!stopFlag && peer->isActive()) environment->logError(error, "paint"_j);
  }
}

// How long to wait before the frame at now; a drift beyond the window
// restarts the clock instead of being caught up.
jint gui_GadgetComponent::waitTime(jint now) {
  // With nextTick at 1000, a now of 985 gives a wait of 15 and a now of 1015 gives 0. At 1200 the
  // drift is exactly driftWindow, and runTicks still catches up with ten ticks; at 1300 nextTick
  // becomes 1300 and the missed ticks are dropped.
  jint d = gui_TimerThread::timeDifference(nextTick, now);
  if (d > driftWindow || d < -driftWindow) {
    nextTick = now;
    return 0;
  }
  return d > 0 ? d : 0;
}

jboolean gui_GadgetComponent::frame(jint now) {
  // An iconified window is not painted, but its events, timers and ticks go on.
  if (!rt_loader_LoaderApp_1::iconified) paintFrame();
  try {
    step();
  } catch (java_lang_Throwable* error) {
    environment->logError(error, "poll"_j);
  }
  // Events or timers run by step may have set stopFlag; no tick follows then.
  if (!stopFlag) runTicks(now);
  return !stopFlag;
}

// One tick when the loop keeps pace; one per elapsed step when it is
// behind, every one but the last with catchUp set.
void gui_GadgetComponent::runTicks(jint now) {
  jboolean catchUp;
  do {
    nextTick = gui_TimerThread::timeAdd(nextTick, frameStep);
    // With now at 1000 and nextTick at 940, ticks run for 960, 980 and 1000, the first two with
    // catchUp set. A pending resyncFlag allows a single tick, since run restarts the schedule on
    // its next pass anyway.
    catchUp = !resyncFlag && gui_TimerThread::timeDifference(now, nextTick) >= frameStep;
    root->tick(catchUp);
  } while (catchUp && !stopFlag);
}

void gui_GadgetComponent::run() {
  // Makes the first pass start the schedule at the present time, without a sleep.
  resyncFlag = true;
  try {
    while (!stopFlag) {
      // Read before the sleep, so the time slept does not count as lateness: with nextTick at 1020
      // and now at 1005 the loop sleeps 15 ms and then runs one tick.
      jint now = frameClock();
      if (resyncFlag) {
        resyncFlag = false;
        nextTick = now;
      } else {
        try {
          sleepFor(waitTime(now));
        } catch (java_lang_Throwable*) {
          // A disturbed sleep only shortens the wait.
        }
        if (stopFlag) return;
      }
      frame(now);
    }
  } catch (java_lang_Throwable* error) {
    // frame does not catch what a tick throws. Such an error arrives here, outside the while, so
    // it ends the loop once logged.
    environment->logError(error, nullptr);
  }
}
