/*
 * Builds a working gadget component on top of text held in a map and turns what happens inside it
 * into lines a test can compare. makeLoadedComponent installs the shell, builds the component and
 * loads it; the component reads its layout from `entries`, so a test fills that map first. From
 * then on the probes, the dialog, the component and the overlay target append to `seen`, while
 * errors handed to the shell go to `reports`. These variables are shared and outlive any one
 * component, so a test clears what it does not want to inherit.
 */
#include "tests/gui/GadgetTestSupport.h"

#include "gui/GC.h"
#include "gui/GadgetPanel.h"
#include "gui/GadgetParameters.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "gui/VariableParameters.h"
#include "platform/Resource.h"

J_DEFINE_CLASS(test_GuiApp, rt_loader_LoaderApp, nullptr)
J_DEFINE_CLASS(test_LayoutResources, rt_Resources, nullptr)
J_DEFINE_CLASS(test_ErrorClockEnvironment, gui_GadgetEnvironment, nullptr)
J_DEFINE_CLASS(test_Component, gui_GadgetComponent, nullptr)
J_DEFINE_CLASS(test_Probe, gui_Gadget, nullptr)
J_DEFINE_CLASS(test_RecordingDialog, gui_GadgetDialog, nullptr)
J_DEFINE_CLASS(test_Target, gui_OverlayTarget, nullptr)

namespace gadget_test {

std::vector<std::string> seen;
std::vector<std::string> reports;
std::map<std::string, std::string> entries;
jlong errorClockOffset = 0;
// Nothing in this code sets it back, so a mode chosen by a test holds for later ticks until it is
// assigned again.
TickDoes targetTick = TickDoes::Count;

// A null string becomes "-", which keeps the log lines readable and avoids calling through a null
// pointer.
std::string ansi(java_lang_String* s) { return s == nullptr ? "-" : std::string(s->toAnsi()); }

java_lang_String* js(const std::string& s) { return jStringFromAnsi(s.c_str(), jint(s.size())); }

// Only the two logs are emptied. The archive entries, the clock offset and the target's tick mode
// stay as they were.
void clearLogs() {
  seen.clear();
  reports.clear();
}

// A plain prefix match: "a" also picks up lines from a gadget called "ab", so end the prefix with
// a space to pick out one name.
std::vector<std::string> seenBy(const std::string& prefix) {
  std::vector<std::string> kept;
  for (const std::string& line : seen)
    if (line.compare(0, prefix.size(), prefix) == 0) kept.push_back(line);
  return kept;
}

namespace {

// Three numbers are written each time, with 0 for those an event does not have, so the lines keep
// the same shape.
void log(const std::string& who, const std::string& what, jint a, jint b, jint c) {
  seen.push_back(who + " " + what + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
}

}  // namespace

}  // namespace gadget_test

using namespace gadget_test;

// ---- shell and archive ----------------------------------------------------------

java_lang_Object* test_GuiApp::createObject(java_lang_Object* owner, java_lang_String* className) {
  if (ansi(className) != "TestTarget") return nullptr;
  // The owner is cast without a check, so this class name may be asked for only on behalf of an
  // overlay.
  return jnew<test_Target>(static_cast<gui_Overlay*>(owner));
}

// The error is noted and goes no further, which lets a test provoke one and inspect it afterwards.
void test_GuiApp::reportError(java_lang_Throwable* error, java_lang_String* context) {
  reports.push_back(ansi(context) + "|" + (error == nullptr ? "-" : ansi(error->getMessage())));
}

// The text is copied into a new array on each call, so changing `entries` later affects only
// resources fetched after that.
rt_Resource* test_LayoutResources::getResource(java_lang_String* name) {
  auto found = entries.find(ansi(name));
  if (found == entries.end()) return nullptr;
  const std::string& text = found->second;
  jbyteArray* bytes = jNewArray<jbyte>(jint(text.size()));
  for (size_t i = 0; i < text.size(); i++) bytes->data[i] = jbyte(text[i]);
  return jnew<rt_Resource>(name, bytes, 0, bytes->length);
}

// ---- component ----------------------------------------------------------------------

test_Component::test_Component(rt_loader_LoaderPeer* peer, rt_Resources* resources)
    : gui_GadgetComponent(peer, resources) {
  // The types must be registered before load(), when the layout's class names are looked up.
  registerGadgetType(TYPE_PROBE, "probe"_j);
  registerGadgetType(TYPE_RECORDING_DIALOG, "RDialog"_j);
  // No gadget exists yet, so the environment can still be exchanged for one
  // whose error clock the test moves.
  environment = jnew<test_ErrorClockEnvironment>(this, resources, environment->parameters);
  environment->loadParameters();
}

// Types not known here go on to the base class. Gadgets receive the exchanged environment, because
// the field is read at the time of the call.
gui_Gadget* test_Component::createCustomGadget(jint type, jint id, java_lang_String* name) {
  if (type == TYPE_PROBE) return jnew<test_Probe>(environment, id, name);
  if (type == TYPE_RECORDING_DIALOG) return jnew<test_RecordingDialog>(environment, id, name);
  return gui_GadgetComponent::createCustomGadget(type, id, name);
}

// Only logged, so a test can request full screen without a real mode change.
void test_Component::setFullScreen(jint mode) { log("component", "fullscreen", mode, 0, 0); }

test_Component* makeLoadedComponent() {
  auto* app = jnew<test_GuiApp>();
  // The application pointer is global and stays set after the return, so the next caller replaces
  // it.
  rt_loader_LoaderApp::application = app;
  auto* component = jnew<test_Component>(app, jnew<test_LayoutResources>());
  component->load();
  return component;
}

// ---- probes ---------------------------------------------------------------------------

void test_Probe::configure(gui_GadgetParameters* params) {
  gui_Gadget::configure(params);
  notifies = params->getBoolean("notify"_j, false);
  throws = params->getBoolean("throws"_j, false);
  if (params->getBoolean("focusable"_j, false)) gui_GadgetPanel::registerFocusable(this);
}

void test_Probe::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  // Logged before the base class acts, so this line precedes whatever the event sets off.
  log(ansi(name), "mouse" + std::to_string(eventId), modifiers, x, y);
  gui_Gadget::mouseEvent(eventId, modifiers, x, y);
  if (eventId == 502 && notifies) notifyParent(0, nullptr);
}

