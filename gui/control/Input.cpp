/*
 * Edits one line of text in a fixed character buffer and shows it through a label child. Key
 * events split into typed characters, which must pass the filters, and presses, which move the
 * caret, delete or use the clipboard; some unhandled keys go on to a focused child or the root's
 * hotkeys. Painting shifts the label and hands the caret position to the look. The field and its
 * label share one text object, so whoever replaces inputText must also set text and label->text.
 */
#include "gui/control/Input.h"

#include <algorithm>

#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetEnvironment.h"
#include "gui/GadgetPanel.h"
#include "gui/GadgetParameters.h"
#include "gui/Timer.h"
#include "gui/control/InputLook.h"
#include "gui/look/ActionLook.h"
#include "gui/look/Font.h"
#include "gui/look/TextStyle.h"

J_DEFINE_CLASS(gui_control_Input_InputText, gui_look_Text, nullptr)
J_DEFINE_CLASS(gui_control_Input_InputLabel, gui_control_Label, nullptr)
J_DEFINE_CLASS_IMPLEMENTING(gui_control_Input, gui_GadgetGroup, gui_Timeable, nullptr)

// ---- the text ---------------------------------------------------------------------

gui_control_Input_InputText::gui_control_Input_InputText(jint capacity) {
  // One spare cell lies on each side of the text: offset starts at 1 and capacity() is the buffer
  // length minus 2. A capacity of 10 gives a buffer of 12; a negative one counts as 0.
  buffer = jNewArray<jchar>(std::max(capacity, 0) + 2);
  offset = 1;
  length = 0;
}

// Long text is never shortened to the width; the field scrolls it instead.
jint gui_control_Input_InputText::fit(gui_look_Font*, jint, jint) { return NO_CUT; }

// Keeps what fits and puts the caret at the end.
void gui_control_Input_InputText::setText(java_lang_String* text) {
  jint n = text == nullptr ? 0 : std::min(text->length(), capacity());
  for (jint i = 0; i < n; i++) buffer->data[1 + i] = text->charAt(i);
  offset = 1;
  length = n;
  shared = false;
  caret = n;
  clearCaches();
}

void gui_control_Input_InputText::insertAtCaret(jchar c) {
  if (length >= capacity()) return;
  jchar* chars = buffer->data + offset;
  // Runs from the end so that no character is overwritten before it has moved. Inserting b into
  // "ac" at caret 1 gives "abc" with the caret at 2.
  for (jint i = length; i > caret; i--) chars[i] = chars[i - 1];
  chars[caret] = c;
  length++;
  caret++;
  clearCaches();
}

jboolean gui_control_Input_InputText::removeAt(jint index) {
  if (index < 0 || index >= length) return false;
  jchar* chars = buffer->data + offset;
  for (jint i = index; i < length - 1; i++) chars[i] = chars[i + 1];
  length--;
  // Only a caret behind the removed character steps back. Backspace removes at caret - 1 and so
  // moves the caret, while delete removes at the caret and leaves it in place.
  if (caret > index) caret--;
  clearCaches();
  return true;
}

// Stops after the last character that ends at or before x, so a click within a glyph puts the
// caret in front of it. x counts from the edge where the text starts; without a font the caret
// goes to 0.
void gui_control_Input_InputText::setCaretFromX(jint x) {
  jint i = 0;
  if (font != nullptr)
    while (i < length && font->charsWidth(buffer->data + offset, i + 1) <= x) i++;
  caret = i;
}

jint gui_control_Input_InputText::caretX() {
  return font == nullptr || caret == 0 ? 0 : font->charsWidth(buffer->data + offset, caret);
}

jboolean gui_control_Input_InputText::accepts(jchar c) { return font == nullptr || font->hasGlyph(c); }

// ---- the label ----------------------------------------------------------------------

