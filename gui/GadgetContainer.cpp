/*
 * Holds child gadgets and passes movement, mouse, keys, focus, resets and painting on to them.
 * configure also creates the children named in the layout, and since a child container does the
 * same, one call builds a whole tree. Children are kept in painting order in children and, for
 * lookup, by id in childrenById. Mouse events go to hoverChild, which updateHover chooses and a
 * press pins through captured; keys go to focusedChild while it has the focus. The last part keeps
 * a caller's list of dirty rectangles free of overlaps.
 */
#include "gui/GadgetContainer.h"

#include <algorithm>

#include "gui/look/CompositeLook.h"
#include "gui/GC.h"
#include "gui/GadgetComponent.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetEnvironment.h"
#include "gui/GadgetParameters.h"
#include "gui/InitStringList.h"
#include "lib/util/AsynVector.h"
#include "lib/util/IntHashtable.h"
#include "lib/util/StringParser.h"

J_DEFINE_CLASS(gui_GadgetContainer, gui_Gadget, nullptr)

gui_GadgetContainer::gui_GadgetContainer(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_Gadget(environment, id, name) {
  children = jnew<util_AsynVector>(10, 0);
}

jint gui_GadgetContainer::childCount() { return children->elementCount; }

gui_Gadget* gui_GadgetContainer::childAtIndex(jint index) {
  return static_cast<gui_Gadget*>(children->elementAt(index));
}

// ---- geometry ---------------------------------------------------------------

void gui_GadgetContainer::moveBy(jint dx, jint dy) {
  if (dx == 0 && dy == 0) return;
  gui_Gadget::moveBy(dx, dy);
  for (jint i = 0; i < childCount(); i++) childAtIndex(i)->moveBy(dx, dy);
}

void gui_GadgetContainer::moveChildren(jint dx, jint dy) {
  for (jint i = childCount() - 1; i >= 0; i--) childAtIndex(i)->moveBy(dx, dy);
}

// Searches from the last child to the first, the reverse of the order in paintChildren, so where
// children overlap the one painted on top is hit. Inactive children are returned too; updateHover
// sorts them out.
gui_Gadget* gui_GadgetContainer::childAt(jint x, jint y) {
  for (jint i = childCount() - 1; i >= 0; i--) {
    gui_Gadget* child = childAtIndex(i);
    if (child->visible && child->contains(x, y)) return child;
  }
  return nullptr;
}

gui_Gadget* gui_GadgetContainer::childUnderMouse() { return childAt(mouseX, mouseY); }

// ---- children and ids -------------------------------------------------------

void gui_GadgetContainer::addChild(gui_Gadget* child, gui_GadgetParameters* params) {
  // The shift to inner's corner and the adding come before configure, so that configure finds the
  // child in place and with its parent set. params must already stand in the child's section.
  child->moveBy(inner->x1, inner->y1);
  add(child);
  child->configure(params);
}

void gui_GadgetContainer::add(gui_Gadget* child) {
  children->addElement(child);
  child->parent = this;
  // A child with an id outside this range is still painted and gets the mouse, but findChildById
  // and resetChildren do not reach it.
  if (child->id > 0 && child->id < 65536) registerId(child);
}

void gui_GadgetContainer::registerId(gui_Gadget* child) {
  if (childrenById == nullptr) childrenById = jnew<util_AsynVector>(20, 0);
  // The binary search in findChildById depends on this order, so an id must not change once its
  // gadget is added.
  childrenById->insertSorted(child, 0);
}

// With ids 3, 7, 9 and 12, a search for 9 looks at 7 and then at 9. If several children share an
// id, the one the halving meets first is returned.
gui_Gadget* gui_GadgetContainer::findChildById(jint childId) {
  if (childrenById == nullptr) return nullptr;
  jint lo = 0, hi = childrenById->elementCount - 1;
  while (lo <= hi) {
    jint mid = (lo + hi) >> 1;
    auto* g = static_cast<gui_Gadget*>(childrenById->elementAt(mid));
    if (g->id == childId) return g;
    if (g->id < childId)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return nullptr;
}

void gui_GadgetContainer::commandChild(jint childId, jint code, jint value, java_lang_Object* obj) {
  gui_Gadget* child = findChildById(childId);
  if (child != nullptr) child->command(code, value, obj);
}

void gui_GadgetContainer::resetRange(jint low, jint high) {
  if (childrenById == nullptr) return;
  for (jint i = 0; i < childrenById->elementCount; i++) {
    auto* g = static_cast<gui_Gadget*>(childrenById->elementAt(i));
    if (g->id >= low && g->id <= high) g->reset();
  }
}

void gui_GadgetContainer::resetChildren() { resetRange(1, 65535); }

void gui_GadgetContainer::reset() {
  // keepState protects this container's own state only; the children with ids are reset either
  // way.
  if (!keepState) setState(0);
  resetChildren();
}

// ---- building from the layout ----------------------------------------------

gui_Look* gui_GadgetContainer::defaultLook() { return jnew<gui_look_CompositeLook>(); }

void gui_GadgetContainer::configure(gui_GadgetParameters* params) {
  // Set ahead of the base configure, so that it has a look to work on; a look chosen earlier is
  // kept.
  if (look == nullptr) look = defaultLook();
  gui_Gadget::configure(params);
  createChildren(params);
}

void gui_GadgetContainer::createChildren(gui_GadgetParameters* params) {
  createChildrenFrom(params, params->get("ctls"_j));
}

void gui_GadgetContainer::createChildrenFrom(gui_GadgetParameters* params, java_lang_String* list) {
  if (list == nullptr) return;
  auto* elements = jnew<gui_InitStringList>(params, list);
  while (elements->hasMore()) {
    java_lang_String* element = elements->next();
    if (element != nullptr) createChildFromElement(params, element);
  }
}

// "name" or "name=id"; an id beginning with '$' is hexadecimal.
void gui_GadgetContainer::createChildFromElement(gui_GadgetParameters* params, java_lang_String* element) {
  element = element->trim();
  // The search starts at 1, so a leading '=' belongs to the name: "=5" is a name with id 0.
  // "ok=12" gives id 12, and "ok=$1F" gives 31, parsed from index 1 to skip the '$'.
  jint equals = element->count > 1 ? element->indexOf('=', 1) : -1;
  jint childId = 0;
  java_lang_String* childName = element;
  if (equals >= 1) {
    childName = element->substring(0, equals)->trim();
    java_lang_String* number = element->substring(equals + 1)->trim();
    if (number->count > 0 && number->chars[0] == '$')
      childId = util_StringParser::parseHex(number, 1, number->count);
    else
      childId = util_StringParser::parseInt(number, 0, number->count);
  }
  params->enterSection(childName);
  java_lang_String* className = params->get("class"_j);
  if (className == nullptr || className->count == 0) className = "STATIC"_j;
  gui_Gadget* child = createGadget(className, childId, childName);
  addChild(child, params);
  params->leaveSection();
}

gui_Gadget* gui_GadgetContainer::createGadget(java_lang_String* className, jint childId,
                                              java_lang_String* childName) {
  gui_GadgetComponent* component = environment->component;
  jint type = component->gadgetTypeOf(className);
  if (type < 0) jThrow(jnew<java_lang_NullPointerException>(className));
  return component->createGadget(type, childId, childName);
}

// ---- mouse ------------------------------------------------------------------

void gui_GadgetContainer::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  mouseX = x;
  mouseY = y;
  switch (eventId) {
    case MOUSE_PRESSED:
      // updateHover clears captured when it enters a new child, so captured is set after it; the
      // other way round the press would not hold the mouse.
      updateHover();
      captured = true;
      break;
    case MOUSE_RELEASED:
      // The release goes to the child that had the press, even if the pointer has moved off it.
      // With captured cleared first, the updateHover afterwards is free to switch to what now lies
      // under the pointer.
      if (captured && hoverChild != nullptr) {
        captured = false;
        hoverChild->mouseEvent(MOUSE_RELEASED, modifiers, x, y);
        updateHover();
        return;
      }
      captured = false;
      break;
    case MOUSE_MOVED:
      captured = false;
      updateHover();
      break;
    case MOUSE_ENTERED:
      gui_Gadget::mouseEvent(eventId, modifiers, x, y);
      updateHover();
      return;
    case MOUSE_EXITED:
      // updateHover acts on hover, so the base class handles the event first.
      gui_Gadget::mouseEvent(eventId, modifiers, x, y);
      captured = false;
      updateHover();
      return;
    case MOUSE_DRAGGED:
      if (!captured) {
        mouseEvent(MOUSE_MOVED, 0, x, y);
        return;
      }
      break;
    default:
      break;
  }
  if (hoverChild != nullptr) hoverChild->mouseEvent(eventId, modifiers, x, y);
}

void gui_GadgetContainer::updateHover() {
  gui_Gadget* c = nullptr;
  if (hover) {
    c = childUnderMouse();
    // This comes before the activity test below, so an inactive child can still become the tooltip
    // candidate. With no child under the mouse the container itself does.
    if (c != lastUnderMouse) {
      lastUnderMouse = c;
      gui_GadgetContainerRoot* root = environment->root;
      if (root != nullptr) root->setTooltipCandidate(c != nullptr ? c : this);
    }
    if (c != nullptr && !c->isActive()) c = nullptr;
  } else {
    lastUnderMouse = nullptr;
  }
  if (c == hoverChild) return;
  if (hoverChild != nullptr) {
    // A press that began on the old child keeps the mouse there.
    if (captured && hoverChild->isActive()) return;
    hoverChildLeaves();
  }
  hoverChild = c;
  if (c != nullptr) {
    captured = false;
    c->mouseEvent(MOUSE_ENTERED, -1, mouseX, mouseY);
  }
}

// The child gets 0, 0 and not the pointer's position, so a handler must not rely on x and y here.
void gui_GadgetContainer::hoverChildLeaves() { hoverChild->mouseEvent(MOUSE_EXITED, 0, 0, 0); }

// ---- keys and focus -----------------------------------------------------------

void gui_GadgetContainer::keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) {
  // Both tests are needed, because focusedChild stays remembered while it is inactive or this
  // container is without the focus.
  if (focusedChild != nullptr && focusedChild->focused) {
    focusedChild->keyEvent(eventId, modifiers, keyCode, keyChar);
    return;
  }
  gui_GadgetContainerRoot* root = environment->root;
  if (root != nullptr) root->dispatchHotkey(eventId, modifiers, keyCode);
}

