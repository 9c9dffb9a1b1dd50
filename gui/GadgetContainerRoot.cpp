/*
 * Connects the gadget tree to a window. Repaint requests are filed into a ring of dirty
 * rectangles; paintDue() draws the current slot into the offscreen image, copies it to the device
 * and moves the ring on. Mouse, key and focus events first update the state kept here, then go to
 * the container code or to a hot key. tick(catchUp) advances clock, overlays and cursor countdown,
 * while tick(timer) drives only the tool tip. configure() must run before any painting, because it
 * creates image and gc.
 */
#include "gui/GadgetContainerRoot.h"

#include <algorithm>
#include <numeric>

#include "gui/GC.h"
#include "gui/GadgetComponent.h"
#include "gui/GadgetEnvironment.h"
#include "gui/GadgetParameters.h"
#include "gui/Overlay.h"
#include "gui/Timer.h"
#include "gui/control/ToolTip.h"
#include "lib/java/awt/Dimension.h"
#include "lib/util/AsynVector.h"
#include "lib/util/IntHashtable.h"
#include "platform/loader/LoaderApp.h"

J_DEFINE_CLASS(gui_GadgetContainerRoot_Shortcut, java_lang_Object, nullptr)
J_DEFINE_CLASS_IMPLEMENTING(gui_GadgetContainerRoot, gui_GadgetContainer, gui_Timeable, nullptr)

