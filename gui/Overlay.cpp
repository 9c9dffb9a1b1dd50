#include "gui/Overlay.h"

#include <gc/gc.h>

#include <algorithm>

#include "gui/GC.h"
#include "gui/GadgetComponent.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetEnvironment.h"
#include "gui/GadgetParameters.h"
#include "gui/OverlayHolder.h"
#include "gui/OverlayTarget.h"
#include "gui/VariableParameters.h"
#include "platform/loader/LoaderApp.h"

J_DEFINE_CLASS(gui_Overlay, gui_ControllableGadgetContainer, nullptr)

gui_Overlay::gui_Overlay(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_ControllableGadgetContainer(environment, id, name) {
  look = defaultLook();
}

gui_Overlay* gui_Overlay::serving() {
  if (target != nullptr || holder == nullptr || holder->primaryOverlay == nullptr) return this;
  return holder->primaryOverlay;
}

jboolean gui_Overlay::targetRuns() {
  gui_Overlay* s = serving();
  return s->target != nullptr && s->running;
}

// ---- configuration ---------------------------------------------------------------

void gui_Overlay::configure(gui_GadgetParameters* params) {
  gui_GadgetPanel* panel = parent != nullptr ? parent->findPanel() : nullptr;
  if (panel == nullptr || !jInstanceOf(panel, &gui_OverlayHolder::classRecord)) {
    auto* text = jnew<java_lang_StringBuffer>()->append("overlay outside an overlay holder: ")->append(name);
    jThrow(jnew<java_lang_IllegalArgumentException>(text->toString()));
  }
  holder = static_cast<gui_OverlayHolder*>(panel);
  gui_Overlay* primary = holder->primaryOverlay;
  if (primary == nullptr || primary->target == nullptr) holder->primaryOverlay = this;
  gui_ControllableGadgetContainer::configure(params);
  if (target != nullptr) targetGC = jnew<gui_GC>(1, 1);
}

void gui_Overlay::createChildren(gui_GadgetParameters* params) {
  environment->root->addOverlay(this);
  createTarget(params);
  auto* section = jnew<gui_GadgetParameters>(environment->parameters);
  java_lang_String* sectionName = params->get("target"_j);
  if (sectionName == nullptr || sectionName->count == 0) sectionName = name;
  section->enterSection(sectionName);
  createChildrenFrom(section, section->get("ctls"_j));
  holder->createChildrenFrom(section, section->get("xctls"_j));
  section->leaveSection();
}

// The application makes the target from the class name the layout gives.
void gui_Overlay::createTarget(gui_GadgetParameters* params) {
  java_lang_String* className = gui_GadgetParameters::resolveReference(params, "target.class"_j);
  if (className == nullptr) return;
  className = className->trim();
  if (className->count == 0) return;
  java_lang_Object* made = environment->component->app->createObject(this, className);
  if (made == nullptr) return;
  if (!jInstanceOf(made, &gui_OverlayTarget::classRecord))
    jThrow(jnew<java_lang_ClassCastException>(made->getClass()->getName()));
  target = static_cast<gui_OverlayTarget*>(made);
}

// ---- gadget slots --------------------------------------------------------------------

jboolean gui_Overlay::contains(jint x, jint y) {
  if (shape == nullptr && !inner->contains(x, y)) return false;
  return gui_ControllableGadgetContainer::contains(x, y);
}

void gui_Overlay::reset() {
  if (target == nullptr) setEnabled(false);
}

gui_Gadget* gui_Overlay::findChildById(jint childId) {
  if (childId == -1) return parent;
  gui_Gadget* own = gui_ControllableGadgetContainer::findChildById(childId);
  if (own != nullptr || holder == nullptr) return own;
  return holder->findChildById(childId);
}

void gui_Overlay::command(jint code, jint value, java_lang_Object* obj) {
  if (code >= 1 && code <= 65535) {
    if (targetRuns()) serving()->target->action(code, value);
    return;
  }
  gui_ControllableGadgetContainer::command(code, value, obj);
}

void gui_Overlay::keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) {
  if (focusedChild == nullptr) {
    jboolean runs = target != nullptr && running;
    if (keyCode == KEY_CODE_HOTKEY) {
      if (keyChar != DEFAULT_HOTKEY_VALUE && runs) target->action(keyChar, eventId == 401 ? 1 : 0);
      return;
    }
    if (runs && target->keyEvent(eventId, modifiers, keyCode, keyChar)) return;
  }
  gui_ControllableGadgetContainer::keyEvent(eventId, modifiers, keyCode, keyChar);
}

