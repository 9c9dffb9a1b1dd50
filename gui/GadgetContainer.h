// A gadget that holds child gadgets: it paints them in order over its own
// look, routes mouse events to the child under the mouse (keeping it while a
// button is down), routes keys to its focused child, finds children by id,
// resets them and builds them from the layout's "ctls" list.
//
// Children keep root coordinates: adding a child moves it by this
// container's inner origin once, and moving the container moves them all.
//
// Also here: the dirty-rectangle list that buffered containers and the
// root's repaint ring share (fileDirty).
#pragma once
#include "gui/Gadget.h"

class util_AsynVector;

class gui_GadgetContainer : public gui_Gadget {
  J_RECORD(gui_GadgetContainer)

public:
  static constexpr jint MOUSE_PRESSED = 501;
  static constexpr jint MOUSE_RELEASED = 502;
  static constexpr jint MOUSE_MOVED = 503;
  static constexpr jint MOUSE_DRAGGED = 506;
  // Cuts smaller than this merge instead (a sliver is not worth a copy).
  static constexpr jint minimumCut = 4;

  gui_GadgetContainer(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  // ---- gadget slots ----
  void moveBy(jint dx, jint dy) override;
  void focusEvent(jint eventId) override;
  void reset() override;
  void configure(gui_GadgetParameters* params) override;
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;
  void keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) override;
  void paintArea(gui_GC* gc, jint ax1, jint ay1, jint ax2, jint ay2) override;

  // ---- the container's own slots ----
  virtual gui_Gadget* childUnderMouse();
  virtual gui_Gadget* findChildById(jint childId);
  virtual void updateHover();
  virtual void addChild(gui_Gadget* child, gui_GadgetParameters* params);
  virtual void add(gui_Gadget* child);
  virtual void registerId(gui_Gadget* child);
  virtual void resetChildren();
  virtual gui_Gadget* createGadget(java_lang_String* className, jint childId, java_lang_String* childName);
  virtual void createChildren(gui_GadgetParameters* params);

  // ---- plain operations ----
  // The topmost visible child that contains the point, or null.
  gui_Gadget* childAt(jint x, jint y);
  void commandChild(jint childId, jint code, jint value, java_lang_Object* obj);
  void setFocusedChild(gui_Gadget* child);
  void syncFocus();
  void paintChildren(gui_GC* gc, jint ax1, jint ay1, jint ax2, jint ay2, jint from);
  void resetRange(jint low, jint high);
  void createChildrenFrom(gui_GadgetParameters* params, java_lang_String* list);
  // Clips the rectangle to this container and files it into list.
  jint addDirty(jint dx1, jint dy1, jint dx2, jint dy2, jArray<gui_Rect*>* list, jint count);
  void moveChildren(jint dx, jint dy);
  jint childCount();
  gui_Gadget* childAtIndex(jint index);

  // Files the rectangle into a dirty list of preallocated rectangles (its
  // length is the capacity): contained rectangles are dropped, overlaps are
  // cut or merged, and a full list merges the rectangle into its nearest
  // entry. Returns the new count. No allocation.
  static jint fileDirty(jint nx1, jint ny1, jint nx2, jint ny2, jArray<gui_Rect*>* list, jint count);

  gui_Gadget* lastUnderMouse = nullptr;
  util_AsynVector* children = nullptr;
  util_AsynVector* childrenById = nullptr;
  jint mouseX = 0;
  jint mouseY = 0;
  jboolean captured = false;
  gui_Gadget* hoverChild = nullptr;
  gui_Gadget* focusedChild = nullptr;

protected:
  // The look a container gets when its layout gives it none.
  gui_Look* defaultLook();

private:
  void routeMouse(jint eventId, jint modifiers, jint x, jint y);
  void createChildFromElement(gui_GadgetParameters* params, java_lang_String* element);
  void hoverChildLeaves();
};
