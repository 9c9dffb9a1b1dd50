/*
 * Sizes a speech bubble to its content, places it at or beside a point, and paints its fade-in.
 * The set-value command runs showAt, which hides the bubble, stores and measures the content,
 * passes the size change to layoutPieces and then calls placeAt or placeBeside; show makes it
 * visible. The corner pieces and tip margins gathered in createChildren serve placeBeside, which
 * picks one piece as the arrow. The fade keeps its timing in changeTime, appearFrames and
 * appearStepMs, which paintArea reads through appearBlend.
 */
#include "game/sp/BubbleHelp.h"

#include "gui/GC.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetEnvironment.h"
#include "gui/Look.h"
#include "gui/look/Font.h"
#include "gui/look/LabelLook.h"
#include "gui/look/Text.h"
#include "gui/look/TextStyle.h"
#include "lib/util/AsynVector.h"
#include "platform/image/pop/Alpha.h"

J_DEFINE_CLASS(sp_BubbleHelp, gui_GadgetDialog, nullptr)

namespace {
constexpr jint topLeft = 0, topRight = 1, bottomLeft = 2, bottomRight = 3;
jint width(gui_Rect* r) { return r->x2 - r->x1; }
jint atLeastZero(jint v) { return v < 0 ? 0 : v; }
}  // namespace

sp_BubbleHelp::sp_BubbleHelp(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_GadgetDialog(environment, id, name), pieces(jNewArray<gui_Gadget*>(4)), tipMargins(jNewArray<jint>(4)) {}

// ---- children ---------------------------------------------------------------------------------

void sp_BubbleHelp::createChildren(gui_GadgetParameters* params) {
  gui_GadgetDialog::createChildren(params);
  body = findChildById(bodyId);
  for (jint i = 0; i < 4; i++) {
    gui_Gadget* piece = findChildById(firstPieceId + i);
    pieces->data[i] = piece;
    if (piece == nullptr) continue;
    piece->setVisible(false);
    jboolean left = i == topLeft || i == bottomLeft;
    // The distance from the bubble's edge to the tip, on the piece's own side. It is taken here,
    // before any piece is slid, so that placeBeside starts from the layout position each time.
    tipMargins->data[i] = left ? piece->inner->x1 - x1 : x2 - piece->inner->x2;
  }
  extra = findChildById(extraId);
  more = findChildById(moreId);
  content = findChildById(contentId);
  // Kept because showAt later resizes content, while text must still wrap at the layout's width.
  if (content != nullptr) contentWidth = content->x2 - content->x1;
}

void sp_BubbleHelp::setContent(java_lang_Object* obj) {
  if (content != nullptr) content->command(CMD_SET_VALUE, 0, obj);
}

// A wrapping label measures its text on one line; in the bubble it keeps
// the layout's width and grows by the lines its text wraps into.
jint sp_BubbleHelp::getContentSize() {
  if (content == nullptr || content->look == nullptr) return 0;
  gui_Look* look = content->look->resolve(content);
  if (look == nullptr) return 0;
  jint size = look->measure(content);
  if (!jInstanceOf(look, &gui_look_LabelLook::classRecord) || content->text == nullptr) return size;
  auto* label = static_cast<gui_look_LabelLook*>(look);
  gui_look_Font* font = label->style == nullptr ? nullptr : label->style->font;
  if (!label->wrap || font == nullptr || font->lineHeight <= 0 || (size & 0xFFFF) <= contentWidth) return size;
  util_AsynVector* lines = content->text->wrap(font, label->style->availableWidth(contentWidth));
  jint count = lines == nullptr || lines->elementCount == 0 ? 1 : lines->elementCount;
  // What the measured height has beyond one line is margin. A text measured 500 wide and 20 high
  // with line height 16, wrapped at 200 into 3 lines, gives margin 4 and height 3 * 16 + 4 = 52.
  jint margins = ((size >> 16) & 0xFFFF) - font->lineHeight;
  jint height = count * font->lineHeight + (margins > 0 ? margins : 0);
  return height << 16 | contentWidth;
}

// ---- the dialog ---------------------------------------------------------------------------------

void sp_BubbleHelp::open(gui_GadgetPanel* newOwner, jboolean isModal) {
  // Drops a fade left from an earlier opening; appearBlend then reports 256.
  appearStepMs = 0;
  gui_GadgetDialog::open(newOwner, isModal);
}

// A bubble takes no focus: the game keeps its keys.
void sp_BubbleHelp::show() {
  setEnabled(true);
  if (!visible) {
    setVisible(true);
    repaint();
  }
}

jboolean sp_BubbleHelp::contains(jint x, jint y) {
  // Just the body and the current arrow count, so other points in the bubble's rectangle do not
  // belong to it.
  if (body != nullptr && body->contains(x, y)) return true;
  return arrow != nullptr && arrow->contains(x, y);
}

void sp_BubbleHelp::setState(jint newState) {
  gui_GadgetDialog::setState(newState);
  if (body != nullptr) body->setState(newState);
  for (gui_Gadget* piece : *pieces)
    if (piece != nullptr) piece->setState(newState);
}

void sp_BubbleHelp::command(jint code, jint value, java_lang_Object* obj) {
  if (code == CMD_SET_VALUE) {
    showAt(value, obj);
    return;
  }
  gui_GadgetDialog::command(code, value, obj);
}

// Anywhere inside the bubble that no child takes counts as "more" while it
// is shown, so the whole bubble is its button.
gui_Gadget* sp_BubbleHelp::childUnderMouse() {
  gui_Gadget* under = gui_GadgetDialog::childUnderMouse();
  // An inactive child is passed over, so a press on it can still reach more.
  if (under != nullptr && under->isActive()) return under;
  if (more != nullptr && more->visible && inner->contains(mouseX, mouseY)) return more;
  return nullptr;
}

void sp_BubbleHelp::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  gui_GadgetDialog::mouseEvent(eventId, modifiers, x, y);
  // childUnderMouse gives null where no active child lies and more does not stand in, so such a
  // press closes the bubble with -1.
  if (eventId == MOUSE_PRESSED && childUnderMouse() == nullptr) finish(-1, nullptr);
}

