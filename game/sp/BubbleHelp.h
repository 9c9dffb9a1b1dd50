// A speech bubble: a dialog whose body and four corner pieces (the two top
// ones point up at a target, the two bottom ones down) are laid out around
// a content area. The bubble sizes itself to its content, stands beside a
// point with one corner piece as its arrow, or at a fixed place, and fades
// in.
//
// Children by id: 1 the body, 2-5 the corner pieces (top-left, top-right,
// bottom-left, bottom-right), 6 an extra button, 7 the "more" button, 8 the
// content. Command -10 (value: a placement word, obj: the content) shows
// the bubble:
//   bits 0-11 x, 16-27 y; bits 12-13 and 28-29 the horizontal and vertical
//   side codes; bit 15 the bubble's own frame margin is not counted; bit 30
//   beside the point (else at it); bit 31 "more" is shown.
#pragma once
#include "gui/GadgetDialog.h"

class sp_BubbleHelp : public gui_GadgetDialog {
  J_CLASS(sp_BubbleHelp)

public:
  static constexpr jint bodyId = 1, firstPieceId = 2, extraId = 6, moreId = 7, contentId = 8;
  static constexpr jint besideBit = 1 << 30;
  static constexpr jint moreBit = jint(0x80000000u);
  static constexpr jint noFrameBit = 1 << 15;

  sp_BubbleHelp(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  jboolean contains(jint x, jint y) override;
  void setState(jint newState) override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;
  void paintArea(gui_GC* gc, jint ax1, jint ay1, jint ax2, jint ay2) override;
  gui_Gadget* childUnderMouse() override;
  void createChildren(gui_GadgetParameters* params) override;
  void show() override;
  void open(gui_GadgetPanel* newOwner, jboolean isModal) override;
  virtual void setContent(java_lang_Object* obj);
  // The content's size as its look measures it: height << 16 | width; 0
  // without content.
  virtual jint getContentSize();

  void showAt(jint placement, java_lang_Object* content);
  void placeAt(jint x, jint y, jint ax, jint ay);
  void placeBeside(jint x, jint y, jint placement);
  void layoutPieces(jint dw, jint dh);
  // The appear animation: frames of stepMs each from now.
  void startAppear(jint frames, jint stepMs);
  // The blend (1-256) of the appear animation now; 256 when none runs.
  jint appearBlend();

  gui_Gadget* body = nullptr;
  jArray<gui_Gadget*>* pieces;
  gui_Gadget* arrow = nullptr;
  gui_Gadget* extra = nullptr;
  gui_Gadget* more = nullptr;
  jintArray* tipMargins;
  gui_Gadget* content = nullptr;
  // The content's width in the layout: a wrapping text keeps it.
  jint contentWidth = 0;
  jint appearFrames = 0;
  jint appearStepMs = 0;

private:
  void useArrow(gui_Gadget* piece);
  gui_Rect* parentInner();
};