gui_GadgetContainerRoot::gui_GadgetContainerRoot(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_GadgetContainer(environment, id, name) {
  shortcuts = jnew<util_IntHashtable>(101, 0.75f);
  keysDown = jNewArray<jint>(8);
  heldShortcuts = jNewArray<java_lang_Object*>(256);
  ring = jNewArray<jArray<gui_Rect*>*>(ringSlots);
  for (jint s = 0; s < ringSlots; s++) {
    jArray<gui_Rect*>* slot = jNewArray<gui_Rect*>(slotRectangles);
    // These rectangles live as long as the root and are overwritten when a slot is reused, so
    // nobody should keep a pointer to one past its paint.
    for (jint i = 0; i < slotRectangles; i++) slot->data[i] = jnew<gui_Rect>();
    ring->data[s] = slot;
  }
  ringCount = jNewArray<jint>(ringSlots);
  cursorRect = jnew<gui_Rect>();
  // While this is false, invalidate() drops its requests, so nothing is filed before the root is
  // shown.
  visible = false;
  if (environment != nullptr) environment->root = this;
}

java_lang_Interface* gui_GadgetContainerRoot::castToInterface(java_lang_Class* target) {
  // The static_cast matters: gui_Timeable is a second base, so its part of the object has its own
  // address.
  if (target->isAssignableFrom(&gui_Timeable::classRecord)) return static_cast<gui_Timeable*>(this);
  return gui_GadgetContainer::castToInterface(target);
}

// ---- configuration -------------------------------------------------------------

void gui_GadgetContainerRoot::configure(gui_GadgetParameters* params) {
  java_awt_Dimension* size = environment->component->peer->getSize();
  // The whole content, however many sections the parameters have entered.
  setBounds(0, 0, size->width, size->height);
  gui_GadgetContainer::configure(params);
  // Comes after the base configure so that overlays added while children are built are loaded too.
  for (gui_Overlay* o = overlays; o != nullptr; o = o->nextOverlay) o->loadTarget();
  // Uses the bounds as the base configure left them; the lower limit of 1 keeps an empty root from
  // asking for an image without pixels.
  image = jnew<rt_image_Image>(std::max(x2 - x1, 1), std::max(y2 - y1, 1), 0);
  gc = jnew<gui_GC>(image);
  chooseMouseScale();
}

void gui_GadgetContainerRoot::chooseMouseScale() {
  java_awt_Dimension* size = environment->component->peer->getSize();
  jint w = x2 - x1, h = y2 - y1;
  // Zero means no scaling. Content 1024 wide over a root 640 wide has gcd 128, giving 8 to 5, so
  // mouse x 512 becomes 512 * 5 / 8 = 320. A content width of 0 also leaves scaleXFrom at 0, so
  // mouseEvent never divides by it.
  scaleXFrom = scaleXTo = scaleYFrom = scaleYTo = 0;
  if (w > 0 && size->width != w) {
    jint g = std::gcd(size->width, w);
    scaleXFrom = size->width / g;
    scaleXTo = w / g;
  }
  if (h > 0 && size->height != h) {
    jint g = std::gcd(size->height, h);
    scaleYFrom = size->height / g;
    scaleYTo = h / g;
  }
}

// The root's children read their keys under top-level section names.
void gui_GadgetContainerRoot::createChildren(gui_GadgetParameters* params) {
  // The list must be read before leaveSection(), while the root's own section is still the current
  // one.
  java_lang_String* list = params->get("ctls"_j);
  params->leaveSection();
  createChildrenFrom(params, list);
}

void gui_GadgetContainerRoot::addChild(gui_Gadget* child, gui_GadgetParameters* params) {
  gui_GadgetContainer::addChild(child, params);
  if (asToolTip(child) == nullptr) return;
  // tooltip and tipTimer are set together here, which is why the tip code tests only tooltip
  // before it uses the timer.
  tooltip = child;
  tipInterval = params->getInt("interval"_j, 10000);
  tipDelay = params->getInt("delay"_j, 300);
  tipTimer = environment->createTimer(this, tipDelay);
  tipTimer->fixedRate = false;
}

gui_Gadget* gui_GadgetContainerRoot::asToolTip(gui_Gadget* child) {
  return jInstanceOf(child, &gui_control_ToolTip::classRecord) ? child : nullptr;
}

jboolean gui_GadgetContainerRoot::showTipAt(java_lang_String* tipText, jint tipState, jint x, jint y) {
  // The cast relies on addChild storing only gadgets that asToolTip accepted.
  auto* tip = static_cast<gui_control_ToolTip*>(tooltip);
  tip->show(tipText, tipState, x, y);
  return tip->visible;
}

void gui_GadgetContainerRoot::addOverlay(gui_Overlay* overlay) {
  // Walking the links rather than the nodes makes the empty list no special case. An overlay may
  // be added only once: a second time would close the list into a loop that tick() never leaves.
  gui_Overlay** link = &overlays;
  while (*link != nullptr) link = &(*link)->nextOverlay;
  *link = overlay;
}

void gui_GadgetContainerRoot::command(jint code, jint value, java_lang_Object* obj) {
  gui_Gadget::command(code, value, obj);
}

void gui_GadgetContainerRoot::setCursor(jint cursorType) { rt_loader_LoaderApp::setCursor(cursorType); }

// ---- the repaint ring -----------------------------------------------------------

void gui_GadgetContainerRoot::invalidate(jint ix1, jint iy1, jint ix2, jint iy2, jint delayMs) {
  if (!visible) return;
  // Rounds up, so a repaint is not early: 50 ms gives (50 + 19) / 20 = 3 slots. The cap of 49
  // slots, 980 ms, keeps a long delay from wrapping round to the due slot.
  jint slots = delayMs <= 0 ? 0 : std::min((delayMs + slotMs - 1) / slotMs, ringSlots - 1);
  fileInSlot((ringPos + slots) % ringSlots, ix1, iy1, ix2, iy2);
}

void gui_GadgetContainerRoot::fileInSlot(jint slot, jint fx1, jint fy1, jint fx2, jint fy2) {
  ringCount->data[slot] = addDirty(fx1, fy1, fx2, fy2, ring->data[slot], ringCount->data[slot]);
}

jint gui_GadgetContainerRoot::slotCount(jint ahead) { return ringCount->data[(ringPos + ahead) % ringSlots]; }

// Valid only for an index below slotCount(ahead); the result is the ring's own object.
gui_Rect* gui_GadgetContainerRoot::slotRectangle(jint ahead, jint index) {
  return ring->data[(ringPos + ahead) % ringSlots]->data[index];
}

jboolean gui_GadgetContainerRoot::paintDue() {
  // Must precede reading the count, because it files the old and new cursor areas into this very
  // slot.
  if (cursorCountdown < 0) updateCursorSprite();
  jint count = ringCount->data[ringPos];
  jArray<gui_Rect*>* slot = ring->data[ringPos];
  for (jint i = count - 1; i >= 0; i--) paintSlotRectangle(slot->data[i]);
  // Without a device the image is still brought up to date, and paintToDevice can copy it later.
  // The copy reads the slot's count, so it has to come before the reset.
  if (hdc != nullptr) copySlotToDevice(ringPos);
  ringCount->data[ringPos] = 0;
  ringPos = (ringPos + 1) % ringSlots;
  return count > 0;
}

void gui_GadgetContainerRoot::paintSlotRectangle(gui_Rect* r) {
  gc->clipArea(r->x1, r->y1, r->x2, r->y2);
  paintArea(gc, r->x1, r->y1, r->x2, r->y2);
  // The cursor is drawn last to lie over all gadgets. The clip is set again because paintArea
  // hands the same gc to the children, which may change it.
  if (cursorImage != nullptr && hover) {
    gc->clipArea(r->x1, r->y1, r->x2, r->y2);
    gc->drawImage(cursorImage, cursorRect->x1, cursorRect->y1, cursorOp, cursorParam);
  }
}

void gui_GadgetContainerRoot::copySlotToDevice(jint slot) {
  jArray<gui_Rect*>* rects = ring->data[slot];
  for (jint i = ringCount->data[slot] - 1; i >= 0; i--) {
    gui_Rect* r = rects->data[i];
    image->drawToDevice(hdc, r->x1, r->y1, r->x1, r->y1, r->x2, r->y2);
  }
}

void gui_GadgetContainerRoot::paintToDevice(OsFrame* device, jint px1, jint py1, jint px2, jint py2) {
  // Stored before the test, so a null device also stops the copying in paintDue. No gadget is
  // painted here; the pixels come from the image as it stands.
  hdc = device;
  if (device == nullptr || image == nullptr) return;
  px1 = std::max(px1, x1);
  py1 = std::max(py1, y1);
  px2 = std::min(px2, x2);
  py2 = std::min(py2, y2);
  if (px1 < px2 && py1 < py2) image->drawToDevice(device, px1, py1, px1, py1, px2, py2);
}

// ---- the 20 ms step ---------------------------------------------------------------

void gui_GadgetContainerRoot::tick(jboolean catchUp) {
  for (gui_Overlay* o = overlays; o != nullptr; o = o->nextOverlay) o->tickTarget(catchUp);
  environment->clock += gui_GadgetEnvironment::clockStep;
  // Positive is the time left, zero is idle, negative asks the next paintDue for an update. A
  // countdown of 50 goes to 30, 10 and then -10, which is stored as -1 on the third step.
  if (cursorCountdown > 0) {
    cursorCountdown -= slotMs;
    if (cursorCountdown <= 0) cursorCountdown = -1;
  }
  if (catchUp) refileDueSlot();
}

// Another tick follows before the next paint: what was due moves on to the
// slot that paint will take.
void gui_GadgetContainerRoot::refileDueSlot() {
  // Steps the ring just as paintDue would, so requests in later slots keep their time though no
  // frame is painted. Source and target slots differ, so filing does not overwrite the rectangles
  // still to be read.
  jint due = ringPos;
  ringPos = (ringPos + 1) % ringSlots;
  jint count = ringCount->data[due];
  ringCount->data[due] = 0;
  jArray<gui_Rect*>* rects = ring->data[due];
  for (jint i = 0; i < count; i++) {
    gui_Rect* r = rects->data[i];
    fileInSlot(ringPos, r->x1, r->y1, r->x2, r->y2);
  }
}

// ---- the software cursor -------------------------------------------------------------

void gui_GadgetContainerRoot::setCursorSprite(rt_image_Image* sprite, jint hotSpotX, jint hotSpotY, rt_image_POP* op,
                                              jint param) {
  cursorImage = sprite;
  hotX = hotSpotX;
  hotY = hotSpotY;
  cursorOp = op;
  cursorParam = param;
  // Makes the next paintDue erase the old sprite and place the new one; a null sprite just erases.
  cursorCountdown = -1;
  cursorStart = environment->clock;
}

void gui_GadgetContainerRoot::updateCursorSprite() {
  // The old area is filed before cursorRect changes, otherwise the previous sprite would stay on
  // screen.
  invalidate(cursorRect->x1, cursorRect->y1, cursorRect->x2, cursorRect->y2, 0);
  cursorCountdown = 0;
  if (cursorImage == nullptr || !hover) {
    cursorRect->setBounds(0, 0, 0, 0);
    return;
  }
  // The result of setTime becomes the countdown to the next update, and the clock difference
  // starts each new sprite at time 0.
  cursorCountdown = cursorImage->setTime(environment->clock - cursorStart);
  // With the mouse at (100, 80) and a hot spot of (4, 2) the sprite's corner lies at (96, 78).
  jint cx = mouseX - hotX, cy = mouseY - hotY;
  cursorRect->setBounds(cx, cy, cx + cursorImage->width, cy + cursorImage->height);
  invalidate(cursorRect->x1, cursorRect->y1, cursorRect->x2, cursorRect->y2, 0);
}

// ---- keys -------------------------------------------------------------------------------

jboolean gui_GadgetContainerRoot::isKeyDown(jint keyCode) {
  // One bit per key code in eight 32-bit words: key 65 is word 2, bit 1. The code must be 0 to
  // 255; callers check that.
  return (keysDown->data[keyCode >> 5] & (1 << (keyCode & 31))) != 0;
}

void gui_GadgetContainerRoot::setKeyDown(jint keyCode, jboolean down) {
  jint bit = 1 << (keyCode & 31);
  if (down)
    keysDown->data[keyCode >> 5] |= bit;
  else
    keysDown->data[keyCode >> 5] &= ~bit;
}

void gui_GadgetContainerRoot::keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) {
  if (eventId == KEY_PRESSED) {
    // Keeps the index inside keysDown. The key table is updated before the dialogChanged test, so
    // it stays right even when the event goes no further.
    if (keyCode < 1 || keyCode > 255) return;
    setKeyDown(keyCode, true);
    hideTooltip(false);
    if (!focused) focusEvent(FOCUS_GAINED);
  } else if (eventId == KEY_RELEASED) {
    // A release without a recorded press is dropped, such as the real one that follows a release
    // already sent by releaseHeldKeys.
    if (keyCode < 1 || keyCode > 255 || !isKeyDown(keyCode)) return;
    setKeyDown(keyCode, false);
  }
  // The keys of the frame in which a dialog opened or closed belong to
  // the old focus.
  if (dialogChanged) return;
  if (focusedChild != nullptr && focusedChild->focused)
    focusedChild->keyEvent(eventId, modifiers, keyCode, keyChar);
  else
    dispatchHotkey(eventId, modifiers, keyCode);
}