void gui_GadgetContainer::focusEvent(jint eventId) {
  gui_Gadget::focusEvent(eventId);
  syncFocus();
}

// The child is remembered even if it is inactive now; a later syncFocus can then give it the
// focus. The old child is told of its loss while focusedChild still names it. When the container
// itself lacks the focus it calls takeFocus, and its own focusEvent passes a gain on to the child
// through syncFocus.
void gui_GadgetContainer::setFocusedChild(gui_Gadget* child) {
  if (child != focusedChild) {
    if (focusedChild != nullptr && focusedChild->focused) focusedChild->focusEvent(FOCUS_LOST);
    focusedChild = child;
    if (child == nullptr || !child->isActive()) return;
    if (focused)
      child->focusEvent(FOCUS_GAINED);
    else
      takeFocus();
    return;
  }
  if (child == nullptr) return;
  if (focused) {
    if (!child->focused && child->isActive()) child->focusEvent(FOCUS_GAINED);
  } else {
    takeFocus();
  }
}

// Sends an event only when the child's focused flag differs from what it should be, so calling it
// again changes nothing.
void gui_GadgetContainer::syncFocus() {
  if (focusedChild == nullptr) return;
  if (focused) {
    jboolean active = focusedChild->isActive();
    if (!focusedChild->focused && active)
      focusedChild->focusEvent(FOCUS_GAINED);
    else if (focusedChild->focused && !active)
      focusedChild->focusEvent(FOCUS_LOST);
  } else if (focusedChild->focused) {
    focusedChild->focusEvent(FOCUS_LOST);
  }
}

