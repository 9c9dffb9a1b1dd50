#include "gui/look/Text.h"

#include "gui/look/Font.h"
#include "lib/util/AsynVector.h"

J_DEFINE_CLASS(gui_look_Text, util_Debuggable, nullptr)

namespace {

bool isControl(jchar c) { return c < 0x20; }

}  // namespace

gui_look_Text::gui_look_Text(gui_look_Text* text, jint offset, jint length)
    : shared(true), buffer(text->buffer), offset(offset), length(length) {
  text->shared = true;
}

void gui_look_Text::clearCaches() {
  cachedWidth = -1;
  cachedFitLimit = kNoFit;
  cachedWrapWidth = -1;
  cachedLines = nullptr;
}

void gui_look_Text::useFont(gui_look_Font* font) {
  if (font == cacheFont) return;
  clearCaches();
  cacheFont = font;
}

void gui_look_Text::setText(java_lang_String* text) {
  jint n = text == nullptr ? 0 : text->length();
  if (n > 0) {
    if (shared || buffer == nullptr || buffer->length < n + 2) buffer = jNewArray<jchar>(n + 2);
    for (jint i = 0; i < n; i++) buffer->data[1 + i] = text->charAt(i);
  }
  offset = 1;
  length = n;
  shared = false;
  clearCaches();
}

java_lang_String* gui_look_Text::getString() {
  if (length == 0) return ""_j;
  return jnew<java_lang_String>(buffer, offset, length);
}

jint gui_look_Text::blankState() {
  if (length == 0) return 0;
  for (jint i = 0; i < length; i++)
    if (buffer->data[offset + i] != ' ') return 1;
  return -1;
}

jint gui_look_Text::charsWidth(gui_look_Font* font, jint from, jint count) {
  return count <= 0 ? 0 : font->charsWidth(buffer->data + from, count);
}

jint gui_look_Text::width(gui_look_Font* font) {
  useFont(font);
  if (cachedWidth < 0) cachedWidth = charsWidth(font, offset, length);
  return cachedWidth;
}

void gui_look_Text::draw(gui_GC* gc, jint x, jint y, jint count, gui_look_Font* font, jint width) {
  if (count > 0) font->drawChars(gc, buffer, offset, count, x, y, width);
}

jint gui_look_Text::fit(gui_look_Font* font, jint fullWidth, jint maxWidth) {
  if (maxWidth <= 0) return 0;
  useFont(font);
  if (cachedFitLimit == maxWidth) return cachedFitResult;
  jint result = 0;
  jint remainder = fullWidth;
  for (jint i = length - 1; i > 0; i--) {
    remainder -= charsWidth(font, offset + i, 1);
    if (remainder <= maxWidth && remainder > 0) {
      result = i << 16 | remainder;
      break;
    }
  }
  cachedFitLimit = maxWidth;
  cachedFitResult = result;
  return result;
}

jint gui_look_Text::measureBlock(gui_look_Font* font) {
  jint end = offset + length;
  jint widest = 0, lines = 0;
  jint i = offset;
  while (i < end) {
    jint lineStart = i;
    while (i < end && !isControl(buffer->data[i])) i++;
    jint w = charsWidth(font, lineStart, i - lineStart);
    if (w > widest) widest = w;
    lines++;
    while (i < end && buffer->data[i] <= 0x20) i++;
  }
  return widest | (lines * font->lineHeight) << 16;
}

// The text object goes on at from; its measures no longer hold.
gui_look_Text* gui_look_Text::continueAt(jint from, jint end) {
  offset = from;
  length = end - from;
  cachedWidth = -1;
  cachedFitLimit = kNoFit;
  return this;
}