void gui_GadgetContainerRoot::addShortcut(gui_Gadget* gadget, jint modifiers, jint keyCode, jint value) {
  jint code = shortcutCode(modifiers, keyCode);
  // Several gadgets may share a combination; they are kept in the order added, and findShortcut
  // takes the first reachable one.
  auto* list = static_cast<util_AsynVector*>(shortcuts->get(code));
  if (list == nullptr) {
    list = jnew<util_AsynVector>(3, 0);
    shortcuts->put(code, list);
  }
  list->addElement(jnew<gui_GadgetContainerRoot_Shortcut>(gadget, value));
}

gui_GadgetContainerRoot_Shortcut* gui_GadgetContainerRoot::findShortcut(jint modifiers, jint keyCode) {
  auto* list = static_cast<util_AsynVector*>(shortcuts->get(shortcutCode(modifiers, keyCode)));
  // Falls back to the plain key only if the modified combination was never registered. A list
  // whose gadgets are all unreachable does not fall back.
  if (list == nullptr && (modifiers & 0xB) != 0) list = static_cast<util_AsynVector*>(shortcuts->get(keyCode & 0xFF));
  if (list == nullptr) return nullptr;
  for (jint i = 0; i < list->elementCount; i++) {
    auto* s = static_cast<gui_GadgetContainerRoot_Shortcut*>(list->elementAt(i));
    if (s->gadget->isReachable()) return s;
  }
  return nullptr;
}

