// The game's hint bubble (layout type "BubbleHelp"): the framework's bubble
// with a hint animation (child 9, a kavrel_BubbleAnim) beside its text. A
// text content goes to the text; a script (or null) goes to the animation,
// and the bubble widens or narrows by the animation's room when the
// animation appears or goes.
#pragma once
#include "game/sp/BubbleHelp.h"

class kavrel_BubbleAnim;

class kavrel_BubbleHelp : public sp_BubbleHelp {
  J_CLASS(kavrel_BubbleHelp)

public:
  static constexpr jint animId = 9;

  using sp_BubbleHelp::sp_BubbleHelp;

  void createChildren(gui_GadgetParameters* params) override;
  void setContent(java_lang_Object* obj) override;
  jint getContentSize() override;

  kavrel_BubbleAnim* anim = nullptr;
  jint contentHeight = 0;
  jint animOffset = 0;
};
