#include "lib/util/InitStringTokenizer.h"

J_DEFINE_CLASS(gui_InitStringTokenizer, util_StringParser, nullptr)

namespace {

jint anchorCode(jint n, jint mode) { return jint(uint32_t(n) * 4u + uint32_t(mode)); }
jint offsetOf(jint code) { return code >> 2; }
jint modeOf(jint code) { return code & 3; }
// The system's arithmetic is 32-bit and wraps; keep it defined here.
jint wrap(int64_t v) { return jint(uint32_t(uint64_t(v))); }

bool isQuote(jchar c) { return c == '"' || c == '\''; }

}  // namespace

// ---------------------------------------------------------------------------
// Set-up and levels

gui_InitStringTokenizer::gui_InitStringTokenizer()
    : separators(jNewArray<jchar>(maxSeparators)), top(-1), start(0), end(0), position(0), text(nullptr) {}

gui_InitStringTokenizer::gui_InitStringTokenizer(java_lang_String* text, jint separator)
    : gui_InitStringTokenizer() {
  reset(text, separator);
}

gui_InitStringTokenizer* gui_InitStringTokenizer::reset(java_lang_String* text, jint separator) {
  this->text = text;
  top = -1;
  start = 0;
  end = text == nullptr ? 0 : text->count;
  position = end > 0 ? -1 : 0;
  if (separator >= 0) pushSeparator(jchar(separator));
  return this;
}

gui_InitStringTokenizer* gui_InitStringTokenizer::pushSeparator(jchar separator) {
  if (top + 1 >= maxSeparators) jThrow(jnew<java_lang_ArrayIndexOutOfBoundsException>());
  if (atBoundary()) start = position + 1;
  separators->data[++top] = separator;
  return this;
}

void gui_InitStringTokenizer::popSeparator() {
  if (top >= 0) top--;
  scanToSeparator();
}

// ---------------------------------------------------------------------------
// Scanning

jboolean gui_InitStringTokenizer::atBoundary() {
  if (position < start) return true;
  return top >= 0 && position < end && text->chars[position] == separators->data[top];
}

jboolean gui_InitStringTokenizer::isStackedSeparator(jchar c) {
  for (jint i = 0; i <= top; i++) {
    if (separators->data[i] == c) return true;
  }
  return false;
}

jint gui_InitStringTokenizer::scanToSeparator() {
  jint p = position > start ? position : start;
  while (p < end) {
    jchar c = text->chars[p];
    if (isQuote(c)) {
      jint closing = text->indexOf(c, p + 1);
      // An unclosed quote runs to the end of the text.
      p = closing < 0 || closing >= end ? end : closing + 1;
      continue;
    }
    if (isStackedSeparator(c)) break;
    p++;
  }
  position = p;
  return p;
}

jint gui_InitStringTokenizer::advanceOverToken() {
  jint first = position + 1;
  position = first;
  scanToSeparator();
  return first;
}

jint gui_InitStringTokenizer::countTokens() {
  jint saved = position;
  jint n = 0;
  while (hasMoreTokens()) {
    n++;
    advanceOverToken();
  }
  position = saved;
  return n;
}

jint gui_InitStringTokenizer::skipToken() {
  if (atBoundary()) advanceOverToken();
  return position;
}

java_lang_String* gui_InitStringTokenizer::nextToken(jint skipChars) {
  if (!atBoundary()) return nullptr;
  jint from = advanceOverToken() + skipChars;
  jint to = position;
  if (to - from >= 2 && isQuote(text->chars[from]) && text->chars[to - 1] == text->chars[from]) {
    from++;
    to--;
  }
  if (from >= to) return nullptr;
  return text->substring(from, to);
}

java_lang_String* gui_InitStringTokenizer::restOfElement(jboolean withSeparator) {
  if (!atBoundary()) return nullptr;
  jint separatorAt = position;
  bool realSeparator = separatorAt >= start;
  // The current separator belongs to the text: only enclosing levels end it.
  jint savedTop = top--;
  advanceOverToken();
  top = savedTop;
  jint from = withSeparator && realSeparator ? separatorAt : separatorAt + 1;
  return text->substring(from, position);
}

