#include "gui/Rect.h"

#include "gui/GadgetParameters.h"
#include "lib/util/InitStringTokenizer.h"

J_DEFINE_CLASS(gui_Rect, util_Debuggable, nullptr)
J_DEFINE_ARRAY(A14, gui_Rect*, &gui_Rect::classRecord)
J_DEFINE_ARRAY(A39, jArray<gui_Rect*>*, jArrayRecordOf<gui_Rect*>())

namespace {

// A layout value starting with '+' is a size rather than a position.
bool isSize(java_lang_String* s) { return s != nullptr && s->count > 0 && s->chars[0] == '+'; }

// A size with a trailing '!' flips to the other side in right-to-left layouts.
bool isDirectionalSize(java_lang_String* s) { return isSize(s) && s->count > 1 && s->chars[s->count - 1] == '!'; }

jint sizeOf(java_lang_String* s) {
  jint end = isDirectionalSize(s) ? s->count - 1 : s->count;
  return util_StringParser::parseInt(s, 1, end);
}

jint horizontalPosition(java_lang_String* s, gui_Rect* reference, jboolean rtl) {
  jint code = gui_InitStringTokenizer::parseDirectionalAnchor(s, rtl);
  return gui_InitStringTokenizer::resolveAnchor(code, reference->x1, reference->x2);
}

jint verticalPosition(java_lang_String* s, gui_Rect* reference) {
  jint code = gui_InitStringTokenizer::parseAnchor(s);
  return gui_InitStringTokenizer::resolveAnchor(code, reference->y1, reference->y2);
}

}  // namespace

void gui_Rect::moveBy(jint dx, jint dy) {
  x1 += dx;
  x2 += dx;
  y1 += dy;
  y2 += dy;
}

jboolean gui_Rect::contains(jint x, jint y) { return x1 <= x && x < x2 && y1 <= y && y < y2; }

jboolean gui_Rect::intersects(jint ox1, jint oy1, jint ox2, jint oy2) {
  return x1 < ox2 && y1 < oy2 && ox1 < x2 && oy1 < y2;
}

void gui_Rect::unite(jint ox1, jint oy1, jint ox2, jint oy2) {
  if (ox1 < x1) x1 = ox1;
  if (oy1 < y1) y1 = oy1;
  if (ox2 > x2) x2 = ox2;
  if (oy2 > y2) y2 = oy2;
}

void gui_Rect::setBounds(jint nx1, jint ny1, jint nx2, jint ny2) {
  x1 = nx1;
  y1 = ny1;
  x2 = nx2;
  y2 = ny2;
}

void gui_Rect::parse(gui_GadgetParameters* params, gui_Rect* reference, jboolean rtl) {
  parseHorizontal(params->get("l"_j), params->get("r"_j), reference, rtl);
  parseVertical(params->get("t"_j), params->get("b"_j), reference);
}

void gui_Rect::parseHorizontal(java_lang_String* left, java_lang_String* right, gui_Rect* reference, jboolean rtl) {
  if (left != nullptr && !isSize(left)) x1 = horizontalPosition(left, reference, rtl);
  if (right == nullptr) return;
  if (isSize(right)) {
    jint n = sizeOf(right);
    if (isDirectionalSize(right) && rtl) {
      x2 = x1;
      x1 -= n;
    } else {
      x2 = x1 + n;
    }
    return;
  }
  x2 = horizontalPosition(right, reference, rtl);
  if (!isSize(left)) return;
  jint n = sizeOf(left);
  if (isDirectionalSize(left) && rtl) {
    x1 = x2;
    x2 += n;
  } else {
    x1 = x2 - n;
  }
}

void gui_Rect::parseVertical(java_lang_String* top, java_lang_String* bottom, gui_Rect* reference) {
  if (top != nullptr && !isSize(top)) y1 = verticalPosition(top, reference);
  if (bottom == nullptr) return;
  if (isSize(bottom)) {
    y2 = y1 + sizeOf(bottom);
    return;
  }
  y2 = verticalPosition(bottom, reference);
  if (isSize(top)) y1 = y2 - sizeOf(top);
}

gui_Rect* gui_Rect::insets(gui_Rect* outer, gui_Rect* inner) {
  return jnew<gui_Rect>(inner->x1 - outer->x1, inner->y1 - outer->y1, outer->x2 - inner->x2, outer->y2 - inner->y2);
}
