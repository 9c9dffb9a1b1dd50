/*
 * Turns a position within a total into pixel places for a thumb and two paging parts, and pointer
 * places back into positions. createChildren collects the parts, fills in missing ones and records
 * their insets before the first layout. Mouse input and commands end in setPosition, which clamps,
 * lays out again and, if asked, reports to the parent. Since a layout can move parts under a
 * resting pointer, it replays the last mouse place, with a flag to stop recursion.
 */
#include "gui/control/Slider.h"

#include <algorithm>

#include "gui/GadgetParameters.h"
#include "gui/control/Action.h"

J_DEFINE_CLASS(gui_control_Slider, gui_CompositeGadget, nullptr)

gui_control_Slider::gui_control_Slider(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_CompositeGadget(environment, id, name) {}

void gui_control_Slider::readKeys(gui_GadgetParameters* params) {
  horizontal = params->getBoolean("horiz"_j, horizontal);
  unit = params->getInt("unit"_j, unit);
  page = params->getInt("page"_j, page);
  defaultValue = params->getInt("pos"_j, defaultValue);
  visibleAmount = params->getInt("range"_j, visibleAmount);
  total = params->getInt("max"_j, total);
}

void gui_control_Slider::configure(gui_GadgetParameters* params) {
  if (!keysGiven) readKeys(params);
  gui_CompositeGadget::configure(params);
}

// ---- parts ---------------------------------------------------------------------

gui_Gadget* gui_control_Slider::createGadget(java_lang_String* className, jint childId, java_lang_String* childName) {
  // Parts are recognised by name, whatever class is given. Storing the pointer here lets addChild
  // spot the thumb and ensureParts see what is missing.
  if (childName->equals("pgup"_j)) return pageUp = jnew<gui_control_Action>(environment, PART_PAGE_UP, childName);
  if (childName->equals("pgdn"_j)) return pageDown = jnew<gui_control_Action>(environment, PART_PAGE_DOWN, childName);
  if (childName->equals("thumb"_j)) return thumb = jnew<gui_control_Control>(environment, 0, childName);
  return gui_CompositeGadget::createGadget(className, childId, childName);
}

// A part starts as a strip of the slider's inner size across the axis, at
// the inner origin once added; its own keys may give it a length.
gui_Gadget* gui_control_Slider::prepareAcross(gui_Gadget* part) {
  jint w = horizontal ? 0 : inner->x2 - inner->x1;
  jint h = horizontal ? inner->y2 - inner->y1 : 0;
  part->setBounds(0, 0, w, h);
  part->inner->setBounds(0, 0, w, h);
  return part;
}

void gui_control_Slider::addChild(gui_Gadget* child, gui_GadgetParameters* params) {
  prepareAcross(child);
  gui_CompositeGadget::addChild(child, params);
  if (child == thumb) {
    // Measured after the base call: a length above 0 fixes the thumb's size, otherwise it is
    // computed in layout and needs a minimum.
    jint length = horizontal ? thumb->inner->x2 - thumb->inner->x1 : thumb->inner->y2 - thumb->inner->y1;
    if (length > 0)
      fixedThumb = true;
    else
      minimumThumb = params->getInt("min"_j, minimumThumb);
  }
  granularity = params->getInt("gran"_j, granularity);
}

// A layout that leaves a part out gets an empty one, so the arithmetic
// never meets a missing part.
void gui_control_Slider::ensureParts() {
  // This path bypasses addChild, so it makes the shift to the inner origin itself.
  auto addEmpty = [this](gui_Gadget* part) {
    prepareAcross(part);
    part->moveBy(inner->x1, inner->y1);
    add(part);
  };
  if (pageUp == nullptr) addEmpty(pageUp = jnew<gui_control_Action>(environment, PART_PAGE_UP, "pgup"_j));
  if (pageDown == nullptr) addEmpty(pageDown = jnew<gui_control_Action>(environment, PART_PAGE_DOWN, "pgdn"_j));
  if (thumb == nullptr) addEmpty(thumb = jnew<gui_control_Control>(environment, 0, "thumb"_j));
}

void gui_control_Slider::createChildren(gui_GadgetParameters* params) {
  java_lang_String* list = params->get("ctls"_j);
  createChildrenFrom(params, list != nullptr ? list : "pgup,pgdn,thumb"_j);
  ensureParts();
  // Taken once, while the parts still have their configured shape; placePart rebuilds each outer
  // rectangle from them.
  pageUpInsets = gui_Rect::insets(pageUp, pageUp->inner);
  pageDownInsets = gui_Rect::insets(pageDown, pageDown->inner);
  thumbInsets = gui_Rect::insets(thumb, thumb->inner);
  layout(defaultValue, visibleAmount, total);
}

// ---- layout --------------------------------------------------------------------

jint gui_control_Slider::trackLength() {
  // Before createChildren has recorded the insets there is no track to measure.
  if (pageUpInsets == nullptr) return 0;
  return innerEnd() - innerStart() - nearInset(pageUpInsets) - farInset(pageDownInsets);
}

jint gui_control_Slider::thumbLength() {
  return horizontal ? thumb->inner->x2 - thumb->inner->x1 : thumb->inner->y2 - thumb->inner->y1;
}

// Sets the part's inner extent along the axis to from .. to; its outer
// rectangle is that grown by its insets. Across the axis it stays.
void gui_control_Slider::placePart(gui_Gadget* part, gui_Rect* insets, jint from, jint to) {
  gui_Rect* in = part->inner;
  if (horizontal) {
    in->setBounds(from, in->y1, to, in->y2);
    part->setBounds(from - insets->x1, part->y1, to + insets->x2, part->y2);
  } else {
    in->setBounds(in->x1, from, in->x2, to);
    part->setBounds(part->x1, from - insets->y1, part->x2, to + insets->y2);
  }
}

void gui_control_Slider::layout(jint p, jint v, jint t) {
  repaint();
  visibleAmount = v;
  total = t;
  // Without parts the amounts are still stored, and createChildren uses them for its first layout;
  // p is not kept.
  if (thumb == nullptr) return;
  jint track = trackLength();
  jint start = innerStart() + nearInset(pageUpInsets);
  // Nothing to scroll: the page-down part fills the whole track, disabled. Past this test t is at
  // least 1 and range at least 1, so the divisions below cannot divide by zero.
  if (t <= 0 || v < 0 || v >= t) {
    position = 0;
    placePart(pageDown, pageDownInsets, start, start + std::max(track, 0));
    pageDown->setVisible(page >= 0);
    pageDown->setEnabled(false);
    thumb->setVisible(false);
    pageUp->setVisible(false);
  } else {
    int64_t range = int64_t(t) - v;
    position = jint(std::clamp<int64_t>(p, 0, range));
    int64_t d;
    if (fixedThumb) {
      d = thumbLength();
    } else {
      // The visible share of the track, rounded to the nearest pixel: track 200, v 30 and t 120
      // give (6000 + 60) / 120 = 50.
      d = (int64_t(track) * v + t / 2) / t;
      jint g = granularity;
      if (g > 1) {
        // Rounds to the minimum plus or minus a multiple of g. With g 4, minimum 5 and d 50, the
        // remainder is 55 % 4 = 3, so d becomes 52 - 3 = 49, which is 5 + 44.
        d = (d + g / 2) - ((d + g / 2 + g - (minimumThumb % g)) % g);
        if (d > track) d -= g;
      }
      // Applied last, so on a short track the thumb can be longer than the track; the offset is
      // then held at 0 and the page-down part gets no length.
      d = std::max<int64_t>(d, minimumThumb);
    }
    // Spreads the positions over the free pixels: with track 200, thumb 50, range 90 and position
    // 45, o is (6750 + 45) / 90 = 75.
    int64_t o = ((int64_t(track) - d) * position + range / 2) / range;
    if (o < 0) o = 0;
    jint thumbStart = start + jint(o);
    jint thumbEnd = thumbStart + jint(d);
    jint end = innerEnd() - farInset(pageDownInsets);
    placePart(pageUp, pageUpInsets, start, thumbStart);
    placePart(thumb, thumbInsets, thumbStart, thumbEnd);
    placePart(pageDown, pageDownInsets, thumbEnd, std::max(end, thumbEnd));
    thumb->setVisible(d > 0);
    pageDown->setVisible(end > thumbEnd);
    pageUp->setVisible(o > 0);
    // A negative page turns paging off and disables the thumb; mouseEvent then moves it straight
    // to the pointer. Page 0 takes its step from the visible amount, so paging is also off when
    // that is 0.
    thumb->setEnabled(page >= 0);
    jboolean paging = page >= 0 && (page > 0 || v > 0);
    pageUp->setEnabled(paging);
    pageDown->setEnabled(paging);
  }
  refreshPointer();
}

// Hover and press follow the moved parts.
void gui_control_Slider::refreshPointer() {
  // The replayed event can reach setPosition and layout again; the flag ends that loop. It is
  // cleared on an exception too, or later layouts would no longer refresh the pointer.
  if (!hover || refreshing) return;
  refreshing = true;
  try {
    if (captured)
      mouseEvent(MOUSE_DRAGGED, gui_control_Action::BUTTON1, mouseX, mouseY);
    else
      mouseEvent(MOUSE_MOVED, 0, mouseX, mouseY);
  } catch (java_lang_Throwable* error) {
    refreshing = false;
    error->throwSelf();
  }
  refreshing = false;
}

void gui_control_Slider::setPosition(jint p, jboolean report) {
  int64_t range = std::max<int64_t>(int64_t(total) - visibleAmount, 0);
  p = jint(std::clamp<int64_t>(p, 0, range));
  // An unchanged position causes neither a layout nor a report.
  if (p == position) return;
  layout(p, visibleAmount, total);
  if (keepState) defaultValue = position;
  repaint();
  if (report) notifyParent(position, nullptr);
}

// ---- input ---------------------------------------------------------------------

jint gui_control_Slider::positionAt(jint pointer, jint offset) {
  int64_t e = int64_t(pointer) - innerStart() - nearInset(pageUpInsets);
  int64_t free = int64_t(trackLength()) - thumbLength();
  if (free <= 0) return -1;
  int64_t range = int64_t(total) - visibleAmount;
  // The inverse of the offset in layout: free 150, range 90 and a thumb start of 75 give (6750 +
  // 75) / 150 = 45.
  int64_t p = (range * (e - offset) + free / 2) / free;
  return jint(std::clamp<int64_t>(p, 0, std::max<int64_t>(range, 0)));
}

jboolean gui_control_Slider::hasThumb() { return thumb != nullptr && thumb->visible; }

jboolean gui_control_Slider::thumbHeld() { return captured && hoverChild == thumb; }

void gui_control_Slider::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  // The base goes first, because thumbHeld depends on the captured and hoverChild it leaves
  // behind.
  gui_CompositeGadget::mouseEvent(eventId, modifiers, x, y);
  if ((modifiers & gui_control_Action::BUTTON1) == 0 || thumb == nullptr) return;
  if (eventId != MOUSE_PRESSED && eventId != MOUSE_DRAGGED) return;
  jint pointer = along(x, y);
  if (page < 0 && hasThumb()) {
    // Half the thumb's length as offset centres the thumb on the pointer.
    jint p = positionAt(pointer, thumbLength() / 2);
    if (p >= 0) setPosition(p, true);
    return;
  }
  if (eventId == MOUSE_PRESSED && thumbHeld()) {
    // Remembers where the thumb was gripped, so that dragging does not make it jump to the
    // pointer.
    grabOffset = pointer - along(thumb->inner->x1, thumb->inner->y1);
  } else if (eventId == MOUSE_DRAGGED && thumbHeld() && thumb->highlighted) {
    jint p = positionAt(pointer, grabOffset);
    if (p >= 0) setPosition(p, true);
  }
}

void gui_control_Slider::command(jint code, jint value, java_lang_Object* obj) {
  switch (code) {
    case PART_LINE_UP:
    case PART_LINE_DOWN:
    case PART_PAGE_UP:
    case PART_PAGE_DOWN: {
      if (value != 1) return;
      jint step = code == PART_LINE_UP || code == PART_LINE_DOWN ? unit : pageStep();
      jint sign = code == PART_LINE_UP || code == PART_PAGE_UP ? -1 : 1;
      // Summed in 64 bits and cut to the int range; setPosition then clamps to the real range.
      setPosition(jint(std::clamp<int64_t>(int64_t(position) + int64_t(sign) * step, INT32_MIN, INT32_MAX)), true);
      return;
    }
    case CMD_SET_VALUE:
      // A value set by command is not reported back to the parent.
      setPosition(value, false);
      return;
    default:
      gui_CompositeGadget::command(code, value, obj);
  }
}

void gui_control_Slider::reset() {
  // Read first, because with keepState setPosition(0) overwrites defaultValue. Going through 0
  // means a remembered position other than 0 is laid out and reported again, even if it was the
  // current one.
  jint remembered = defaultValue;
  setState(0);
  setPosition(0, false);
  setPosition(remembered, true);
}