void gui_GadgetContainerRoot::deliverHotkey(gui_GadgetContainerRoot_Shortcut* s, jint eventId) {
  s->gadget->keyEvent(eventId, 0, KEY_CODE_HOTKEY, s->value);
}

jboolean gui_GadgetContainerRoot::dispatchHotkey(jint eventId, jint modifiers, jint keyCode) {
  if (eventId != KEY_PRESSED && eventId != KEY_RELEASED) return false;
  // A delivered hot key that its gadget hands on is not a key again.
  if (keyCode < 0) return false;
  // Tested before the table, so a shortcut on this exact combination does not get the press.
  if (eventId == KEY_PRESSED && modifiers == 8 && keyCode == 10) {
    environment->component->setFullScreen(-1);
    return true;
  }
  jint key = keyCode & 0xFF;
  if (eventId == KEY_RELEASED) {
    auto* held = static_cast<gui_GadgetContainerRoot_Shortcut*>(heldShortcuts->data[key]);
    if (held != nullptr) {
      // Cleared before delivery, so a nested dispatch cannot send the same release twice.
      heldShortcuts->data[key] = nullptr;
      deliverHotkey(held, KEY_RELEASED);
      return true;
    }
  }
  gui_GadgetContainerRoot_Shortcut* s = findShortcut(modifiers, keyCode);
  if (s == nullptr) return false;
  // Recorded before delivery, so a release caused by the gadget's own reaction, for example
  // through lost focus, still finds it.
  if (eventId == KEY_PRESSED) heldShortcuts->data[key] = s;
  deliverHotkey(s, eventId);
  return true;
}