// ---- painting -----------------------------------------------------------------

void gui_GadgetContainer::paintArea(gui_GC* gc, jint ax1, jint ay1, jint ax2, jint ay2) {
  paint(gc);
  paintChildren(gc, ax1, ay1, ax2, ay2, 0);
}

void gui_GadgetContainer::paintChildren(gui_GC* gc, jint ax1, jint ay1, jint ax2, jint ay2, jint from) {
  // Children are cut off at inner, not at the outer rectangle, so they do not paint over the
  // border around it.
  ax1 = std::max(ax1, inner->x1);
  ay1 = std::max(ay1, inner->y1);
  ax2 = std::min(ax2, inner->x2);
  ay2 = std::min(ay2, inner->y2);
  for (jint i = from; i < childCount(); i++) {
    gui_Gadget* child = childAtIndex(i);
    if (!child->visible) continue;
    jint cx1 = std::max(ax1, child->x1), cy1 = std::max(ay1, child->y1);
    jint cx2 = std::min(ax2, child->x2), cy2 = std::min(ay2, child->y2);
    if (cx1 >= cx2 || cy1 >= cy2) continue;
    gc->clipArea(cx1, cy1, cx2, cy2);
    child->paintArea(gc, cx1, cy1, cx2, cy2);
  }
}

// ---- dirty rectangles ---------------------------------------------------------

jint gui_GadgetContainer::addDirty(jint dx1, jint dy1, jint dx2, jint dy2, jArray<gui_Rect*>* list, jint count) {
  // A rectangle wholly outside this container comes out of the cutting with touching or crossed
  // edges, which fileDirty drops.
  return fileDirty(std::max(dx1, x1), std::max(dy1, y1), std::min(dx2, x2), std::min(dy2, y2), list, count);
}