gui_control_Input_InputLabel::gui_control_Input_InputLabel(gui_control_Input* owner)
    : gui_control_Label(owner->environment, 0, ""_j), owner(owner) {
  enabled = false;
}

// ---- the field ----------------------------------------------------------------------

gui_control_Input::gui_control_Input(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_GadgetGroup(environment, id, name), excluded(""_j) {
  // Without an environment there is no timer, which is why later uses of blinkTimer test for null.
  if (environment != nullptr) blinkTimer = environment->createTimer(this, blinkInterval);
}

gui_control_Input_InputText* gui_control_Input::createText(jint capacity) {
  return jnew<gui_control_Input_InputText>(capacity);
}

void gui_control_Input::configure(gui_GadgetParameters* params) {
  // createChildren gives this object a font and hands it to the label, so it has to exist before
  // any children are built.
  inputText = createText(params->getInt("max"_j, defaultMax));
  text = inputText;
  centre = params->getBoolean("center"_j, false);
  java_lang_String* excl = params->get("excl"_j);
  // The layout's characters are added to those already excluded, whereas "incl" replaces the
  // included set.
  if (excl != nullptr) excluded = jnew<java_lang_StringBuffer>()->append(excluded)->append(excl)->toString();
  java_lang_String* incl = params->get("incl"_j);
  if (incl != nullptr) included = incl;
  if (look == nullptr) look = jnew<gui_look_ActionLook>();
  gui_GadgetGroup::configure(params);
  // Set again so that the field and its label share one object whatever the base class left in
  // text. The string taken next is what reset() restores.
  text = inputText;
  initialText = inputText->getString();
  gui_GadgetPanel::registerFocusable(this);
}

void gui_control_Input::createChildren(gui_GadgetParameters* params) {
  if (inputLook == nullptr) inputLook = jnew<gui_control_Input_InputLook>(this);
  jboolean styled = inputLook->configure(environment, params, rtl);
  if (styled && inputLook->enabledStyle != nullptr) inputText->font = inputLook->enabledStyle->font;
  label = jnew<gui_control_Input_InputLabel>(this);
  label->look = styled ? inputLook : nullptr;
  label->text = inputText;
  label->rtl = rtl;
  label->tooltip = tooltip;
  // Only the edge where the text starts lies on the inner rectangle; the other is far away so that
  // the label's width does not limit the text. From right to left the starting edge is x2.
  if (rtl)
    label->setBounds(-100000, inner->y1, inner->x2, inner->y2);
  else
    label->setBounds(inner->x1, inner->y1, 100000, inner->y2);
  label->inner->setBounds(label->x1, label->y1, label->x2, label->y2);
  add(label);
}

// ---- edits and reports -------------------------------------------------------------

void gui_control_Input::caretMoved() {
  // Shows the caret at once and sets the full delay again, so that it stays visible while the user
  // is typing or moving it.
  caretVisible = true;
  if (blinkTimer != nullptr) blinkTimer->setDelay(blinkInterval);
  repaint();
}

void gui_control_Input::changed() {
  caretMoved();
  // A change report carries the blank state but no text; submitting in typed() sends both. Reports
  // stay off until a set-value command with -1 turns them on.
  if (notifyChanges) notifyParent(inputText->blankState(), nullptr);
}

void gui_control_Input::replaceText(java_lang_String* newText) {
  inputText->setText(newText);
  changed();
}

jboolean gui_control_Input::isIgnoredCharacter(jchar c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF) || c == 0xFFFE || c == 0xFFFF;
}

// A character must pass every test: not ignored, in the included set if there is one, not in the
// excluded set, room left, and accepted by the text. One that is both included and excluded is
// refused.
jboolean gui_control_Input::wouldInsert(jchar c) {
  if (isIgnoredCharacter(c)) return false;
  if (included != nullptr && included->indexOf(c) < 0) return false;
  if (excluded->indexOf(c) >= 0) return false;
  return inputText->length < inputText->capacity() && inputText->accepts(c);
}

