/*
 * Sizes a popup to its text and places it by anchors around a given point. Changes of text, state
 * or point all end in layout, which measures the text in the style found through the look, then
 * positions the result within the parent's inner rectangle. show sets text, line and point before
 * that layout and only then the visibility; followState picks another line for a tip already set
 * up.
 */
#include "gui/control/ToolTip.h"

#include <algorithm>

#include "gui/GadgetParameters.h"
#include "gui/LookComponent.h"
#include "gui/look/CompositeLook.h"
#include "gui/look/LabelLook.h"
#include "gui/look/MultiText.h"
#include "gui/look/TextStyle.h"
#include "lib/util/InitStringTokenizer.h"
#include "lib/util/IntVector.h"

J_DEFINE_CLASS(gui_control_ToolTip, gui_BufferedGadgetContainer, nullptr)

gui_control_ToolTip::gui_control_ToolTip(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_BufferedGadgetContainer(environment, id, name) {
  visible = false;
}

// ---- configuration ---------------------------------------------------------------

void gui_control_ToolTip::readAnchors(gui_GadgetParameters* params, java_lang_String* key, jint* anchor,
                                      jint* alternative) {
  java_lang_String* value = params->get(key);
  // A missing key leaves both anchors as they are.
  if (value == nullptr) return;
  jint slash = value->indexOf('/');
  java_lang_String* first = slash < 0 ? value : value->substring(0, slash);
  *anchor = gui_InitStringTokenizer::parseAnchor(first->trim());
  // Equal anchors tell place that there is nothing to flip to.
  if (slash < 0) {
    *alternative = *anchor;
    return;
  }
  java_lang_String* second = value->substring(slash + 1)->trim();
  *alternative = second->equals("*"_j) ? KEEP_INSIDE : gui_InitStringTokenizer::parseAnchor(second);
}

void gui_control_ToolTip::configure(gui_GadgetParameters* params) {
  moveTo(-10000, -10000);
  gui_BufferedGadgetContainer::configure(params);
  // The configured size becomes padding around the text. It must be taken before layout, which
  // overwrites the bounds.
  extraWidth = x2 - x1;
  extraHeight = y2 - y1;
  readAnchors(params, "x"_j, &xAnchor, &altXAnchor);
  readAnchors(params, "y"_j, &yAnchor, &altYAnchor);
  layout();
}

// ---- text and state --------------------------------------------------------------

void gui_control_ToolTip::selectLine(jint line) {
  if (!jInstanceOf(text, &gui_look_MultiText::classRecord)) return;
  auto* multi = static_cast<gui_look_MultiText*>(text);
  multi->selectLine(multi->lineEnds->elementCount < 2 ? 0 : line);
}

jboolean gui_control_ToolTip::textIsEmpty() { return text == nullptr || text->length == 0; }

void gui_control_ToolTip::show(java_lang_String* tipText, jint line, jint x, jint y) {
  // Calls the gadget's setText directly: this class's own would lay out at once, with the old line
  // and point. A null tipText keeps the current text.
  if (tipText != nullptr) gui_Gadget::setText(tipText);
  selectLine(line);
  pointX = x;
  pointY = y;
  layout();
  setVisible(!textIsEmpty());
}

void gui_control_ToolTip::followState(jint index) {
  if (jInstanceOf(text, &gui_look_MultiText::classRecord) &&
      static_cast<gui_look_MultiText*>(text)->lineEnds->elementCount >= 2)
    static_cast<gui_look_MultiText*>(text)->selectLine(index);
  // An empty alternative hides the tip; a later one with text does not show it again here, that
  // takes show.
  if (visible && textIsEmpty()) setVisible(false);
  layout();
}

void gui_control_ToolTip::setText(java_lang_String* newText) {
  gui_BufferedGadgetContainer::setText(newText);
  layout();
}

void gui_control_ToolTip::setState(jint newState) {
  if (newState == state) return;
  gui_BufferedGadgetContainer::setState(newState);
  // The look may resolve to another style in the new state, so findStyle has to search again.
  style = nullptr;
  layout();
}

void gui_control_ToolTip::hide() {
  if (!visible) return;
  setVisible(false);
}

void gui_control_ToolTip::reset() {
  hide();
  if (!keepState) setState(0);
  resetChildren();
}

// A packed point: x in the high 16 bits, y in the low, both signed, from
// the root's inner corner.
void gui_control_ToolTip::command(jint code, jint value, java_lang_Object* obj) {
  if (code == CMD_SET_VALUE && obj != nullptr && jInstanceOf(obj, &java_lang_String::classRecord)) {
    jint ox = parent != nullptr ? parent->inner->x1 : 0;
    jint oy = parent != nullptr ? parent->inner->y1 : 0;
    // For example 0x0064FFF6 is x 100 and y -10 from the inner corner. The current state picks the
    // line.
    show(static_cast<java_lang_String*>(obj), state, ox + (value >> 16), oy + jshort(value));
    return;
  }
  gui_BufferedGadgetContainer::command(code, value, obj);
}

// ---- layout ------------------------------------------------------------------------

gui_look_TextStyle* gui_control_ToolTip::findStyle() {
  // Only a found style is cached; while it is null, each call searches again.
  if (style != nullptr || look == nullptr) return style;
  gui_Look* resolved = look->resolve(this);
  gui_look_LabelLook* label = nullptr;
  if (resolved != nullptr && jInstanceOf(resolved, &gui_look_CompositeLook::classRecord))
    label = static_cast<gui_look_CompositeLook*>(resolved)->label;
  else if (resolved != nullptr && jInstanceOf(resolved, &gui_look_LabelLook::classRecord))
    label = static_cast<gui_look_LabelLook*>(resolved);
  style = label != nullptr ? label->style : nullptr;
  return style;
}

// The start of a tip of size anchored at point; with the alternative it
// flips when sticking out of low .. high, or is pushed back inside.
jint gui_control_ToolTip::place(jint point, jint anchor, jint alternative, jint size, jint low, jint high) {
  jint start = point - gui_LookComponent::resolveAnchor(anchor, 0, size);
  // The lower limit is applied last, so a tip larger than the area starts at low and sticks out at
  // the far end.
  if (alternative == KEEP_INSIDE) return std::max(std::min(start, high - size), low);
  // With point 100, size 60 and area 0 to 120, an anchor resolving to 0 would end at 160; an
  // alternative resolving to 60 starts at 40 instead. The flipped place is not checked again.
  if (alternative != anchor && (start < low || start + size > high))
    start = point - gui_LookComponent::resolveAnchor(alternative, 0, size);
  return start;
}

void gui_control_ToolTip::layout() {
  repaint();
  gui_look_TextStyle* s = findStyle();
  jint width = 0;
  jint height = 0;
  if (s != nullptr && s->font != nullptr && text != nullptr) {
    // Width is in the low 16 bits and height in the high: 0x000C0050 is 80 wide and 12 high. The
    // unsigned shift keeps a large height from turning negative.
    jint block = text->measureBlock(s->font);
    width = (block & 0xFFFF) + extraWidth;
    height = jint(uint32_t(block) >> 16) + extraHeight;
  }
  // The new size is set at the old corner first; moveTo then brings the tip to its place.
  setBounds(x1, y1, x1 + width, y1 + height);
  inner->setBounds(x1, y1, x1 + width, y1 + height);
  gui_Rect none;
  gui_Rect* area = parent != nullptr ? parent->inner : &none;
  jint left = place(pointX, xAnchor, altXAnchor, width, area->x1, area->x2);
  jint top = place(pointY, yAnchor, altYAnchor, height, area->y1, area->y2);
  repaintPending = false;
  moveTo(left, top);
  if (visible) repaint();
}
