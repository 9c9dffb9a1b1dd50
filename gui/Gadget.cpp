/*
 * Holds the behaviour gadgets share: geometry, repaint requests, flags, state, text, tooltip,
 * commands and hot keys. A visible change calls repaint, which sets repaintPending and sends the
 * rectangle up through the parents' invalidate; paint clears the flag and lets the look draw.
 * configure reads the layout keys in an order where later steps rely on earlier ones. Tooltips,
 * cursor and hot keys go through the root, which is found through the environment, and are skipped
 * when there is none.
 */
#include "gui/Gadget.h"

#include <cstring>
#include <string>

#include "gui/GC.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetEnvironment.h"
#include "gui/GadgetPanel.h"
#include "gui/GadgetParameters.h"
#include "gui/Look.h"
#include "gui/look/MultiStateLook.h"
#include "gui/look/MultiText.h"
#include "gui/look/Text.h"
#include "gui/InitStringList.h"
#include "lib/util/InitStringTokenizer.h"
#include "lib/util/IntValueHashtable.h"
#include "lib/util/IntVector.h"

J_DEFINE_CLASS_IMPLEMENTING(gui_Gadget, gui_Rect, util_Sortable, gui_Gadget::clinit)
J_DEFINE_ARRAY(A34, gui_Gadget*, &gui_Gadget::classRecord)

util_IntValueHashtable* gui_Gadget::modifierNames;
util_IntValueHashtable* gui_Gadget::keyNames;
jintArray* gui_Gadget::noShape;

namespace {

java_lang_String* letterName(jint c) {
  jchar ch = jchar(c);
  return jStringFromAnsi(reinterpret_cast<const char*>(&ch), 1);
}

java_lang_String* numberedName(const char* prefix, jint n) {
  std::string s = prefix + std::to_string(n);
  return jStringFromAnsi(s.c_str(), jint(s.size()));
}

bool isBlank(java_lang_String* s) { return s == nullptr || s->count == 0; }

}  // namespace

void gui_Gadget::clinit() {
  // lookUpHotkey takes -1 from either table as "unknown name". The modifier values are single bits
  // so they can be combined: SHIFT with CTRL is 3.
  modifierNames = jnew<util_IntValueHashtable>(8, 0.75f, -1);
  modifierNames->put("SHIFT"_j, 1);
  modifierNames->put("CTRL"_j, 2);
  modifierNames->put("META"_j, 4);
  modifierNames->put("ALT"_j, 8);
  keyNames = jnew<util_IntValueHashtable>(128, 0.75f, -1);
  fillKeyNames();
  // An empty shape differs from a null one: contains finds no point in it, whereas a null shape
  // means the whole rectangle.
  noShape = jNewArray<jint>(0);
}

void gui_Gadget::fillKeyNames() {
  static const struct {
    const char* name;
    jint code;
  } named[] = {{"BACK_SPACE", 8},  {"TAB", 9},           {"ENTER", 10},       {"CLEAR", 12},     {"SHIFT", 16},
               {"CONTROL", 17},    {"ALT", 18},          {"PAUSE", 19},       {"CAPS_LOCK", 20}, {"ESCAPE", 27},
               {"SPACE", 32},      {"PAGE_UP", 33},      {"PAGE_DOWN", 34},   {"END", 35},       {"HOME", 36},
               {"LEFT", 37},       {"UP", 38},           {"RIGHT", 39},       {"DOWN", 40},      {"DELETE", 127},
               {"PRINTSCREEN", 154}, {"INSERT", 155},    {"HELP", 156},       {"SCROLL_LOCK", 145},
               {"MULTIPLY", 106},  {"ADD", 107},         {"SEPARATER", 108},  {"SUBTRACT", 109}, {"DECIMAL", 110},
               {"DIVIDE", 111}};
  // Names are stored in upper case because lookUpHotkey upper-cases what it looks up.
  for (auto& k : named) keyNames->put(jStringFromAnsi(k.name, jint(std::strlen(k.name))), k.code);
  for (jint c = 'A'; c <= 'Z'; c++) keyNames->put(letterName(c), c);
  for (jint d = 0; d <= 9; d++) {
    keyNames->put(letterName('0' + d), '0' + d);
    // The codes run on from a base, so NUMPAD3 is 99 and, below, F5 is 116.
    keyNames->put(numberedName("NUMPAD", d), 96 + d);
  }
  for (jint f = 1; f <= 12; f++) keyNames->put(numberedName("F", f), 111 + f);
}