// ---- focus and capture ----------------------------------------------------------------------

void gui_GadgetContainerRoot::focusEvent(jint eventId) {
  if (eventId == FOCUS_LOST) {
    // Runs before the base class handles the loss, while the focused child can still receive its
    // key releases.
    releaseHeldKeys();
    releaseCapture();
  }
  gui_GadgetContainer::focusEvent(eventId);
}

void gui_GadgetContainerRoot::releaseHeldKeys() {
  // Goes through keyEvent so that bits, focused child and held hot keys are all settled. Code 0 is
  // left out because keyEvent never records it.
  for (jint k = 255; k >= 1; k--)
    if (isKeyDown(k)) keyEvent(KEY_RELEASED, 0, k, 0);
}

void gui_GadgetContainerRoot::releaseCapture() {
  if (!captured) return;
  jint x = mouseX, y = mouseY;
  // Acts out the mouse leaving and coming back: hover is updated once with capture ended and hover
  // off, then again at the real position if the mouse is still in the window.
  mouseX = mouseY = 0;
  hover = false;
  if (enabled) updateLook(LOOK_HOVER);
  captured = false;
  updateHover();
  if (!mouseInWindow) return;
  mouseX = x;
  mouseY = y;
  hover = true;
  if (enabled) updateLook(LOOK_HOVER);
  updateHover();
}

// ---- mouse ------------------------------------------------------------------------------------

void gui_GadgetContainerRoot::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  // Scaling comes first, so everything after it works in root coordinates.
  if (scaleXFrom != 0) x = x * scaleXTo / scaleXFrom;
  if (scaleYFrom != 0) y = y * scaleYTo / scaleYFrom;
  if (cursorImage != nullptr) cursorCountdown = -1;
  switch (eventId) {
    case MOUSE_PRESSED:
      hideTooltip(false);
      break;
    case MOUSE_ENTERED:
      mouseInWindow = true;
      // An enter while hover is already set is noted in mouseInWindow but not passed on.
      if (hover) return;
      break;
    case MOUSE_EXITED:
      hideTooltip(false);
      mouseInWindow = false;
      if (tipCandidate != nullptr) {
        if (tipCandidate->tooltip != nullptr)
          hideTooltip(true);
        else if (tipCandidate == tooltip)
          hideTooltip(false);
        tipCandidate = nullptr;
      }
      break;
    default:
      break;
  }
  gui_GadgetContainer::mouseEvent(eventId, modifiers, x, y);
}