jint gui_InitStringTokenizer::nextInt(jint defaultValue, jint skipChars) {
  if (!atBoundary()) return defaultValue;
  jint from = advanceOverToken() + skipChars;
  if (from >= position) return defaultValue;
  return parseInt(text, from, position);
}

jint gui_InitStringTokenizer::peekChar() {
  if (!atBoundary()) return -1;
  jint next = position + 1;
  if (next >= end) return -1;
  jchar c = text->chars[next];
  return isStackedSeparator(c) ? -1 : c;
}

// ---------------------------------------------------------------------------
// Anchors

jint gui_InitStringTokenizer::nextAnchor() {
  switch (peekChar()) {
    case '<':
      return anchorCode(nextInt(0, 1), 0);
    case '>':
      return anchorCode(nextInt(0, 1), 1);
    case '|':
      return anchorCode(nextInt(0, 1), 2);
    case -1:
      skipToken();
      return 0;
    default:
      return anchorCode(nextInt(0, 0), 3);
  }
}

jint gui_InitStringTokenizer::nextDirectionalAnchor(jboolean rightToLeft) {
  if (atBoundary()) start = position + 1;
  pushSeparator('!');
  jint code = nextAnchor();
  bool hasSecond = position < end && text->chars[position] == '!';
  if (rightToLeft && hasSecond) code = peekChar() == -1 ? mirrorAnchor(code) : nextAnchor();
  popSeparator();
  return code;
}

jint gui_InitStringTokenizer::parseNumberBehindPrefix(java_lang_String* s, jint from) {
  return from < s->count ? parseInt(s, from, s->count) : 0;
}

jint gui_InitStringTokenizer::parseAnchor(java_lang_String* s) {
  if (s == nullptr || s->count == 0) return 0;
  switch (s->chars[0]) {
    case '<':
      return anchorCode(parseNumberBehindPrefix(s, 1), 0);
    case '>':
      return anchorCode(parseNumberBehindPrefix(s, 1), 1);
    case '|':
      return anchorCode(parseNumberBehindPrefix(s, 1), 2);
    default:
      return anchorCode(parseInt(s, 0, s->count), 3);
  }
}

jint gui_InitStringTokenizer::parseDirectionalAnchor(java_lang_String* s, jboolean rightToLeft) {
  jint bang = s == nullptr ? -1 : s->indexOf('!');
  if (bang < 0) return parseAnchor(s);
  java_lang_String* first = s->substring(0, bang);
  if (!rightToLeft) return parseAnchor(first);
  java_lang_String* second = s->substring(bang + 1);
  return second->count > 0 ? parseAnchor(second) : mirrorAnchor(parseAnchor(first));
}

jint gui_InitStringTokenizer::resolveAnchor(jint code, jint low, jint high) {
  int64_t n = offsetOf(code);
  switch (modeOf(code)) {
    case 0:
      return wrap(low + n);
    case 1:
      return wrap(high - n);
    case 2:
      return wrap((wrap(int64_t(low) + high + 1) >> 1) + n);
    default:
      return jint(n);
  }
}

jint gui_InitStringTokenizer::alignInSpace(jint code, jint size, jint space) {
  int64_t n = offsetOf(code);
  switch (modeOf(code)) {
    case 0:
      return jint(n);
    case 1:
      return wrap(space - n - size);
    case 2:
      return wrap(n + (wrap(int64_t(space) - size + 1) >> 1));
    default:
      return wrap(n - (size >> 1));
  }
}

jint gui_InitStringTokenizer::mirrorAnchor(jint code) {
  switch (modeOf(code)) {
    case 0:
    case 1:
      return code ^ 1;
    case 2:
      return anchorCode(jint(0u - uint32_t(offsetOf(code))), 2);
    default:
      return code;
  }
}