gui_Gadget::gui_Gadget(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : environment(environment), id(id), name(name) {
  inner = jnew<gui_Rect>();
  visible = true;
  enabled = true;
  changeTime = clock();
}

jint gui_Gadget::clock() { return environment != nullptr ? environment->clock : 0; }

gui_GadgetContainerRoot* gui_Gadget::root() { return environment != nullptr ? environment->root : nullptr; }

// ---- geometry -------------------------------------------------------------

void gui_Gadget::moveBy(jint dx, jint dy) {
  if (dx == 0 && dy == 0) return;
  // Reports the old rectangle, so that the place the gadget leaves is painted over.
  repaint();
  gui_Rect::moveBy(dx, dy);
  inner->moveBy(dx, dy);
  if (shape != nullptr) {
    for (jint i = 0; i + 1 < shape->length; i += 2) {
      shape->data[i] += dx;
      shape->data[i + 1] += dy;
    }
  }
  // The first repaint has set the flag, and with it still set the second would return without
  // reporting the new rectangle.
  repaintPending = false;
  repaint();
}

void gui_Gadget::resizeBy(jint dw, jint dh) {
  if (dw == 0 && dh == 0) return;
  repaint();
  // Shape points at or beyond the centre move with the right or bottom edge, the others stay.
  // Widening 0..100 by 20 moves a point at x 90 to 110 and leaves one at x 10. The centre must be
  // taken before x2 and y2 change.
  jint centreX = (x1 + x2) >> 1;
  jint centreY = (y1 + y2) >> 1;
  if (shape != nullptr) {
    for (jint i = 0; i + 1 < shape->length; i += 2) {
      if (shape->data[i] >= centreX) shape->data[i] += dw;
      if (shape->data[i + 1] >= centreY) shape->data[i + 1] += dh;
    }
  }
  x2 += dw;
  inner->x2 += dw;
  y2 += dh;
  inner->y2 += dh;
  repaintPending = false;
  repaint();
}

jboolean gui_Gadget::contains(jint x, jint y) {
  if (!gui_Rect::contains(x, y)) return false;
  if (shape == nullptr) return true;
  jint n = shape->length;
  jint* p = shape->data;
  // Fewer than two points enclose nothing; exactly two are read as the top left corner, inclusive,
  // and the bottom right corner, exclusive.
  if (n < 3) return false;
  if (n < 5) return p[0] <= x && x < p[2] && p[1] <= y && y < p[3];
  // Even-odd crossings over the closed polygon, walked from the last point
  // back to the first; a crossing through a vertex counts once, only where
  // the edge direction turns.
  jint crossings = 0;
  // False, meaning upwards, is the right start because setShapePoints puts a topmost point first
  // and last: the walk leaves it downwards and comes back to it upwards.
  jboolean lastDown = false;
  for (jint i = (n >> 1) - 1; i > 0; i--) {
    jint xa = p[2 * i], ya = p[2 * i + 1];
    jint xb = p[2 * i - 2], yb = p[2 * i - 1];
    // Horizontal edges are skipped without touching lastDown, so the turn test compares the
    // sloping edges on either side of them.
    if (ya == yb) continue;
    jboolean down = yb > ya;
    jboolean between = down ? (ya <= y && y <= yb) : (yb <= y && y <= ya);
    if (between) {
      // The sign tells on which side of the edge the point lies; an edge counts when the point is
      // to its left. For the square (0,0) to (10,10) and the point (5,5), the left edge gives -50
      // going down and does not count, the right edge gives -50 going up and does, so one crossing
      // means inside. The product is formed in 64 bits because it can exceed a jint.
      int64_t o = int64_t(xb - xa) * (y - ya) - int64_t(x - xa) * (yb - ya);
      jboolean crossed = down ? o > 0 : o < 0;
      if (crossed && (y != ya || down != lastDown)) crossings++;
    }
    lastDown = down;
  }
  return (crossings & 1) != 0;
}

// ---- repainting -----------------------------------------------------------

void gui_Gadget::invalidate(jint ix1, jint iy1, jint ix2, jint iy2, jint delayMs) {
  if (!visible || parent == nullptr || repaintPending) return;
  // Clips to the gadget's own rectangle, so what reaches the parent never extends beyond it; an
  // empty intersection is not passed on.
  jint cx1 = ix1 > x1 ? ix1 : x1;
  jint cy1 = iy1 > y1 ? iy1 : y1;
  jint cx2 = ix2 < x2 ? ix2 : x2;
  jint cy2 = iy2 < y2 ? iy2 : y2;
  if (cx1 >= cx2 || cy1 >= cy2) return;
  parent->invalidate(cx1, cy1, cx2, cy2, delayMs);
}

void gui_Gadget::repaint() {
  if (!visible || parent == nullptr || repaintPending) return;
  // Until paint clears the flag, further repaint and invalidate calls on this gadget return at
  // once, since its whole rectangle has already been reported.
  repaintPending = true;
  parent->invalidate(x1, y1, x2, y2, 0);
}

void gui_Gadget::repaintAfter(jint delayMs) {
  // Leaves repaintPending alone, so an immediate repaint requested during the delay still gets
  // through.
  if (visible && parent != nullptr) parent->invalidate(x1, y1, x2, y2, delayMs);
}

void gui_Gadget::invalidateInner(jint ix1, jint iy1, jint ix2, jint iy2) {
  // The arguments count from the corner of inner: with inner at (12, 8), the area (0, 0, 5, 5)
  // becomes (12, 8, 17, 13).
  invalidate(ix1 + inner->x1, iy1 + inner->y1, ix2 + inner->x1, iy2 + inner->y1, 0);
}

void gui_Gadget::paint(gui_GC* gc) {
  // Cleared before the look runs, so a repaint requested during painting is passed up rather than
  // swallowed.
  repaintPending = false;
  if (look == nullptr) return;
  gc->gadget = this;
  gc->rtl = rtl;
  gc->changeTime = changeTime;
  look->paint(gc);
}

void gui_Gadget::paintArea(gui_GC* gc, jint, jint, jint, jint) { paint(gc); }

// The look reports which of the changes it shows; without a look nothing.
jint gui_Gadget::updateLook(jint mask) {
  jint shown = look != nullptr ? look->update(this) : 0;
  // mask only decides whether to repaint; the caller gets the look's full report.
  if ((shown & mask) != 0) repaint();
  return shown;
}

// ---- flags and state ------------------------------------------------------

void gui_Gadget::setVisible(jboolean on) {
  if (on == visible) return;
  if (on) {
    visible = true;
    // Hiding sets this flag through repaint, and a hidden gadget may not have been painted since.
    // Left set, it would make the repaint below do nothing.
    repaintPending = false;
    repaint();
  } else {
    // Must come before visible is cleared, because repaint ignores hidden gadgets.
    repaint();
    visible = false;
  }
  parentReevaluatesHoverAndFocus();
}

void gui_Gadget::setEnabled(jboolean on) {
  if (on == enabled) return;
  enabled = on;
  parentReevaluatesHoverAndFocus();
  if (visible) repaint();
}

void gui_Gadget::parentReevaluatesHoverAndFocus() {
  if (parent == nullptr) return;
  parent->updateHover();
  parent->syncFocus();
}

void gui_Gadget::setState(jint newState) {
  if (newState == state) return;
  state = newState;
  if (text != nullptr) {
    selectTextLine();
    // An automatic tooltip does not outlive the text line it went with; setText drops it in the
    // same way.
    if (autoTooltip) {
      setTooltip(nullptr);
      autoTooltip = false;
    }
  }
  changeTime = clock();
  repaint();
  gui_GadgetContainerRoot* r = root();
  // Tested after the automatic tooltip is dropped, so the root hears of the new state only if a
  // tooltip remains.
  if (tooltip != nullptr && r != nullptr && r->tipCandidate == this) r->candidateStateChanged(state);
}

void gui_Gadget::reset() {
  if (!keepState) setState(0);
}

jboolean gui_Gadget::isActive() { return visible && enabled; }

jboolean gui_Gadget::isReachable() {
  // Unlike isActive this includes the ancestors: a gadget in a hidden or disabled container is not
  // reachable, whatever its own flags say.
  for (gui_Gadget* g = this; g != nullptr; g = g->parent)
    if (!g->visible || !g->enabled) return false;
  return true;
}

void gui_Gadget::setHighlighted(jboolean on) {
  if (on == highlighted) return;
  highlighted = on;
  updateLook(LOOK_HIGHLIGHTED);
}

void gui_Gadget::focusEvent(jint eventId) {
  if (eventId == FOCUS_GAINED) focused = true;
  if (eventId == FOCUS_LOST) focused = false;
  updateLook(LOOK_FOCUS);
}

void gui_Gadget::mouseEvent(jint eventId, jint, jint, jint) {
  if (eventId == MOUSE_ENTERED) hover = true;
  if (eventId == MOUSE_EXITED) hover = false;
  // hover is tracked while disabled too, but the look is not asked to show it.
  if (enabled) updateLook(LOOK_HOVER);
}

// A key that no gadget consumes may be a hot key.
void gui_Gadget::keyEvent(jint eventId, jint modifiers, jint keyCode, jint) {
  gui_GadgetContainerRoot* r = root();
  if (r != nullptr) r->dispatchHotkey(eventId, modifiers, keyCode);
}

void gui_Gadget::setCursor(jint cursorType) {
  gui_GadgetContainerRoot* r = root();
  if (r != nullptr) r->setCursor(cursorType);
}

void gui_Gadget::takeFocus() {
  if (parent != nullptr) parent->setFocusedChild(this);
}

gui_GadgetPanel* gui_Gadget::findPanel() {
  for (gui_Gadget* g = this; g != nullptr; g = g->parent)
    if (jInstanceOf(g, &gui_GadgetPanel::classRecord)) return static_cast<gui_GadgetPanel*>(g);
  return nullptr;
}

void gui_Gadget::releaseMouse() {
  // Only the parent's current hoverChild can end the capture; calls from other gadgets change
  // nothing.
  if (parent == nullptr || parent->hoverChild != this) return;
  parent->captured = false;
  parent->updateHover();
}

void gui_Gadget::logError(java_lang_String* context, java_lang_Throwable* error) {
  if (environment == nullptr) return;
  java_lang_String* where = jnew<java_lang_StringBuffer>()->append(name)->append(jchar('.'))->append(context)->toString();
  environment->logError(error, where);
}

void gui_Gadget::setText(java_lang_String* newText) {
  if (upperCase && newText != nullptr) newText = newText->toUpperCase();
  storeText(newText);
  if (autoTooltip) {
    setTooltip(nullptr);
    autoTooltip = false;
  }
  repaint();
}

// A gadget with a line separator ("txt.sep") keeps a multi-state text that
// shows the line of its state; see parseTextSeparator.
void gui_Gadget::storeText(java_lang_String* newText) {
  // Keeps an existing text object, so the multi-state text that configure installs survives a
  // change of text.
  if (text == nullptr) text = jnew<gui_look_Text>();
  text->setText(newText);
  selectTextLine();
}

void gui_Gadget::selectTextLine() {
  if (jInstanceOf(text, &gui_look_MultiText::classRecord)) static_cast<gui_look_MultiText*>(text)->selectLine(state);
}

void gui_Gadget::setTooltip(java_lang_String* tip) {
  // Compares references, so an equal string in another object counts as a new tooltip.
  if (tip == tooltip) return;
  gui_GadgetContainerRoot* r = root();
  jboolean candidate = r != nullptr && r->tipCandidate == this;
  // If the root is tracking this gadget for a tooltip, the old one is hidden before it is replaced
  // and the new one is scheduled afterwards.
  if (tooltip != nullptr && candidate) r->hideTooltip(true);
  tooltip = tip;
  if (tip != nullptr && candidate) r->scheduleTooltip(tip, state);
}

// ---- commands -------------------------------------------------------------

jboolean gui_Gadget::compare(util_Sortable* other, jint) {
  return id < static_cast<gui_Gadget*>(jObjectOf(other))->id;
}

void gui_Gadget::notifyParent(jint value, java_lang_Object* obj) {
  // A gadget with id 0 has nothing the parent could tell it by, so it reports nothing.
  if (parent != nullptr && id != 0) parent->command(id, value, obj);
}

void gui_Gadget::sendCommand(gui_Gadget* target, jint code, jint value, java_lang_Object* obj) {
  target->command(code, value, obj);
}

void gui_Gadget::command(jint code, jint value, java_lang_Object* obj) {
  switch (code) {
    case CMD_SHOW:
      setVisible(true);
      break;
    case CMD_HIDE:
      setVisible(false);
      break;
    case CMD_ENABLE:
      setEnabled(true);
      break;
    case CMD_DISABLE:
      setEnabled(false);
      break;
    case CMD_FOCUS:
      takeFocus();
      break;
    case CMD_MOVE_TO:
      // x is in the upper 16 bits and y in the lower 16, both signed: 0x0064FFF6 moves to (100,
      // -10).
      moveTo(value >> 16, jshort(value));
      break;
    case CMD_TOOLTIP:
      commandTooltip(value, obj);
      break;
    case CMD_REPAINT:
      repaint();
      break;
    case CMD_SET_VALUE:
    case CMD_SET_TEXT:
      setTextFromObject(obj);
      break;
    case CMD_SET_STATE:
      setState(value);
      break;
    default:
      break;
  }
}

void gui_Gadget::setTextFromObject(java_lang_Object* obj) { setText(obj == nullptr ? nullptr : obj->toString()); }

void gui_Gadget::commandTooltip(jint value, java_lang_Object* obj) {
  if (obj != nullptr) {
    java_lang_String* tip = obj->toString();
    setTooltip(tip->count == 0 ? nullptr : tip);
    // With an object, value 0 only stores the tooltip, and an empty string removes it. Without an
    // object, value 0 goes on and shows the present tooltip at once, as a positive value does; a
    // negative value hides it.
    if (value == 0) return;
  }
  gui_GadgetContainerRoot* r = root();
  if (r == nullptr) return;
  if (value < 0)
    r->hideTooltip(false);
  else if (tooltip != nullptr)
    r->showTooltipNow(this);
}

// ---- configuration --------------------------------------------------------

void gui_Gadget::configure(gui_GadgetParameters* params) {
  // Read first because parsing the rectangles and configuring the look use it; without the key the
  // parent's direction is inherited.
  rtl = params->getBoolean("rtl"_j, parent != nullptr && parent->rtl);
  gui_Rect none;
  parse(params, parent != nullptr ? parent->inner : &none, rtl);
  // The inner area starts as the full rectangle, and the "inner" section is then parsed relative
  // to this gadget.
  inner->setBounds(x1, y1, x2, y2);
  parseInner(params);
  java_lang_String* shapeValue = params->get("shape"_j);
  if (shapeValue != nullptr) parseShape(shapeValue);
  java_lang_String* hotkeys = params->get("hotkey"_j);
  if (hotkeys != nullptr) parseHotkeys(params, hotkeys);
  // Has to precede "txt", since setText relies on upperCase and on the kind of text object. A
  // value of "/^" separates lines at '/' and upper-cases them.
  java_lang_String* separator = params->get("txt.sep"_j);
  if (!isBlank(separator)) {
    jboolean upper = separator->chars[separator->count - 1] == '^';
    if (upper) upperCase = true;
    // "^" alone only upper-cases.
    jboolean hasSeparator = !upper || separator->count > 1;
    if (hasSeparator && !jInstanceOf(text, &gui_look_MultiText::classRecord))
      text = jnew<gui_look_MultiText>(separator->chars[0]);
  }
  java_lang_String* txt = params->get("txt"_j);
  if (txt != nullptr) setText(txt);
  java_lang_String* def = params->get("default"_j);
  if (def != nullptr) parseDefault(def);
  java_lang_String* tip = params->get("tip"_j);
  if (tip != nullptr) setTooltip(tip);
  java_lang_String* states = params->get("states"_j);
  // Wraps the look before configureLook runs, so that the multi-state look is the one configured.
  if (!isBlank(states)) applyStates(params, states);
  configureLook(params);
}

// Every state gets a configured copy of the gadget's look.
void gui_Gadget::applyStates(gui_GadgetParameters*, java_lang_String* states) {
  if (look != nullptr) look = jnew<gui_look_MultiStateLook>(look, states);
}

void gui_Gadget::configureLook(gui_GadgetParameters* params) {
  // A look that reports false is dropped, and paint then draws nothing for this gadget.
  if (look != nullptr && !look->configure(environment, params, rtl)) look = nullptr;
}

void gui_Gadget::parseInner(gui_GadgetParameters* params) {
  params->enterSection("inner"_j);
  inner->parse(params, this, rtl);
  params->leaveSection();
}

void gui_Gadget::parseDefault(java_lang_String* value) {
  jint from = 0;
  // "*3" sets keepState, which stops reset from returning to state 0, and a default of 3; "*"
  // alone leaves defaultValue as it was.
  if (value->count > 0 && value->chars[0] == '*') {
    keepState = true;
    from = 1;
  }
  if (from < value->count) defaultValue = util_StringParser::parseInt(value, from, value->count);
}

void gui_Gadget::parseShape(java_lang_String* value) {
  // Points are resolved against the parent's inner area, or with a leading '!' against this
  // gadget's own rectangle, which is why configure parses the bounds first.
  gui_Rect* reference = parent != nullptr ? parent->inner : jnew<gui_Rect>();
  jint from = 0;
  if (value->count > 0 && value->chars[0] == '!') {
    reference = this;
    from = 1;
  }
  auto* tokens = jnew<gui_InitStringTokenizer>(value->substring(from), ',');
  // The division drops an odd value at the end: "10,20,30" gives one point.
  jint pairs = tokens->countTokens() / 2;
  auto* points = jNewArray<jint>(pairs * 2);
  for (jint i = 0; i < pairs; i++) {
    points->data[2 * i] = gui_InitStringTokenizer::resolveAnchor(tokens->nextAnchor(), reference->x1, reference->x2);
    points->data[2 * i + 1] =
        gui_InitStringTokenizer::resolveAnchor(tokens->nextAnchor(), reference->y1, reference->y2);
  }
  setShapePoints(points);
}

// Starts the polygon at its first topmost point; three or more points are
// closed by repeating that point.
void gui_Gadget::setShapePoints(jintArray* points) {
  jint count = points->length / 2;
  if (count < 1) {
    shape = noShape;
    return;
  }
  jint top = 0;
  for (jint i = 1; i < count; i++)
    if (points->data[2 * i + 1] < points->data[2 * top + 1]) top = i;
  jint stored = count >= 3 ? count + 1 : count;
  shape = jNewArray<jint>(stored * 2);
  for (jint i = 0; i < stored; i++) {
    // The modulo wraps round to the start and also yields the closing point. (0,10), (10,10),
    // (5,0) has its top at index 2 and is stored as (5,0), (0,10), (10,10), (5,0).
    jint from = (top + i) % count;
    shape->data[2 * i] = points->data[2 * from];
    shape->data[2 * i + 1] = points->data[2 * from + 1];
  }
}

// ---- hot keys -------------------------------------------------------------

void gui_Gadget::parseHotkeys(gui_GadgetParameters* params, java_lang_String* list) {
  auto* elements = jnew<gui_InitStringList>(params, list);
  while (elements->hasMore()) {
    java_lang_String* element = elements->next();
    if (element != nullptr) element = element->trim();
    if (!isBlank(element)) parseHotkeyElement(element);
  }
}

void gui_Gadget::parseHotkeyElement(java_lang_String* element) {
  jint bits = 0;
  jint keyCode = 0;
  jint value = 0;
  // An element with an unknown key or modifier is skipped, and the rest of the list still counts.
  if (parseHotkey(element, &bits, &keyCode, &value)) fileHotkey(bits, keyCode, value);
}

jboolean gui_Gadget::parseHotkey(java_lang_String* element, jint* bits, jint* keyCode, jint* value) {
  *value = DEFAULT_HOTKEY_VALUE;
  // "ctrl+s=5" splits into the value 5, the modifier "ctrl" and the key "s", giving bits 2 and key
  // code 83. Without '=' the default value stays.
  jint equals = element->lastIndexOf('=');
  java_lang_String* spec = element;
  if (equals >= 0) {
    java_lang_String* number = element->substring(equals + 1)->trim();
    *value = util_StringParser::parseInt(number, 0, number->count);
    spec = element->substring(0, equals)->trim();
  }
  jint plus = spec->lastIndexOf('+');
  // Without a '+', plus is -1 and substring(0) takes the whole spec as the key.
  return lookUpHotkey(plus > 0 ? spec->substring(0, plus) : nullptr, spec->substring(plus + 1), bits, keyCode);
}

jboolean gui_Gadget::lookUpHotkey(java_lang_String* modifiers, java_lang_String* key, jint* bits, jint* keyCode) {
  *bits = 0;
  *keyCode = keyNames->get(key->toUpperCase());
  if (*keyCode == -1) return false;
  if (isBlank(modifiers)) return true;
  java_lang_String* names = modifiers->toUpperCase();
  jint from = 0;
  // For "SHIFT+CTRL" the passes read 0 to 5 and 6 to 10, then from becomes 11 and ends the loop.
  // The <= lets a trailing '+' yield an empty name, which is unknown and rejects the hot key.
  while (from <= names->count) {
    jint plus = names->indexOf('+', from);
    jint to = plus < 0 ? names->count : plus;
    jint bit = modifierNames->get(names->substring(from, to));
    if (bit == -1) return false;
    *bits |= bit;
    from = to + 1;
  }
  return true;
}

void gui_Gadget::setHotkey(java_lang_String* modifiers, java_lang_String* key, jint value) {
  jint bits = 0;
  jint keyCode = 0;
  if (lookUpHotkey(modifiers, key, &bits, &keyCode)) fileHotkey(bits, keyCode, value);
}

void gui_Gadget::fileHotkey(jint bits, jint keyCode, jint value) {
  gui_GadgetContainerRoot* r = root();
  // Without a root the hot key is dropped, not kept for later, so the root must be in place before
  // configure runs.
  if (r != nullptr) r->addShortcut(this, bits, keyCode, value);
}
