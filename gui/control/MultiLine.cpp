/*
 * Turns tagged or plain text into lines of styled pieces, wrapped to the width of a list row, and
 * follows the mouse over their links. Configuration reads the numbered styles first and then the
 * layout text, since tags are checked against those styles. Tagged text is cut into pieces that
 * end in addLineItem, which fills the last line or starts another and drops the oldest line at the
 * limit. Mouse events map a row back to its line through the scroll position to find the link
 * under the pointer.
 */
#include "gui/control/MultiLine.h"

#include "gui/GadgetEnvironment.h"
#include "gui/GadgetParameters.h"
#include "gui/URL.h"
#include "gui/VariableParameters.h"
#include "gui/control/List.h"
#include "gui/control/ListElement.h"
#include "gui/look/Hyperlink.h"
#include "gui/look/LineLook.h"
#include "gui/look/LineableText.h"
#include "gui/look/Text.h"
#include "gui/look/TextStyle.h"
#include "lib/util/AsynVector.h"
#include "lib/util/InitStringTokenizer.h"

J_DEFINE_CLASS(gui_control_MultiLine, gui_control_ListBox, nullptr)
J_DEFINE_ARRAY(A_gui_look_TextStyle, gui_look_TextStyle*, &gui_look_TextStyle::classRecord)