void gui_control_Input::typed(jint modifiers, jchar c) {
  // Characters typed with Ctrl, Meta or Alt insert nothing; Shift alone is let through.
  if ((modifiers & (CTRL | META | ALT)) != 0) return;
  switch (c) {
    case 8:
      if (inputText->caret > 0 && inputText->removeAt(inputText->caret - 1)) changed();
      return;
    case 9:
      gui_GadgetPanel::focusNext(this, (modifiers & SHIFT) != 0);
      return;
    case 10:
      // Submits only with no modifier held, but the character is used up either way and never
      // reaches the filters.
      if (modifiers == 0) notifyParent(inputText->blankState(), inputText->getString());
      return;
    case 27:
      replaceText(nullptr);
      return;
    default:
      break;
  }
  if (!wouldInsert(c)) return;
  inputText->insertAtCaret(c);
  changed();
}

// ---- keys -----------------------------------------------------------------------------

jboolean gui_control_Input::isEditingKey(jint k) {
  return k == 8 || k == 9 || k == 16 || k == 17 || k == 18 || (k >= 35 && k <= 40) || k == 127 || k == 155;
}

jboolean gui_control_Input::isPassKey(jint k) { return k == 10 || k == 27 || (k >= 112 && k <= 123); }

// Passes on keys 10, 27 and 112 to 123 whatever is held, and other keys only with Ctrl or Alt and
// when they are not editing keys. Ctrl+S goes on, while a plain S or Ctrl with a caret key stops
// here. A focused child takes precedence over the hotkeys.
void gui_control_Input::passOn(jint eventId, jint modifiers, jint keyCode, jint keyChar) {
  if (((modifiers & (CTRL | ALT)) == 0 || isEditingKey(keyCode)) && !isPassKey(keyCode)) return;
  if (focusedChild != nullptr && focusedChild->focused) {
    focusedChild->keyEvent(eventId, modifiers, keyCode, keyChar);
    return;
  }
  gui_GadgetContainerRoot* r = root();
  if (r != nullptr) r->dispatchHotkey(eventId, modifiers, keyCode);
}

jboolean gui_control_Input::moveCaret(jint modifiers, jint keyCode) {
  // Mirrors the keys so that the code below can think in text order: 71 - 36 = 35 swaps start and
  // end, 76 - 37 = 39 swaps left and right.
  if (rtl) {
    if (keyCode == 36 || keyCode == 35) keyCode = 71 - keyCode;
    if (keyCode == 37 || keyCode == 39) keyCode = 76 - keyCode;
  }
  // Shift is left out, so a caret key with Shift moves just as it does without.
  jint held = modifiers & (CTRL | META | ALT);
  gui_control_Input_InputText* t = inputText;
  const jchar* chars = t->buffer->data + t->offset;
  auto isSpace = [chars](jint i) { return chars[i] == ' '; };
  switch (keyCode) {
    case 36:
      if (held != 0 || t->caret == 0) return false;
      t->caret = 0;
      break;
    case 35:
      if (held != 0 || t->caret == t->length) return false;
      t->caret = t->length;
      break;
    case 37:
      if (t->caret == 0) return false;
      if (held == 0) {
        t->caret--;
      } else if (held == CTRL) {
        // Steps back at least once, then on to the start of a word: a non-space with a space
        // before it, or index 0. In "ab cd" the caret goes from 5 to 3, then to 0.
        do t->caret--;
        while (t->caret > 0 && (isSpace(t->caret) || !isSpace(t->caret - 1)));
      }
      break;
    case 39:
      if (t->caret == t->length) return false;
      if (held == 0) {
        t->caret++;
      } else if (held == CTRL) {
        // The same rule forwards: in "ab cd" the caret goes from 0 over the space to 3, then to
        // the end at 5. The length test comes first, so the character after the text is never
        // examined.
        do t->caret++;
        while (t->caret < t->length && (isSpace(t->caret) || !isSpace(t->caret - 1)));
      }
      break;
    default:
      return false;
  }
  caretMoved();
  return true;
}