// ---- the appear animation -----------------------------------------------------------------------

void sp_BubbleHelp::startAppear(jint frames, jint stepMs) {
  appearFrames = frames;
  appearStepMs = stepMs;
  changeTime = clock();
  repaint();
}

jint sp_BubbleHelp::appearBlend() {
  if (appearStepMs <= 0 || appearFrames <= 0) return 256;
  // The + 1 keeps the first frame from being invisible. With 4 frames of 50 ms the blend is 64 at
  // 0 ms, 128 at 50, 192 at 100 and 256 from 150.
  jint frame = (clock() - changeTime) / appearStepMs + 1;
  if (frame >= appearFrames) return 256;
  return frame * 256 / appearFrames;
}

void sp_BubbleHelp::paintArea(gui_GC* gc, jint ax1, jint ay1, jint ax2, jint ay2) {
  jint blend = appearBlend();
  if (blend >= 256) {
    appearStepMs = 0;
    gui_GadgetDialog::paintArea(gc, ax1, ay1, ax2, ay2);
    return;
  }
  // The next frame's picture is due at the next step boundary.
  jint elapsed = clock() - changeTime;
  // With 50 ms steps and 70 ms elapsed, this waits 30 ms.
  repaintAfter(appearStepMs - elapsed % appearStepMs);
  // The blend is borrowed for this paint, so both fields are put back afterwards. An operation
  // already set is kept and just gets the blend as its parameter.
  rt_image_POP* keptOp = compositeOp;
  jint keptParam = compositeParam;
  if (compositeOp == nullptr) compositeOp = rt_image_Graphics::alphaPop;
  compositeParam = blend;
  gui_GadgetDialog::paintArea(gc, ax1, ay1, ax2, ay2);
  compositeOp = keptOp;
  compositeParam = keptParam;
}

// ---- placing --------------------------------------------------------------------------------------

gui_Rect* sp_BubbleHelp::parentInner() {
  if (parent != nullptr && parent->inner != nullptr) return parent->inner;
  static gui_Rect* screen = nullptr;
  if (screen == nullptr) screen = jnew<gui_Rect>(0, 0, 800, 600);
  return screen;
}

void sp_BubbleHelp::showAt(jint placement, java_lang_Object* obj) {
  setVisible(false);
  setContent(obj);
  if (content != nullptr) {
    jint size = getContentSize();
    // These are differences from the present size, not the layout's, so repeated calls do not add
    // up.
    jint dw = (size & 0xFFFF) - width(content);
    jint dh = ((size >> 16) & 0xFFFF) - (content->y2 - content->y1);
    content->resizeBy(dw, dh);
    layoutPieces(dw, dh);
  }
  if (more != nullptr) more->setVisible((placement & moreBit) != 0);
  // Each coordinate has 12 bits: 0x00320064 means x 100 and y 50.
  jint x = placement & 0xFFF, y = (placement >> 16) & 0xFFF;
  if (placement & besideBit)
    placeBeside(x, y, placement);
  else
    placeAt(x, y, (placement >> 12) & 3, (placement >> 28) & 3);
}

void sp_BubbleHelp::layoutPieces(jint dw, jint dh) {
  if (dw == 0 && dh == 0) return;
  gui_GadgetDialog::resizeBy(dw, dh);
  if (body != nullptr) body->resizeBy(dw, dh);
  // Right-hand pieces follow the width and bottom ones the height, which keeps them at their
  // corners; the top-left piece stays.
  if (pieces->data[topRight] != nullptr) pieces->data[topRight]->moveBy(dw, 0);
  if (pieces->data[bottomLeft] != nullptr) pieces->data[bottomLeft]->moveBy(0, dh);
  if (pieces->data[bottomRight] != nullptr) pieces->data[bottomRight]->moveBy(dw, dh);
  if (extra != nullptr) extra->moveBy(dw, 0);
  if (more != nullptr) more->moveBy(dw, dh);
}

