// The base of every gadget: a rectangle (the outer one) with an inner
// rectangle, flags, a state, an optional hit-test polygon, a tooltip and hot
// keys. Every rectangle is in the root's coordinate space, so a child's
// rectangle is not relative to its parent.
//
// Gadgets talk through command(code, value, obj): codes 1 to 65535 are child
// ids (a child reports to its parent with its own id), codes from 0x10000 up
// address the parts of composite controls, negative codes are operations.
#pragma once
#include "gui/Rect.h"
#include "lib/util/Sortable.h"

class gui_GC;
class gui_GadgetContainer;
class gui_GadgetContainerRoot;
class gui_GadgetEnvironment;
class gui_GadgetPanel;
class gui_Look;
class gui_look_Text;
class util_IntValueHashtable;

class gui_Gadget : public gui_Rect, public util_Sortable {
  J_RECORD(gui_Gadget)
  J_IMPLEMENTS()

public:
  static constexpr jint CMD_SHOW = -1;
  static constexpr jint CMD_HIDE = -2;
  static constexpr jint CMD_ENABLE = -3;
  static constexpr jint CMD_DISABLE = -4;
  static constexpr jint CMD_FOCUS = -5;
  static constexpr jint CMD_MOVE_TO = -6;
  static constexpr jint CMD_TOOLTIP = -7;
  static constexpr jint CMD_REPAINT = -9;
  static constexpr jint CMD_SET_VALUE = -10;
  static constexpr jint CMD_SET_TEXT = -11;
  static constexpr jint CMD_SET_STATE = -13;
  static constexpr jint CMD_LIST_NOTIFY_MODE = -19;
  static constexpr jint CMD_CLEAR = -20;
  static constexpr jint CMD_LIST_ADD = -21;
  static constexpr jint CMD_LIST_REMOVE = -23;
  static constexpr jint CMD_LIST_SELECT = -24;
  static constexpr jint CMD_LIST_SORT = -25;
  static constexpr jint PART_FRAME_LABEL = 0xFFFF;
  static constexpr jint PART_SLIDER = 0x10000;
  static constexpr jint PART_LINE_UP = 0x10001;
  static constexpr jint PART_LINE_DOWN = 0x10002;
  static constexpr jint PART_PAGE_UP = 0x10003;
  static constexpr jint PART_PAGE_DOWN = 0x10004;
  static constexpr jint PART_LIST_SCROLLBAR = 0x100000;

  // Key code of a hot key delivered as keyEvent(id, 0, KEY_CODE_HOTKEY, value).
  static constexpr jint KEY_CODE_HOTKEY = -1;
  static constexpr jint DEFAULT_HOTKEY_VALUE = 0x8000;

  // What updateLook's mask names.
  static constexpr jint LOOK_HOVER = 1;
  static constexpr jint LOOK_HIGHLIGHTED = 2;
  static constexpr jint LOOK_FOCUS = 4;

  static constexpr jint MOUSE_ENTERED = 504;
  static constexpr jint MOUSE_EXITED = 505;
  static constexpr jint FOCUS_GAINED = 1004;
  static constexpr jint FOCUS_LOST = 1005;

  J_CAST_TO_INTERFACE(gui_Rect, util_Sortable)

  gui_Gadget(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void moveBy(jint dx, jint dy) override;
  jboolean contains(jint x, jint y) override;
  virtual void setState(jint newState);
  virtual void invalidate(jint ix1, jint iy1, jint ix2, jint iy2, jint delayMs);
  virtual void focusEvent(jint eventId);
  virtual jboolean isActive();
  virtual void reset();
  virtual void command(jint code, jint value, java_lang_Object* obj);
  virtual void configure(gui_GadgetParameters* params);
  virtual void mouseEvent(jint eventId, jint modifiers, jint x, jint y);
  virtual void keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar);
  virtual void setCursor(jint cursorType);
  virtual void takeFocus();
  virtual void setHighlighted(jboolean on);
  virtual void paint(gui_GC* gc);
  virtual void paintArea(gui_GC* gc, jint ax1, jint ay1, jint ax2, jint ay2);
  virtual void resizeBy(jint dw, jint dh);
  virtual void setTooltip(java_lang_String* tip);
  virtual void setEnabled(jboolean on);
  virtual void setText(java_lang_String* newText);

  // Orders by id.
  jboolean compare(util_Sortable* other, jint mode) override;

  void repaint();
  void repaintAfter(jint delayMs);
  void invalidateInner(jint ix1, jint iy1, jint ix2, jint iy2);
  void setVisible(jboolean on);
  void moveTo(jint x, jint y) { moveBy(x - x1, y - y1); }
  jint updateLook(jint mask);
  jboolean isReachable();
  gui_GadgetPanel* findPanel();
  // When this gadget has its parent's mouse, the parent lets go of its
  // capture and looks again at what lies under the pointer.
  void releaseMouse();
  void notifyParent(jint value, java_lang_Object* obj);
  void logError(java_lang_String* context, java_lang_Throwable* error);
  void setHotkey(java_lang_String* modifiers, java_lang_String* key, jint value);
  static void sendCommand(gui_Gadget* target, jint code, jint value, java_lang_Object* obj);

  // The modifier bits and key code that hot-key names give; false when a
  // name is not in the tables. modifiers may be null or empty.
  static jboolean lookUpHotkey(java_lang_String* modifiers, java_lang_String* key, jint* bits, jint* keyCode);

  // One element of a "hotkey" list: modifier names and a key name joined by
  // '+', optionally followed by '=' and a decimal value.
  static jboolean parseHotkey(java_lang_String* element, jint* bits, jint* keyCode, jint* value);

  static util_IntValueHashtable* modifierNames;
  static util_IntValueHashtable* keyNames;
  // The shape of a gadget that is hit nowhere.
  static jintArray* noShape;

  gui_GadgetEnvironment* environment = nullptr;
  jint id = 0;
  java_lang_String* name = nullptr;
  gui_GadgetContainer* parent = nullptr;
  gui_Look* look = nullptr;
  gui_Rect* inner = nullptr;
  jboolean visible = false;
  jboolean repaintPending = false;
  jintArray* shape = nullptr;
  gui_look_Text* text = nullptr;
  jboolean upperCase = false;
  java_lang_String* tooltip = nullptr;
  jboolean autoTooltip = false;
  jboolean rtl = false;
  jboolean enabled = false;
  jboolean hover = false;
  jboolean focused = false;
  jboolean highlighted = false;
  jint state = 0;
  jint defaultValue = 0;
  jboolean keepState = false;
  jint changeTime = 0;

  static void clinit();

protected:
  // The environment's gadget clock (0 without an environment).
  jint clock();
  gui_GadgetContainerRoot* root();

private:
  static void fillKeyNames();
  void storeText(java_lang_String* newText);
  void selectTextLine();
  void applyStates(gui_GadgetParameters* params, java_lang_String* states);
  void configureLook(gui_GadgetParameters* params);
  void parseShape(java_lang_String* value);
  void setShapePoints(jintArray* points);
  void parseHotkeys(gui_GadgetParameters* params, java_lang_String* list);
  void parseHotkeyElement(java_lang_String* element);
  void parseDefault(java_lang_String* value);
  void parseInner(gui_GadgetParameters* params);
  void commandTooltip(jint value, java_lang_Object* obj);
  void setTextFromObject(java_lang_Object* obj);
  void parentReevaluatesHoverAndFocus();
  void fileHotkey(jint bits, jint keyCode, jint value);
};

J_DECLARE_ARRAY(gui_Gadget*);