// True when the press was handled here.
jboolean gui_control_Input::pressed(jint modifiers, jint keyCode) {
  jint held = modifiers & (CTRL | META | ALT);
  switch (keyCode) {
    // The character is removed when the typed event arrives in typed(); removing it here as well
    // would delete two for one key.
    case 8:
      return true;
    case 'C':
    case 'c':
    case 'V':
    case 'v':
      // Ctrl uses the clipboard, and Alt leaves the key to passOn() as a possible hotkey. A plain
      // letter only counts as handled here, since its character comes with the typed event.
      if (held == CTRL) {
        if (keyCode == 'V' || keyCode == 'v')
          paste();
        else
          copy();
      } else if ((modifiers & ALT) != 0) {
        return false;
      }
      caretMoved();
      return true;
    case 127:
      if (held != 0) return true;
      // At the end of the text nothing is removed, so no change is reported.
      if (inputText->removeAt(inputText->caret)) changed();
      return true;
    case 155:
      if (held == CTRL)
        copy();
      else if (held == 0 && (modifiers & SHIFT) != 0)
        paste();
      caretMoved();
      return true;
    case KEY_CODE_HOTKEY:
      takeFocus();
      return true;
    default:
      return moveCaret(modifiers, keyCode);
  }
}

void gui_control_Input::keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) {
  // Typed events end here even when the character is refused. Presses that were not handled and
  // all other key events go to passOn().
  if (eventId == 400) {
    typed(modifiers, jchar(keyChar));
    return;
  }
  if (eventId == 401 && pressed(modifiers, keyCode)) return;
  passOn(eventId, modifiers, keyCode, keyChar);
}

// ---- clipboard -------------------------------------------------------------------------

void gui_control_Input::copy() {
  if (environment != nullptr) environment->setClipboardText(inputText->getString());
}

void gui_control_Input::paste() {
  if (environment != nullptr) pasteText(environment->getClipboardText());
}

void gui_control_Input::pasteText(java_lang_String* pasted) {
  if (pasted == nullptr) return;
  // Each inserted character can send a change report to the parent, whose handler may make the
  // field unreachable, so this is tested before every character.
  for (jint i = 0; i < pasted->length() && isReachable(); i++) {
    jchar c = pasted->charAt(i);
    if (c < 0x20 || c == 0x7F) continue;
    keyEvent(400, 0, 0, c);
  }
}

// ---- mouse, focus, blink ----------------------------------------------------------------

void gui_control_Input::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  gui_GadgetGroup::mouseEvent(eventId, modifiers, x, y);
  if (eventId != MOUSE_PRESSED) return;
  takeFocus();
  if (!inner->contains(x, y) || label == nullptr) return;
  // The label's edge already includes the scrolling, so its distance to the pointer is a position
  // within the text.
  inputText->setCaretFromX(rtl ? label->x2 - x : x - label->x1);
  caretMoved();
}

void gui_control_Input::focusEvent(jint eventId) {
  gui_GadgetGroup::focusEvent(eventId);
  if (blinkTimer == nullptr) return;
  if (eventId == FOCUS_GAINED) {
    blinkTimer->start();
    caretMoved();
  } else if (eventId == FOCUS_LOST) {
    blinkTimer->stop();
    caretVisible = false;
    repaint();
  }
}

void gui_control_Input::tick(gui_Timer*) {
  caretVisible = !caretVisible;
  repaint();
}

// ---- commands and reset ------------------------------------------------------------------

