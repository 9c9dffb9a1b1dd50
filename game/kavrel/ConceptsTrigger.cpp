// The level's trigger list (its setting "concepts"), triggers separated by
// ';'. One trigger is
//
//   names @ col,row[,col2,row2] { ? condition } [ = x[,y] ]
//
// names: concept names separated by ',', each after optional flag
// characters: '!' never opens by itself, '$' does not follow the player,
// '|' stops the trigger scan, '~' without its animation; and for the
// trigger: '%' sticky, '*' only when moving into the cell, '^' only when
// trying a move.
// rectangle: columns col..col2 and rows row..row2 inclusive; col2 defaults
// to col, or to 64 when col is 0 (the whole width); rows the same. Without
// '@' the trigger covers the whole cave (its hints come at the start).
// condition: subject[,row]:[^]value: without a row a counter of the
// statistics (no subject: the selected tool) equals the number; with a row
// the cell (column subject, that row) holds the element of the cave
// character; '^' turns the test around.
// target: anchor codes of the bubble's target; a missing y is -1.
#include "game/kavrel/Concepts.h"
#include "game/kavrel/Level.h"
#include "lib/util/AsynVector.h"
#include "lib/util/InitStringTokenizer.h"
#include "lib/util/IntValueHashtable.h"
#include "lib/util/IntVector.h"

J_DEFINE_CLASS(kavrel_Concepts_Trigger, gui_Rect, nullptr)

namespace {

struct TriggerReader {
  java_lang_String* text;
  jint pos;
  java_lang_StringBuffer* faults;  // null: faults pass silently

  jboolean atEnd() { return pos >= text->count; }
  jchar peek() { return atEnd() ? 0 : text->chars[pos]; }
  jboolean take(jchar c) {
    if (peek() != c) return false;
    pos++;
    return true;
  }
  void skipBlanks() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t')) pos++;
  }
  void fault(const char* what) {
    if (faults == nullptr) return;
    if (faults->length() > 0) faults->append("; ");
    faults->append("trigger \"")->append(text->trim())->append("\": ")->append(what);
  }
  // A decimal number, or fallback when none stands here.
  jint number(jint fallback) {
    skipBlanks();
    jint start = pos, value = 0;
    jboolean negative = take('-');
    while (!atEnd() && peek() >= '0' && peek() <= '9' && value < 100000) value = value * 10 + (text->chars[pos++] - '0');
    if (pos == start || (negative && pos == start + 1)) {
      pos = start;
      return fallback;
    }
    skipBlanks();
    return negative ? -value : value;
  }
  // The text up to (not including) any of the stop characters.
  java_lang_String* upTo(const char* stops) {
    jint start = pos;
    while (!atEnd()) {
      jboolean stop = false;
      for (const char* s = stops; *s != 0; s++) stop |= peek() == jchar(*s);
      if (stop) break;
      pos++;
    }
    return text->substring(start, pos);
  }
};

constexpr const char* conceptFlags = "!$|~%*^";

jint flagOfConcept(jchar c) {
  switch (c) {
    case '!': return kavrel_Concepts::neverAlone;
    case '$': return kavrel_Concepts::staysPut;
    case '|': return kavrel_Concepts::stopFlag;
    case '~': return kavrel_Concepts::noAnimFlag;
    default: return 0;
  }
}

jboolean isFlag(jchar c) {
  for (const char* f = conceptFlags; *f != 0; f++)
    if (c == jchar(*f)) return true;
  return false;
}

void readNames(TriggerReader& in, kavrel_Concepts_Trigger* t, util_IntValueHashtable* index) {
  // Names alone may still carry conditions or a target.
  java_lang_String* names = in.upTo("@?=");
  jint count = 0;
  for (jint from = 0; from <= names->count; count++) {
    jint end = names->indexOf(',', from);
    from = end < 0 ? names->count + 1 : end + 1;
  }
  t->concepts = jNewArray<jint>(count);
  jint n = 0;
  for (jint from = 0; from <= names->count; n++) {
    jint end = names->indexOf(',', from);
    if (end < 0) end = names->count;
    java_lang_String* token = names->substring(from, end)->trim();
    from = end + 1;
    jint flags = 0, at = 0;
    for (; at < token->count && isFlag(token->chars[at]); at++) {
      jchar c = token->chars[at];
      flags |= flagOfConcept(c);
      if (c == '%') t->sticky = true;
      if (c == '*') t->direction = 1;
      if (c == '^') t->direction = -1;
    }
    java_lang_String* name = token->substring(at)->trim();
    jint number = name->count == 0 ? -1 : index->get(name);
    if (number < 0) {
      in.fault(name->count == 0 ? "a concept name is empty" : "a concept name is not in concept.names");
      t->concepts->data[n] = flags | kavrel_Concepts::missingName;
    } else {
      t->concepts->data[n] = flags | number;
    }
  }
}

// One side of the rectangle: first..last inclusive, as first..last + 1.
void readSpan(jint first, jint last, jint& low, jint& high) {
  low = first;
  high = (last >= 0 ? last : first == 0 ? 64 : first) + 1;
}

