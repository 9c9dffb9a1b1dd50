// A track along one axis with a thumb between a page-up and a page-down
// part. Its position runs from 0 to total - visible; the thumb's length
// shows visible / total of the track. Pixel and position arithmetic is done
// in 64 bits, so large totals do not overflow.
#pragma once
#include "gui/CompositeGadget.h"

class gui_control_Action;
class gui_control_Control;

class gui_control_Slider : public gui_CompositeGadget {
  J_CLASS(gui_control_Slider)

public:
  static constexpr jint defaultMinimumThumb = 5;

  gui_control_Slider(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void reset() override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;
  void addChild(gui_Gadget* child, gui_GadgetParameters* params) override;
  gui_Gadget* createGadget(java_lang_String* className, jint childId, java_lang_String* childName) override;
  void createChildren(gui_GadgetParameters* params) override;

  // The keys a scroll bar reads at its own level for its slider.
  void readKeys(gui_GadgetParameters* params);
  void layout(jint p, jint v, jint t);
  void setPosition(jint p, jboolean report);
  jint trackLength();
  jint thumbLength();
  jboolean hasThumb();
  // The position that puts the thumb's start grabOffset pixels before the
  // pointer; -1 when the thumb fills the track and cannot move.
  jint positionAt(jint pointer, jint grabOffset);

  jboolean horizontal = false;
  jboolean fixedThumb = false;
  jint minimumThumb = defaultMinimumThumb;
  jint unit = 1;
  jint page = 0;
  jint position = 0;
  jint visibleAmount = 0;
  jint total = 0;
  jint granularity = 0;
  jint grabOffset = 0;
  gui_control_Action* pageUp = nullptr;
  gui_control_Action* pageDown = nullptr;
  gui_control_Control* thumb = nullptr;
  gui_Rect* pageUpInsets = nullptr;
  gui_Rect* pageDownInsets = nullptr;
  gui_Rect* thumbInsets = nullptr;
  // Set by a scroll bar that has read the keys for it.
  jboolean keysGiven = false;

private:
  jint pageStep() { return page > 0 ? page : visibleAmount - 1; }
  jint innerStart() { return horizontal ? inner->x1 : inner->y1; }
  jint innerEnd() { return horizontal ? inner->x2 : inner->y2; }
  jint nearInset(gui_Rect* insets) { return horizontal ? insets->x1 : insets->y1; }
  jint farInset(gui_Rect* insets) { return horizontal ? insets->x2 : insets->y2; }
  jint along(jint x, jint y) { return horizontal ? x : y; }
  void ensureParts();
  gui_Gadget* prepareAcross(gui_Gadget* part);
  void placePart(gui_Gadget* part, gui_Rect* insets, jint from, jint to);
  void refreshPointer();
  jboolean thumbHeld();

  jboolean refreshing = false;
};