void test_Probe::keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) {
  log(ansi(name), "key" + std::to_string(eventId), modifiers, keyCode, keyChar);
  // The key is already in the log when this throws, so a test can tell that the event arrived. The
  // base class never sees it.
  if (throws && eventId == 401 && keyCode == 'E') jThrow(jnew<java_lang_RuntimeException>("probe failed"_j));
  if (eventId == 401 && keyCode == 9) {
    gui_GadgetPanel::focusNext(this, (modifiers & 1) != 0);
    // Tab is used up here: the focus has moved and the base class does not get the key.
    return;
  }
  gui_Gadget::keyEvent(eventId, modifiers, keyCode, keyChar);
}

void test_Probe::focusEvent(jint eventId) {
  log(ansi(name), "focus" + std::to_string(eventId), 0, 0, 0);
  gui_Gadget::focusEvent(eventId);
}

void test_RecordingDialog::command(jint code, jint value, java_lang_Object* obj) {
  log(ansi(name), "command", code, value, 0);
  gui_GadgetDialog::command(code, value, obj);
}

// ---- overlay target ------------------------------------------------------------------

void test_Target::load() { log("target", "load", 0, 0, 0); }
void test_Target::start() { log("target", "start", 0, 0, 0); }
void test_Target::reset() { log("target", "reset", 0, 0, 0); }
void test_Target::stop() { log("target", "stop", 0, 0, 0); }
void test_Target::tick(jboolean) {
  // Counted first, so a tick that throws or closes the holder is included.
  ticks++;
  if (targetTick == TickDoes::Throw) jThrow(jnew<java_lang_RuntimeException>("tick failed"_j));
  if (targetTick == TickDoes::CloseHolder) {
    // Closes the holder from inside its own tick. The running flag is read straight afterwards to
    // record whether the close took effect at once or was still outstanding.
    host->holder->close();
    log("target", running() ? "still running" : "closed in tick", 0, 0, 0);
  }
}

bool test_Target::running() { return host->holder->primaryOverlay->running; }
void test_Target::action(jint code, jint value) { log("target", "action", code, value, 0); }

jboolean test_Target::keyEvent(jint id, jint, jint keyCode, jint) {
  log("target", "key" + std::to_string(id), keyCode, 0, 0);
  return false;
}

void test_Target::mouseEvent(jint id, jint, jint x, jint y, jint) {
  // The third number is servedId and not the time, which is left out because it would differ
  // between runs.
  log("target", "mouse" + std::to_string(id), x, y, servedId);
}

void test_Target::paint(gui_GC* gc, jint x1, jint y1, jint x2, jint y2) {
  gc->colour = colour;
  // The area arrives as two corners but fillRect takes a size, so x1 = 10 and x2 = 30 give a width
  // of 20.
  gc->fillRect(x1, y1, x2 - x1, y2 - y1);
}