// Names alone are the level's hints from its start: the whole cave.
void readRectangle(TriggerReader& in, kavrel_Concepts_Trigger* t) {
  if (!in.take('@')) {
    t->setBounds(0, 0, 65, 65);
    return;
  }
  jint col = in.number(-1), row = -1, col2 = -1, row2 = -1;
  if (in.take(',')) row = in.number(-1);
  if (in.take(',')) col2 = in.number(-1);
  if (in.take(',')) row2 = in.number(-1);
  if (col < 0 || row < 0 || col > 63 || row > 63 || col2 > 64 || row2 > 64 ||
      (col2 >= 0 && col2 < col) || (row2 >= 0 && row2 < row)) {
    in.fault("the rectangle is not col,row[,col2,row2] within the cave");
    t->setBounds(0, 0, 0, 0);
    in.upTo("?=");
    return;
  }
  jint x1, x2, y1, y2;
  readSpan(col, col2, x1, x2);
  readSpan(row, row2, y1, y2);
  t->setBounds(x1, y1, x2, y2);
}

// subject[,row]:[^]value as a condition word; -1 (which never holds: a
// counter 0xFFFF does not exist) when it does not read.
jint readCondition(TriggerReader& in) {
  jint subject = in.number(kavrel_Concepts::toolSubject);
  jint row = in.take(',') ? in.number(-1) : -2;
  if (!in.take(':') || row == -1) {
    in.fault("a condition is not subject[,row]:[^]value");
    in.upTo("?=");
    return -1;
  }
  jboolean differ = in.take('^');
  jint value;
  if (row >= 0) {
    if (in.atEnd() || subject < 0 || subject > 63 || row > 63 || in.peek() >= 128) {
      in.fault("a cell condition needs a column, a row and a cave character");
      in.upTo("?=");
      return -1;
    }
    value = kavrel_Cell::elementOf(kavrel_Level::characterTable->data[in.text->chars[in.pos++]]);
    subject = kavrel_Level::cellIndex(row, subject);
  } else {
    value = in.number(-1000);
    if (value == -1000 || subject < 0 || subject > kavrel_Concepts::toolSubject || value < -64 || value > 127) {
      in.fault("a counter condition needs a counter 0-11 and a number");
      in.upTo("?=");
      return -1;
    }
  }
  jint word = subject | (value & 0x7F) << 24;
  return differ ? word | kavrel_Concepts::differBit : word;
}

void readConditions(TriggerReader& in, kavrel_Concepts_Trigger* t) {
  jint count = 0;
  jint conditions[16];
  while (in.take('?')) {
    jint word = readCondition(in);
    if (count < 16) conditions[count++] = word;
    else in.fault("more than 16 conditions");
  }
  if (count == 0) return;
  t->conditions = jNewArray<jint>(count);
  for (jint i = 0; i < count; i++) t->conditions->data[i] = conditions[i];
}

void readTarget(TriggerReader& in, kavrel_Concepts_Trigger* t) {
  if (!in.take('=')) return;
  java_lang_String* x = in.upTo(",")->trim();
  java_lang_String* y = in.take(',') ? in.upTo("")->trim() : nullptr;
  if (x->count == 0) {
    in.fault("the target has no x");
    return;
  }
  t->targetX = gui_InitStringTokenizer::parseAnchor(x);
  t->targetY = y == nullptr || y->count == 0 ? -1 : gui_InitStringTokenizer::parseAnchor(y);
}

}  // namespace

kavrel_Concepts_Trigger* kavrel_Concepts::parseTrigger(java_lang_String* text, java_lang_StringBuffer* faults) {
  TriggerReader in{text, 0, faults};
  auto* t = jnew<kavrel_Concepts_Trigger>(this, 0, 0, 0, 0);
  readNames(in, t, index);
  readRectangle(in, t);
  readConditions(in, t);
  readTarget(in, t);
  in.skipBlanks();
  if (!in.atEnd()) in.fault("text follows the trigger");
  return t;
}

void kavrel_Concepts::setTriggers(java_lang_String* list) {
  triggers->removeAllElements();
  sequence->elementCount = 0;
  seqPos = 0;
  firedMask = 0;
  targetX = -1;
  targetY = 0;
  if (list == nullptr) return;
  for (jint from = 0; from <= list->count;) {
    jint end = list->indexOf(';', from);
    if (end < 0) end = list->count;
    java_lang_String* text = list->substring(from, end);
    from = end + 1;
    java_lang_String* trimmed = text->trim();
    if (trimmed->count == 0 || trimmed->equals("-"_j)) continue;
    triggers->addElement(parseTrigger(trimmed, nullptr));
  }
}

java_lang_String* kavrel_Concepts::checkTriggers(java_lang_String* list) {
  auto* faults = jnew<java_lang_StringBuffer>();
  if (list == nullptr) return nullptr;
  for (jint from = 0; from <= list->count;) {
    jint end = list->indexOf(';', from);
    if (end < 0) end = list->count;
    java_lang_String* text = list->substring(from, end)->trim();
    from = end + 1;
    if (text->count == 0 || text->equals("-"_j)) continue;
    parseTrigger(text, faults);
  }
  return faults->length() == 0 ? nullptr : faults->toString();
}