void sp_BubbleHelp::useArrow(gui_Gadget* piece) {
  if (arrow != nullptr && arrow != piece) arrow->setVisible(false);
  arrow = piece;
  if (arrow != nullptr) arrow->setVisible(true);
}

// The point (x, y) is the bubble's left, right or centre (ax 0 or 3, 1, 2)
// and top, bottom or centre (ay); the bubble stays inside its parent.
void sp_BubbleHelp::placeAt(jint x, jint y, jint ax, jint ay) {
  useArrow(nullptr);
  gui_Rect* p = parentInner();
  jint w = x2 - x1, h = y2 - y1;
  jint left = ax == 1 ? x - w : ax == 2 ? x - w / 2 : x;
  jint top = ay == 1 ? y - h : ay == 2 ? y - h / 2 : y;
  // The far edge is checked before the near one, so a bubble larger than its parent keeps its top
  // left in view. In a parent from 0 to 800, a bubble 200 wide with its left at 700 moves to 600.
  if (left + w > p->x2) left = p->x2 - w;
  if (left < p->x1) left = p->x1;
  if (top + h > p->y2) top = p->y2 - h;
  if (top < p->y1) top = p->y1;
  moveBy(left - x1, top - y1);
}

void sp_BubbleHelp::placeBeside(jint x, jint y, jint placement) {
  gui_Rect* p = parentInner();
  gui_Rect* b = body != nullptr ? static_cast<gui_Rect*>(body) : static_cast<gui_Rect*>(this);
  jboolean noFrame = (placement & noFrameBit) != 0;
  // Beside a point the side codes are read as single flags: bit 28 prefers above, bit 13 lets the
  // pieces swap and bit 12 tries the right one first.
  jboolean preferAbove = (placement & (1 << 28)) != 0;
  jboolean eitherPiece = (placement & (1 << 13)) != 0;
  jboolean rightFirst = (placement & (1 << 12)) != 0;
  jint f = noFrame ? 0 : inner->y1 - y1, e = noFrame ? 0 : y2 - inner->y2;
  jint l = noFrame ? 0 : inner->x1 - x1, m = noFrame ? 0 : x2 - inner->x2;
  gui_Rect* topLeftInner = pieces->data[topLeft] != nullptr ? pieces->data[topLeft]->inner : b;
  gui_Rect* bottomLeftInner = pieces->data[bottomLeft] != nullptr ? pieces->data[bottomLeft]->inner : b;
  // Above the point when it fits there and either is asked for or it would
  // not fit below.
  jboolean above = b->y1 + y - bottomLeftInner->y2 - f >= p->y1 &&
                   (preferAbove || b->y2 - topLeftInner->y1 + e + y > p->y2);
  jint leftIndex = above ? bottomLeft : topLeft, rightIndex = above ? bottomRight : topRight;
  jint g = above ? bottomLeftInner->y2 - 1 : topLeftInner->y1;
  jint yy = above ? y - f : y + e;
  gui_Gadget* leftPiece = pieces->data[leftIndex];
  gui_Gadget* rightPiece = pieces->data[rightIndex];
  jint A = x1 + tipMargins->data[leftIndex], R = x2 - tipMargins->data[rightIndex];
  jint C = atLeastZero(b->x2 + m + x - p->x2 - A);  // how far the left piece pushes it out on the right
  jint W = atLeastZero(p->x1 + R + l - b->x1 - x);  // how far the right piece pushes it out on the left
  // The span between the unshifted tips A and R limits how far a tip may slide. Without swapping,
  // the widths of both pieces are taken off it.
  jint D = R - A;
  if (!eitherPiece)
    D -= (leftPiece != nullptr ? width(leftPiece->inner) : 0) + (rightPiece != nullptr ? width(rightPiece->inner) : 0);
  jboolean useLeft;
  jint s;
  // The alternative shift puts the other piece's tip where the first
  // piece's tip would be, so that both leave the bubble at one place.
  if (W > D || (!rightFirst && C <= D)) {
    // When the pieces may swap, the smaller shift wins. With A 20, R 220 and C 150, W2 is 50, so
    // the right piece is used and its tip stands at 220 - 50 = 170, the same spot as 20 + 150.
    jint W2 = atLeastZero(R - A - C);
    useLeft = !eitherPiece || C <= W2;
    s = useLeft ? C : W2;
  } else {
    jint C2 = atLeastZero(R - A - W);
    useLeft = eitherPiece && W > C2;
    s = useLeft ? C2 : W;
  }
  gui_Gadget* piece = useLeft ? leftPiece : rightPiece;
  useArrow(piece);
  if (useLeft) {
    // The piece slides first, because A was measured before the bubble moves. The move then brings
    // the tip to x + m.
    if (piece != nullptr) piece->moveBy(A + s - piece->inner->x1, 0);
    moveBy(x + m - (A + s), yy - g);
  } else {
    if (piece != nullptr) piece->moveBy(R - s - piece->inner->x2, 0);
    moveBy(x - l - (R - s), yy - g);
  }
}