namespace {

// Area of the smallest rectangle around both. The product is taken in 64 bits because 50000 by
// 50000 already exceeds a 32-bit jint.
int64_t unitedArea(gui_Rect* r, jint x1, jint y1, jint x2, jint y2) {
  return int64_t(std::max(r->x2, x2) - std::min(r->x1, x1)) * (std::max(r->y2, y2) - std::min(r->y1, y1));
}

// Takes entry `index` out of the list; its object is parked behind the last
// entry in use, so the list keeps all of its rectangles.
void removeEntry(jArray<gui_Rect*>* list, jint index, jint count) {
  // Entries A, B, C with index 0 become B, C, A. The caller then lowers its count to 2, and A's
  // object is filled again by a later setBounds.
  gui_Rect* parked = list->data[index];
  for (jint i = index; i + 1 < count; i++) list->data[i] = list->data[i + 1];
  list->data[count - 1] = parked;
}

enum class Overlap { None, Inside, Cut, Merge };

// How N (x1..y2) meets R; with Cut, N has been cut to the part outside R.
Overlap meet(gui_Rect* r, jint& x1, jint& y1, jint& x2, jint& y2) {
  if (!(x1 < r->x2 && y1 < r->y2 && r->x1 < x2 && r->y1 < y2)) return Overlap::None;
  bool xInside = r->x1 <= x1 && x2 <= r->x2;
  bool yInside = r->y1 <= y1 && y2 <= r->y2;
  if (xInside && yInside) return Overlap::Inside;
  // The != is true when N sticks out on exactly one side. R from 0,0 to 100,100 cuts N from 20,80
  // to 60,150 down to 20,100 to 60,150, provided the 50 rows left reach minimumCut. With equal x
  // edges the union is itself a rectangle, so merging adds no area. Sticking out on both sides
  // would leave two pieces, so that ends in Merge.
  if (xInside && ((y1 < r->y1) != (y2 > r->y2))) {
    if (x1 == r->x1 && x2 == r->x2) return Overlap::Merge;
    jint cy1 = y1 < r->y1 ? y1 : r->y2;
    jint cy2 = y1 < r->y1 ? r->y1 : y2;
    if (cy2 - cy1 < gui_GadgetContainer::minimumCut) return Overlap::Merge;
    y1 = cy1;
    y2 = cy2;
    return Overlap::Cut;
  }
  if (yInside && ((x1 < r->x1) != (x2 > r->x2))) {
    if (y1 == r->y1 && y2 == r->y2) return Overlap::Merge;
    jint cx1 = x1 < r->x1 ? x1 : r->x2;
    jint cx2 = x1 < r->x1 ? r->x1 : x2;
    if (cx2 - cx1 < gui_GadgetContainer::minimumCut) return Overlap::Merge;
    x1 = cx1;
    x2 = cx2;
    return Overlap::Cut;
  }
  return Overlap::Merge;
}

}  // namespace

// The list needs at least one slot and a rectangle object in each; the first count of them are in
// use and must not overlap. The result is the new count, which can be lower than the old one when
// N swallowed several entries.
jint gui_GadgetContainer::fileDirty(jint nx1, jint ny1, jint nx2, jint ny2, jArray<gui_Rect*>* list, jint count) {
  if (nx1 >= nx2 || ny1 >= ny2) return count;
  jint capacity = list->length;
  // A united N may reach entries that were already passed, so each merge starts the comparison
  // over. The loop ends because every round that does not return takes one entry out.
  for (;;) {
    jint merged = -1;
    for (jint i = 0; i < count && merged < 0; i++) {
      Overlap o = meet(list->data[i], nx1, ny1, nx2, ny2);
      if (o == Overlap::Inside) return count;
      if (o == Overlap::Merge) merged = i;
    }
    if (merged < 0 && count < capacity) {
      list->data[count]->setBounds(nx1, ny1, nx2, ny2);
      return count + 1;
    }
    if (merged < 0) {
      // Full: the entry that grows least when united with N takes it.
      merged = 0;
      int64_t best = unitedArea(list->data[0], nx1, ny1, nx2, ny2);
      for (jint i = 1; i < count; i++) {
        int64_t area = unitedArea(list->data[i], nx1, ny1, nx2, ny2);
        // The whole united area is compared, and on a tie the earlier entry stays.
        if (area < best) {
          best = area;
          merged = i;
        }
      }
    }
    gui_Rect* r = list->data[merged];
    nx1 = std::min(nx1, r->x1);
    ny1 = std::min(ny1, r->y1);
    nx2 = std::max(nx2, r->x2);
    ny2 = std::max(ny2, r->y2);
    removeEntry(list, merged, count);
    count--;
  }
}