gui_Gadget* gui_GadgetContainerRoot::childUnderMouse() {
  gui_Gadget* c = gui_GadgetContainer::childUnderMouse();
  if (c != nullptr && c == tooltip && tooltip->visible && tooltip != tipCandidate) {
    // A tip in the way is hidden and the search repeated, so it does not block the gadget beneath;
    // a tip from showTooltipNow is its own candidate and stays. Hiding it first sends hideTooltip
    // down its hidden branch, which keeps a running quick delay.
    hideTip();
    hideTooltip(false);
    c = gui_GadgetContainer::childUnderMouse();
  }
  return c;
}

// ---- tool tips ----------------------------------------------------------------------------------

void gui_GadgetContainerRoot::hideTip() {
  if (tooltip == nullptr || !tooltip->visible) return;
  tooltip->setVisible(false);
}

void gui_GadgetContainerRoot::setTooltipCandidate(gui_Gadget* g) {
  // Moving within the same gadget must not restart the delay.
  if (g == tipCandidate) return;
  if (tipCandidate != nullptr) {
    if (tipCandidate->tooltip != nullptr)
      hideTooltip(true);
    else if (tipCandidate == tooltip)
      hideTooltip(false);
  }
  tipCandidate = g;
  // Has to follow the hiding above, which can clear pendingText.
  if (g != nullptr && g->tooltip != nullptr) scheduleTooltip(g->tooltip, g->state);
}

void gui_GadgetContainerRoot::scheduleTooltip(java_lang_String* tipText, jint tipState) {
  if (tooltip == nullptr) return;
  pendingText = tipText;
  pendingState = tipState;
  // A running timer keeps its time. When the mouse goes straight from a gadget with a showing tip
  // to another with a tip, the new one therefore appears after quickTipDelay, 100 ms, instead of
  // tipDelay.
  if (tipTimer->stopped) tipTimer->start();
}

void gui_GadgetContainerRoot::candidateStateChanged(jint newState) {
  pendingState = newState;
  if (tooltip != nullptr && tooltip->visible && tipCandidate != nullptr)
    showTipAt(tipCandidate->tooltip, newState, mouseX, mouseY);
}

void gui_GadgetContainerRoot::tick(gui_Timer* timer) {
  // The timer serves two phases. With delay 300 and interval 10000, the first firing shows the
  // pending text and the next, finding none, hides it 10 seconds later. An interval of 0 or less
  // stops the timer, and the tip stays until something else hides it.
  if (pendingText != nullptr) {
    if (tipInterval > 0)
      timer->setDelay(tipInterval);
    else
      timer->stop();
    java_lang_String* text = pendingText;
    pendingText = nullptr;
    // If the tip did not become visible, control falls through to the cleanup at once.
    if (showTipAt(text, pendingState, mouseX, mouseY)) return;
  }
  timer->stop();
  hideTip();
  tipRearmed = false;
}

void gui_GadgetContainerRoot::hideTooltip(jboolean rearm) {
  if (tooltip == nullptr) return;
  if (tooltip->visible) {
    hideTip();
    tipRearmed = rearm;
    if (rearm) {
      tipTimer->setDelay(quickTipDelay);
      tipTimer->start();
      return;
    }
  } else {
    pendingText = nullptr;
    // Within the quick period the timer is left running; tick(timer) ends the period by clearing
    // tipRearmed.
    if (tipRearmed) {
      tipTimer->setDelay(quickTipDelay);
      return;
    }
  }
  tipTimer->stop();
  // Restores the full delay for the next tip after a quick delay or a display interval.
  tipTimer->setDelay(tipDelay);
}

void gui_GadgetContainerRoot::showTooltipNow(gui_Gadget* g) {
  if (tipCandidate != nullptr) {
    if (tipCandidate->tooltip != nullptr)
      hideTooltip(true);
    else if (tipCandidate == tooltip)
      hideTooltip(false);
  }
  if (tooltip == nullptr) return;
  // Naming the tip itself as candidate keeps childUnderMouse from hiding it and makes later hiding
  // skip the quick delay.
  tipCandidate = tooltip;
  if (tipInterval > 0) {
    tipTimer->setDelay(tipInterval);
    tipTimer->start();
  } else {
    tipTimer->stop();
  }
  // Placed at the middle of the gadget, not at the mouse: edges 10 and 51 give 30.
  showTipAt(g->tooltip, g->state, (g->x1 + g->x2) >> 1, (g->y1 + g->y2) >> 1);
}