void gui_control_Input::command(jint code, jint value, java_lang_Object* obj) {
  // Codes in this range are reports from children and go to the parent unchanged.
  if (code >= 1 && code <= 0xFFFF) {
    if (parent != nullptr) parent->command(code, value, obj);
    return;
  }
  switch (code) {
    case CMD_CLEAR:
      replaceText(nullptr);
      return;
    case CMD_SET_VALUE:
      // Negative values choose a setting: -3 the included set, -2 the excluded set, -1 change
      // reports. Zero or more is a new maximum length.
      if (value == -3) {
        included = obj != nullptr ? obj->toString() : nullptr;
      } else if (value == -2) {
        excluded = obj != nullptr ? obj->toString() : ""_j;
      } else if (value == -1) {
        notifyChanges = true;
      } else if (value >= 0) {
        gui_look_Font* font = inputText->font;
        // The new text starts empty, so the old content is lost and no change is reported. Its
        // font starts as null and has to be carried over, or caret positions would all be 0.
        inputText = createText(value);
        inputText->font = font;
        text = inputText;
        if (label != nullptr) label->text = inputText;
        repaint();
      }
      return;
    case CMD_SET_TEXT:
      gui_GadgetGroup::command(code, value, obj);
      // Restores the sharing between field and label after the base class has handled the command.
      text = inputText;
      changed();
      return;
    default:
      gui_GadgetGroup::command(code, value, obj);
  }
}

void gui_control_Input::reset() {
  if (!keepState) setState(0);
  resetChildren();
  // Cut to the present capacity, which a command may have lowered since configure(). Unlike an
  // edit, a reset sends no change report.
  inputText->setText(initialText);
  repaint();
}

// ---- painting -----------------------------------------------------------------------------

// Keeps the caret inside the inner rectangle and the text's end at the
// right edge when the text is scrolled.
void gui_control_Input::scrollLabel(jint c, jint w) {
  jint a = inner->x1;
  jint b = inner->x2;
  if (!rtl) {
    jint l = label->x1;
    // A scrolled text that ends short of the right edge is pulled back until its end is one pixel
    // inside, but never past the left edge. The caret is then brought into view. For an area of 0
    // to 100 with text and caret at 150, l goes from 0 to -51 and the caret lands on 99.
    if (l < a && l + w + 1 < b) l = b - w - 1;
    l = std::min(l, a);
    if (l + c < a) l = a - c;
    if (l + c >= b) l = b - c - 1;
    label->moveBy(l - label->x1, 0);
  } else {
    // The mirror image, with the label's right edge as the start. The caret pixel is r - c - 1,
    // hence the test for r - c <= a: with the same numbers r goes from 100 to 151 and the caret
    // lands on 0.
    jint r = label->x2;
    if (r > b && r - w - 1 > a) r = a + w + 1;
    r = std::max(r, b);
    if (r - c > b) r = b + c;
    if (r - c <= a) r = a + c + 1;
    label->moveBy(r - label->x2, 0);
  }
}

void gui_control_Input::paint(gui_GC* gc) {
  if (label != nullptr && inputLook != nullptr) {
    // Has to come before the measuring below, because the width is taken with the font of the
    // chosen style.
    inputLook->useStyleFor(enabled);
    gui_look_TextStyle* style = inputLook->style;
    jint c = inputText->caretX();
    jint w = style != nullptr && style->font != nullptr ? inputText->width(style->font) : 0;
    jint innerWidth = inner->x2 - inner->x1;
    // Text is centred only while it is narrower than the field: 40 pixels in 100 leave an indent
    // of 30. Wider text scrolls with the caret.
    if (centre && w < innerWidth) {
      jint indent = (innerWidth - w) / 2;
      if (rtl)
        label->moveBy(inner->x2 - indent - label->x2, 0);
      else
        label->moveBy(inner->x1 + indent - label->x1, 0);
    } else {
      scrollLabel(c, w);
    }
    // Set before the base class paints, since the label's look draws the caret from this value.
    inputLook->caretX = focused && caretVisible ? c : -1;
  }
  gui_GadgetGroup::paint(gc);
}
