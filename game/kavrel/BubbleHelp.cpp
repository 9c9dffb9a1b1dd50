/*
 * Routes a hint's content either to the base bubble's text or to the animation child, and keeps
 * the layout in step with whether that child is visible. createChildren has to run first, because
 * it records the height and the offset that the other two methods use.
 */
#include "game/kavrel/BubbleHelp.h"

#include "game/kavrel/BubbleAnim.h"

J_DEFINE_CLASS(kavrel_BubbleHelp, sp_BubbleHelp, nullptr)

void kavrel_BubbleHelp::createChildren(gui_GadgetParameters* params) {
  sp_BubbleHelp::createChildren(params);
  gui_Gadget* child = findChildById(animId);
  anim = child != nullptr && jInstanceOf(child, &kavrel_BubbleAnim::classRecord) ? static_cast<kavrel_BubbleAnim*>(child)
                                                                                 : nullptr;
  if (content != nullptr) contentHeight = content->y2 - content->y1;
  if (content != nullptr && anim != nullptr) animOffset = content->x1 - anim->x1;
}

void kavrel_BubbleHelp::setContent(java_lang_Object* obj) {
  if (obj != nullptr && jInstanceOf(obj, &java_lang_String::classRecord)) {
    sp_BubbleHelp::setContent(obj);
    return;
  }
  if (anim == nullptr) return;
  jboolean wasVisible = anim->visible;
  anim->command(CMD_SET_VALUE, 0, obj);
  // Replacing one script with another leaves the pieces alone, since a second shift would push the
  // text too far.
  if (anim->visible == wasVisible) return;
  // With the text at x 60 and the animation at x 10, this is +50 or -50.
  jint shift = anim->visible ? animOffset : -animOffset;
  layoutPieces(shift, 0);
  if (content != nullptr) content->moveBy(shift, 0);
}

// With the animation the bubble is never lower than its layout made room
// for.
jint kavrel_BubbleHelp::getContentSize() {
  jint size = sp_BubbleHelp::getContentSize();
  if (anim == nullptr || !anim->visible) return size;
  jint height = (size >> 16) & 0xFFFF;
  return (height < contentHeight ? contentHeight : height) << 16 | (size & 0xFFFF);
}