void gui_Overlay::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  gui_ControllableGadgetContainer::mouseEvent(eventId, modifiers, x, y);
  if (hoverChild != nullptr || !targetRuns()) return;
  gui_OverlayTarget* t = serving()->target;
  t->servedId = id;
  t->mouseEvent(eventId, modifiers, x - inner->x1, y - inner->y1, environment->component->lastEventTime);
}

// The target first, then the overlay's look and children on top, each once.
void gui_Overlay::paintArea(gui_GC* gc, jint ax1, jint ay1, jint ax2, jint ay2) {
  paintTarget(gc, ax1, ay1, ax2, ay2);
  gui_ControllableGadgetContainer::paintArea(gc, ax1, ay1, ax2, ay2);
}

void gui_Overlay::paintTarget(gui_GC* gc, jint ax1, jint ay1, jint ax2, jint ay2) {
  ax1 = std::max(ax1, inner->x1);
  ay1 = std::max(ay1, inner->y1);
  ax2 = std::min(ax2, inner->x2);
  ay2 = std::min(ay2, inner->y2);
  if (ax1 >= ax2 || ay1 >= ay2) return;
  gui_Overlay* primary = holder != nullptr && holder->primaryOverlay != nullptr ? holder->primaryOverlay : this;
  if (primary->target == nullptr || !primary->running) {
    gc->colour = jint(0xFF000000u);
    gc->fillRect(ax1, ay1, ax2 - ax1, ay2 - ay1);
    return;
  }
  gui_OverlayTarget* t = primary->target;
  t->servedId = id;
  primary->targetGC->aimInside(gc, ax1, ay1, ax2, ay2, inner->x1, inner->y1);
  t->paint(primary->targetGC, ax1 - inner->x1, ay1 - inner->y1, ax2 - inner->x1, ay2 - inner->y1);
}

// ---- the target's life -------------------------------------------------------------------

void gui_Overlay::loadTarget() {
  GC_gcollect();
  running = false;
  if (target == nullptr) {
    enabled = false;
  } else {
    enabled = true;
    try {
      target->load();
    } catch (java_lang_Throwable* error) {
      running = false;
      target = nullptr;
      error->throwSelf();
    }
  }
  GC_gcollect();
}

void gui_Overlay::startTarget() {
  if (target == nullptr) return;
  running = true;
  try {
    GC_gcollect();
    target->start();
    resetChildren();
    holder->resetChildren();
    target->reset();
    environment->component->resyncFlag = true;
  } catch (java_lang_Throwable* error) {
    running = false;
    error->throwSelf();
  }
}

// A holder closed during the tick stops its target only once the tick has
// returned.
void gui_Overlay::tickTarget(jboolean catchUp) {
  if (!running) return;
  ticking = true;
  try {
    target->tick(catchUp);
  } catch (java_lang_Throwable* error) {
    ticking = false;
    running = false;
    logError("tick"_j, error);
    stopTarget();
    return;
  }
  ticking = false;
  if (!running) stopTarget();
}

void gui_Overlay::stopTarget() {
  if (target == nullptr) return;
  try {
    target->stop();
  } catch (java_lang_Throwable* error) {
    logError("onStop"_j, error);
  }
  GC_gcollect();
}
