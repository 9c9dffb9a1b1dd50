// The top of the gadget tree. It owns the offscreen picture of the whole
// screen and files repaint orders into a ring of 50 time slots of 20 ms
// (up to 10 merged rectangles each); every frame it paints the due slot and
// copies those rectangles to the window. It also keeps the pressed keys and
// the hot keys, turns window focus into gadget focus, schedules tool tips,
// draws a software cursor, scales the mouse when it is smaller than the
// window content, and keeps the overlays that the frame loop ticks.
#pragma once
#include "gui/GadgetContainer.h"
#include "gui/Timeable.h"

class OsFrame;
class gui_Overlay;
class gui_Timer;
class rt_image_Image;
class rt_image_POP;
class util_IntHashtable;

// One hot key: the gadget it is delivered to, and its value.
class gui_GadgetContainerRoot_Shortcut : public java_lang_Object {
  J_CLASS(gui_GadgetContainerRoot_Shortcut)

public:
  gui_GadgetContainerRoot_Shortcut(gui_Gadget* gadget, jint value) : gadget(gadget), value(value & 0xFFFF) {}

  gui_Gadget* gadget;
  jint value;  // unsigned 16 bits
};

class gui_GadgetContainerRoot : public gui_GadgetContainer, public gui_Timeable {
  J_CLASS(gui_GadgetContainerRoot)
  J_IMPLEMENTS()

public:
  static constexpr jint ringSlots = 50;
  static constexpr jint slotRectangles = 10;
  static constexpr jint slotMs = 20;
  static constexpr jint KEY_TYPED = 400;
  static constexpr jint KEY_PRESSED = 401;
  static constexpr jint KEY_RELEASED = 402;
  static constexpr jint quickTipDelay = 100;

  gui_GadgetContainerRoot(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  java_lang_Interface* castToInterface(java_lang_Class* target) override;

  // ---- gadget and container slots ----
  void invalidate(jint ix1, jint iy1, jint ix2, jint iy2, jint delayMs) override;
  void focusEvent(jint eventId) override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;
  void keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) override;
  void setCursor(jint cursorType) override;
  void takeFocus() override {}
  gui_Gadget* childUnderMouse() override;
  void addChild(gui_Gadget* child, gui_GadgetParameters* params) override;
  void createChildren(gui_GadgetParameters* params) override;

  // The tool-tip timer.
  void tick(gui_Timer* timer) override;

  // ---- hot keys ----
  void addShortcut(gui_Gadget* gadget, jint modifiers, jint keyCode, jint value);
  jboolean dispatchHotkey(jint eventId, jint modifiers, jint keyCode);

  // ---- painting ----
  void setCursorSprite(rt_image_Image* image, jint hotSpotX, jint hotSpotY, rt_image_POP* op, jint param);
  // The shell's paint: remembers the device and copies the area to it.
  void paintToDevice(OsFrame* device, jint px1, jint py1, jint px2, jint py2);
  // Paints and copies the due slot; false when it was empty.
  jboolean paintDue();
  // One 20 ms step.
  void tick(jboolean catchUp);

  // ---- tool tips ----
  void setTooltipCandidate(gui_Gadget* g);
  void scheduleTooltip(java_lang_String* tipText, jint tipState);
  void hideTooltip(jboolean rearm);
  void showTooltipNow(gui_Gadget* g);
  // The candidate's state changed: a pending or showing tip follows it.
  void candidateStateChanged(jint newState);

  void releaseCapture();
  // The overlay joins the end of the overlay list.
  void addOverlay(gui_Overlay* overlay);
  // Rectangles filed in the slot `ahead` slots from now (tests, benchmark).
  jint slotCount(jint ahead);
  gui_Rect* slotRectangle(jint ahead, jint index);

  OsFrame* hdc = nullptr;
  jint scaleXFrom = 0, scaleXTo = 0;
  jint scaleYFrom = 0, scaleYTo = 0;
  jint cursorCountdown = 0;
  gui_Rect* cursorRect;
  rt_image_Image* cursorImage = nullptr;
  rt_image_POP* cursorOp = nullptr;
  jint cursorParam = 0;
  jint hotX = 0, hotY = 0;
  jint cursorStart = 0;
  util_IntHashtable* shortcuts;
  jintArray* keysDown;
  jboolean dialogChanged = false;
  gui_Gadget* tipCandidate = nullptr;
  gui_Gadget* tooltip = nullptr;
  gui_Timer* tipTimer = nullptr;
  jint tipDelay = 300;
  jint tipInterval = 10000;
  java_lang_String* pendingText = nullptr;
  jint pendingState = 0;
  jboolean tipRearmed = false;
  jboolean mouseInWindow = false;
  gui_Overlay* overlays = nullptr;
  gui_GC* gc = nullptr;
  rt_image_Image* image = nullptr;  // the picture gc draws into
  jint ringPos = 0;
  jArray<jArray<gui_Rect*>*>* ring;
  jintArray* ringCount;
  // Per key code, the hot key that took its press, so that the release
  // reaches the same gadget whatever modifiers are held by then.
  jObjectArray* heldShortcuts;

private:
  static jint shortcutCode(jint modifiers, jint keyCode) { return ((modifiers & 0xB) << 8) | (keyCode & 0xFF); }
  jboolean isKeyDown(jint keyCode);
  void setKeyDown(jint keyCode, jboolean down);
  void releaseHeldKeys();
  gui_GadgetContainerRoot_Shortcut* findShortcut(jint modifiers, jint keyCode);
  void deliverHotkey(gui_GadgetContainerRoot_Shortcut* s, jint eventId);
  void fileInSlot(jint slot, jint fx1, jint fy1, jint fx2, jint fy2);
  void updateCursorSprite();
  void paintSlotRectangle(gui_Rect* r);
  void copySlotToDevice(jint slot);
  void refileDueSlot();
  void chooseMouseScale();
  void hideTip();
  // The tool-tip control shows the text for the state at (x, y) and answers
  // whether it is visible now.
  jboolean showTipAt(java_lang_String* tipText, jint tipState, jint x, jint y);
  gui_Gadget* asToolTip(gui_Gadget* child);
};