// Widths grow with the prefix, so the search gallops from short prefixes
// and then halves: a long paragraph costs about a line's worth of
// measuring, not its whole length.
jint gui_look_Text::longestFittingPrefix(gui_look_Font* font, jint from, jint count, jint width) {
  jint fits = 0, tooLong = count + 1;
  for (jint n = 16; n < count; n *= 2) {
    if (charsWidth(font, from, n) > width) {
      tooLong = n;
      break;
    }
    fits = n;
  }
  if (tooLong > count) {
    if (charsWidth(font, from, count) <= width) return count;
    tooLong = count;
  }
  while (tooLong - fits > 1) {
    jint mid = (fits + tooLong) >> 1;
    if (charsWidth(font, from, mid) <= width) fits = mid;
    else tooLong = mid;
  }
  return fits;
}

gui_look_Text* gui_look_Text::split(gui_look_Font* font, jint width, jboolean force) {
  jint s = offset, end = offset + length;
  if (length == 0) return this;
  jchar* b = buffer->data;
  jint candidate = s;
  while (candidate < end && !isControl(b[candidate])) candidate++;
  bool first = true;
  for (;;) {
    jint lineEnd = candidate;
    while (lineEnd > s && b[lineEnd - 1] == ' ') lineEnd--;
    // The first try measures only as far as the line can reach: words past
    // the longest prefix that fits cannot fit either, so the walk back
    // starts from the first space after it.
    jint fitting = first ? longestFittingPrefix(font, s, lineEnd - s, width) : -1;
    bool fits = first ? fitting == lineEnd - s && charsWidth(font, s, 0) <= width
                      : charsWidth(font, s, lineEnd - s) <= width;
    if (first && !fits && fitting < lineEnd - s) {
      first = false;
      jint space = s + fitting;
      while (space < lineEnd && b[space] != ' ') space++;
      if (space < lineEnd) {
        candidate = space;
        continue;
      }
    }
    first = false;
    if (fits) {
      jint next = candidate;
      bool sawControl = false;
      while (next < end && b[next] <= 0x20) sawControl |= isControl(b[next++]);
      if (next < end) {
        auto* line = jnew<gui_look_Text>(this, s, lineEnd - s);
        continueAt(next, end);
        return line;
      }
      if (lineEnd < end && (sawControl || charsWidth(font, s, end - s) > width)) continueAt(s, lineEnd);
      return this;
    }
    // Back to the start of the last word on the line.
    jint space = lineEnd - 1;
    while (space >= s && b[space] != ' ') space--;
    if (space < s || space + 1 <= s) break;
    candidate = space + 1;
  }
  if (!force) return nullptr;
  // Not even one word fits: as much as fits, and never less than one
  // character, so that breaking a text into lines always ends.
  jint count = longestFittingPrefix(font, s, candidate - s, width);
  if (count < 1) count = 1;
  auto* line = jnew<gui_look_Text>(this, s, count);
  // The next line starts at its word, not at the space that ended this one.
  jint next = s + count;
  while (next < end && b[next] == ' ') next++;
  continueAt(next, end);
  return line;
}

util_AsynVector* gui_look_Text::wrap(gui_look_Font* font, jint width) {
  if (length == 0) return nullptr;
  useFont(font);
  if (cachedLines != nullptr && cachedWrapWidth == width) return cachedLines;
  jint savedOffset = offset, savedLength = length;
  auto* lines = jnew<util_AsynVector>(8, 0);
  for (;;) {
    gui_look_Text* line = split(font, width, true);
    if (line == this) break;
    lines->addElement(line);
  }
  // The last line may have lost its trailing blanks: it becomes a view, and
  // the text keeps all of its characters.
  if (lines->elementCount == 0 && length == savedLength) {
    lines->addElement(this);
  } else {
    if (length > 0 || lines->elementCount == 0) lines->addElement(jnew<gui_look_Text>(this, offset, length));
    offset = savedOffset;
    length = savedLength;
  }
  cachedWidth = -1;
  cachedFitLimit = kNoFit;
  cachedLines = lines;
  cachedWrapWidth = width;
  return lines;
}