gui_control_MultiLine::gui_control_MultiLine(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_control_ListBox(environment, id, name), stylesSpec(",href,.focused"_j) {}

// ---- configuration -------------------------------------------------------------------

void gui_control_MultiLine::configure(gui_GadgetParameters* params) {
  maxLines = params->getInt("max"_j, maxLines);
  java_lang_String* x = params->get("x"_j);
  gui_control_ListBox::configure(params);
  if (x != nullptr) xAnchor = gui_InitStringTokenizer::parseDirectionalAnchor(x, rtl);
  if (list != nullptr) {
    list->follow = true;
    // The first row's width becomes the wrapping width. Without rows lineWidth keeps its value,
    // and at 0 addLineItem does not wrap at all.
    if (list->rowCount() > 0) lineWidth = list->row(0)->x2 - list->row(0)->x1;
    list->setEnabled(false);
  }
  readStyles(params);
  java_lang_String* txt = params->get("txt"_j);
  if (txt != nullptr) {
    // The layout text lives on as lines, so the gadget's own text is cleared. This has to follow
    // readStyles, because a style tag is refused while its number is not in the table.
    text = nullptr;
    addTaggedText(txt, true);
  }
}

// Pieces name sections: ".x" nests in the previous piece's section, any
// other piece replaces it. Each is read with fallback to the own keys.
void gui_control_MultiLine::readStyles(gui_GadgetParameters* params) {
  auto* found = jnew<util_AsynVector>(4, 0);
  auto* own = jnew<gui_look_TextStyle>();
  // A style that fails to read still takes its slot as null. Leaving it out would shift the
  // numbers of the later styles.
  found->addElement(own->configure(environment, params, rtl) ? own : nullptr);
  jint depth = 0;
  jint from = 0;
  java_lang_String* spec = stylesSpec;
  jboolean firstPiece = true;
  while (from <= spec->count) {
    jint comma = spec->indexOf(',', from);
    jint end = comma < 0 ? spec->count : comma;
    java_lang_String* piece = spec->substring(from, end)->trim();
    from = end + 1;
    if (firstPiece) {
      firstPiece = false;
      if (piece->count == 0) continue;
    }
    // An empty piece gets no number. The default ",href,.focused" therefore gives the own style 0,
    // href 1 and focused, nested in href, 2, which are the numbers linkStyle and linkHoverStyle
    // start with.
    if (piece->count == 0) continue;
    if (piece->chars[0] == '.') {
      piece = piece->substring(1);
    } else {
      // Unwinds the sections of the previous piece, so that this one is looked up from the
      // gadget's own level. The depth counter keeps pushes and pops balanced for whoever uses the
      // parameters next.
      for (; depth > 0; depth--) params->popSectionChain();
    }
    params->pushSectionChain(piece);
    depth++;
    auto* style = jnew<gui_look_TextStyle>();
    found->addElement(style->configure(environment, params, rtl) ? style : nullptr);
    if (comma < 0) break;
  }
  for (; depth > 0; depth--) params->popSectionChain();
  styles = jNewArray<gui_look_TextStyle*>(found->elementCount);
  for (jint i = 0; i < styles->length; i++) styles->data[i] = static_cast<gui_look_TextStyle*>(found->elementAt(i));
}

// A style that is missing or failed to read falls back to the first.
gui_look_TextStyle* gui_control_MultiLine::styleAt(jint index) {
  // Null comes back when no styles were read, and also when the first style itself failed, as it
  // is the last resort.
  if (styles == nullptr || styles->length == 0) return nullptr;
  gui_look_TextStyle* s = index >= 0 && index < styles->length ? styles->data[index] : nullptr;
  return s != nullptr ? s : styles->data[0];
}

// ---- lines ----------------------------------------------------------------------------------

gui_look_LineLook* gui_control_MultiLine::lineAt(jint index) {
  return static_cast<gui_look_LineLook*>(itemAt(index));
}

gui_look_LineLook* gui_control_MultiLine::startLine() {
  // Making room before adding keeps the count at the limit: with 50 lines and a limit of 50, the
  // first goes and the new one becomes the 50th. A limit of 0 or less means no limit.
  if (maxLines > 0 && itemCount() >= maxLines) removeAt(0);
  auto* line = jnew<gui_look_LineLook>();
  line->xAnchor = xAnchor;
  addItem(line);
  return line;
}

// Appends an item to the last line, or to a new one if asked or if there are no lines yet, and
// wraps what does not fit. It works on the layout width only; the rows are refreshed once at the
// end.
void gui_control_MultiLine::addLineItem(gui_look_Lineable* item, jboolean newLine) {
  jboolean fresh = newLine || itemCount() == 0;
  gui_look_LineLook* line = fresh ? startLine() : lineAt(itemCount() - 1);
  gui_look_Lineable* rest = item;
  // Each round puts what fits on the current line and carries the rest to a new one. With a width
  // of 100 and 70 used, an item of 50 is split at 30. The loop relies on split leaving the
  // remainder in rest.
  while (lineWidth > 0 && rest->width() > lineWidth - line->totalWidth) {
    gui_look_Lineable* part = rest->split(lineWidth - line->totalWidth, fresh);
    if (part == rest) break;
    if (part != nullptr) {
      line->addItem(part, rtl);
    } else if (fresh) {
      // Nothing fits even on an empty line, so the item is added whole and too wide. Another new
      // line would offer no more room and the loop would not end.
      break;
    }
    line = startLine();
    fresh = true;
  }
  line->addItem(rest, rtl);
  refreshRows();
  if (list != nullptr) list->repaint();
}

// ---- tagged text ---------------------------------------------------------------------------

void gui_control_MultiLine::reportTag(const char* what, java_lang_String* tagged) {
  auto* message = jnew<java_lang_StringBuffer>()->append(what)->append(": ")->append(tagged)->toString();
  logError("text"_j, jnew<java_lang_IllegalArgumentException>(message));
}

// Adds one run of text in a single style and colour. The newLine flag is passed by pointer and
// cleared by the first piece that has text, so later pieces of the same text continue that line.
// An empty piece leaves the flag alone: in "{#1}Hello" the nothing before the tag does not use up
// the new line.
void gui_control_MultiLine::addPiece(java_lang_String* piece, jint style, jint colour, jboolean* newLine) {
  if (piece->count == 0) return;
  auto* t = jnew<gui_look_Text>();
  t->setText(piece);
  addLineItem(jnew<gui_look_LineableText>(t, colour, styleAt(style)), *newLine);
  *newLine = false;
}

// Braces have no meaning here; the text goes in as one piece with style 0 and colour 0.
void gui_control_MultiLine::addPlainText(java_lang_String* plain, jboolean newLine) {
  if (plain != nullptr) addPiece(plain, 0, 0, &newLine);
}

void gui_control_MultiLine::addLink(java_lang_String* group, jint colour, jboolean* newLine) {
  jint space = group->indexOf(' ');
  if (space < 0) return;
  // The group still starts with "^", which is skipped. From "^~home Start here" the address is
  // "~home" and the label "Start here", as only the first space separates.
  java_lang_String* address = group->substring(1, space);
  java_lang_String* label = group->substring(space + 1);
  gui_URL* url = nullptr;
  try {
    if (address->count > 0 && address->chars[0] == '~')
      address = gui_GadgetParameters::resolveReference(environment->parameters, address);
  } catch (java_lang_RuntimeException* error) {
    logError("link"_j, error);
    address = nullptr;
  }
  // An address that makes no link leaves the text plain.
  try {
    url = environment->parseURL(address);
  } catch (java_lang_Exception*) {
    url = nullptr;
  }
  if (url == nullptr) {
    addPiece(label, 0, colour, newLine);
    return;
  }
  auto* t = jnew<gui_look_Text>();
  t->setText(label);
  addLineItem(jnew<gui_look_Hyperlink>(t, colour, styleAt(linkStyle), url, styleAt(linkHoverStyle)), *newLine);
  *newLine = false;
}

namespace {

bool isHexColour(java_lang_String* s) {
  if (s->count < 1 || s->count > 8) return false;
  for (jint i = 0; i < s->count; i++) {
    jchar c = s->chars[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// The style number after '#': -1 for none, -2 when it is not a number.
jint styleNumber(java_lang_String* group) {
  if (group->count == 1) return -1;
  jint n = 0;
  for (jint i = 1; i < group->count; i++) {
    jchar c = group->chars[i];
    // The test on n comes before the multiplication, so n cannot pass 1000009 and a long run of
    // digits gives -2 instead of overflowing.
    if (c < '0' || c > '9' || n > 100000) return -2;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

// Scans from brace to brace, adding the text before each tag and then applying the tag. Style and
// colour are kept separately and last until changed: in "{#1}a{ff0000}b{}c" all three letters have
// style 1, but only b has a colour of its own.
void gui_control_MultiLine::addTaggedText(java_lang_String* tagged, jboolean newLine) {
  if (tagged == nullptr) return;
  jint style = 0;
  jint colour = 0;
  jint pos = 0;
  for (;;) {
    jint open = tagged->indexOf('{', pos);
    if (open < 0) break;
    addPiece(tagged->substring(pos, open), style, colour, &newLine);
    jint close = tagged->indexOf('}', open + 1);
    if (close < 0) {
      reportTag("unclosed {", tagged);
      // Going back to the brace makes the final addPiece show it and all that follows as ordinary
      // text.
      pos = open;
      break;
    }
    java_lang_String* group = tagged->substring(open + 1, close);
    pos = close + 1;
    if (group->count > 0 && group->chars[0] == '#') {
      jint n = styleNumber(group);
      // An unknown number or a malformed one is reported and leaves the current style in force.
      if (n == -1)
        style = 0;
      else if (n < 0 || styles == nullptr || n >= styles->length)
        reportTag("no such style", group);
      else
        style = n;
    } else if (group->count > 0 && group->chars[0] == '^') {
      addLink(group, colour, &newLine);
    } else if (group->count == 0 || group->equals("-"_j)) {
      colour = 0;
    } else if (isHexColour(group)) {
      colour = gui_Look::parseColor(group);
    } else {
      reportTag("bad colour", group);
    }
  }
  addPiece(tagged->substring(pos), style, colour, &newLine);
}

// ---- commands and mouse ---------------------------------------------------------------------

void gui_control_MultiLine::command(jint code, jint value, java_lang_Object* obj) {
  // The type of the object decides how it is read: a string is parsed for tags, while a
  // gui_look_Text is added plainly, so text with stray braces should come wrapped in one. A value
  // other than 0 asks for a new line.
  if (code == CMD_LIST_ADD && obj != nullptr) {
    if (jInstanceOf(obj, &gui_look_LineableText::classRecord)) {
      addLineItem(static_cast<gui_look_LineableText*>(obj), value != 0);
      return;
    }
    if (jInstanceOf(obj, &java_lang_String::classRecord)) {
      addTaggedText(static_cast<java_lang_String*>(obj), value != 0);
      return;
    }
    if (jInstanceOf(obj, &gui_look_Text::classRecord)) {
      addPlainText(static_cast<gui_look_Text*>(obj)->getString(), value != 0);
      return;
    }
  }
  gui_control_ListBox::command(code, value, obj);
}

void gui_control_MultiLine::hoverLink(gui_look_Hyperlink* link, jint line) {
  // Moving within the same link ends here, so rows are repainted only when the link changes.
  if (link == hoveredLink) return;
  if (hoveredLink != nullptr) {
    hoveredLink->hover = false;
    // The old line may have been scrolled out of the rows since, and then there is nothing to
    // repaint.
    gui_Gadget* row = hoveredLine >= first && list != nullptr && hoveredLine - first < list->rowCount()
                          ? list->row(hoveredLine - first)
                          : nullptr;
    if (row != nullptr) row->repaint();
  }
  hoveredLink = link;
  hoveredLine = line;
  if (link != nullptr) {
    link->hover = true;
    if (list != nullptr && line - first >= 0 && line - first < list->rowCount()) list->row(line - first)->repaint();
  }
}

void gui_control_MultiLine::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  gui_control_ListBox::mouseEvent(eventId, modifiers, x, y);
  if (eventId == MOUSE_EXITED) {
    hoverLink(nullptr, -1);
    return;
  }
  if (list == nullptr) return;
  gui_look_Hyperlink* link = nullptr;
  jint line = -1;
  for (jint r = 0; r < list->rowCount(); r++) {
    gui_Gadget* row = list->row(r);
    if (!row->visible || !row->contains(x, y)) continue;
    line = first + r;
    gui_look_LineLook* look = lineAt(line);
    gui_look_Lineable* item = look != nullptr ? look->itemAt(x, row) : nullptr;
    if (item != nullptr && jInstanceOf(item, &gui_look_Hyperlink::classRecord))
      link = static_cast<gui_look_Hyperlink*>(item);
    break;
  }
  // Also called with null, which takes the highlight off a link the pointer has just left.
  hoverLink(link, line);
  setCursor(link != nullptr ? CURSOR_HAND : 0);
  if (link != nullptr && eventId == MOUSE_PRESSED) link->open(environment);
}
