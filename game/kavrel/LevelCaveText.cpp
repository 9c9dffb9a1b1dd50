// The two text forms of a cave.
//
// Cave text (the level parameter "map"): rows split at quotes, tabs and line
// ends, one character per cell through the character table. The first row
// gives the width; a shorter row leaves the rest of its cells empty. Rows
// longer than the first, more than 62 rows or columns, and characters of 128
// and above are errors that name the level file and its line.
//
// Hint-animation rows: every playable cell in scan order, each an optional
// direction digit, '$' timer, '&' sub-kind and '^' variation before the
// element character; nothing separates the rows.
#include "game/kavrel/Level.h"

#include "lib/java/io/DataInputStream.h"
#include "platform/Resource.h"
#include "platform/Resources.h"

using C = kavrel_Cell;

namespace {

jboolean isRowSeparator(jchar c) { return c == '"' || c == '\'' || c == '\t' || c == '\r' || c == '\n'; }

// ---- finding the file line of a character of the "map" value -----------------
// The parameter file has no memory of lines, so the raw file is walked again
// the way the parameter reader walks it.

struct RawText {
  jbyteArray* data;
  jint pos, end, line;

  jint peek(jint ahead = 0) const { return pos + ahead < end ? data->data[pos + ahead] & 0xFF : -1; }
  // Steps over one character, counting CR LF, LF and a lone CR as one line end.
  void advance() {
    jint c = peek();
    pos++;
    if (c == '\n' || (c == '\r' && peek() != '\n')) line++;
  }
  void skipBlanks() {
    while (peek() == ' ' || peek() == '\t') pos++;
  }
  void skipHexDigits(jint most) {
    for (jint i = 0; i < most; i++) {
      jint c = peek();
      bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
      if (!hex) return;
      pos++;
    }
  }
};

jboolean isLineEnd(jint c) { return c == '\n' || c == '\r'; }

// Walks a value; answers the line where value character `wanted` comes from
// (the last line of the value when it is shorter), or -1 when wanted < 0.
jint walkValue(RawText& t, jint wanted) {
  jint produced = 0;
  while (t.pos < t.end && !isLineEnd(t.peek())) {
    if (t.peek() == '\\' && isLineEnd(t.peek(1))) {  // a continuation line
      t.pos++;
      t.advance();
      if (t.data->data[t.pos - 1] == '\r' && t.peek() == '\n') t.advance();
      t.skipBlanks();
      continue;
    }
    if (produced == wanted) return t.line;
    if (t.peek() == '\\') {
      t.pos++;
      if (t.pos >= t.end) break;
      jint kind = t.peek();
      t.pos++;
      if (kind == 'x') t.skipHexDigits(2);
      if (kind == 'u') t.skipHexDigits(4);
    } else {
      t.pos++;
    }
    produced++;
  }
  return wanted < 0 ? -1 : t.line;
}

jboolean keyIs(RawText& t, jint from, const char* key) {
  jint n = jint(strlen(key));
  if (t.pos - from != n) return false;
  for (jint i = 0; i < n; i++)
    if ((t.data->data[from + i] & 0xFF) != key[i]) return false;
  return true;
}

}  // namespace

jint kavrel_Level::fileLineOfMapChar(rt_Resource* entry, jint valueIndex) {
  if (entry == nullptr || entry->data == nullptr) return 0;
  RawText t{entry->data, entry->offset, entry->offset + entry->length, 1};
  jint mapStart = -1, mapLine = 0;
  while (t.pos < t.end) {
    jint c = t.peek();
    if (c == ' ' || c == '\t' || isLineEnd(c)) {
      t.advance();
    } else if (c == '#' || c == '!') {
      while (t.pos < t.end && !isLineEnd(t.peek())) t.pos++;
    } else {
      jint keyStart = t.pos;
      while (t.pos < t.end && t.peek() != '=') t.advance();
      if (t.pos >= t.end) break;
      jboolean isMap = keyIs(t, keyStart, "map");
      t.pos++;
      if (isMap) {  // a later line wins, as in the reader
        mapStart = t.pos;
        mapLine = t.line;
      }
      walkValue(t, -1);
    }
  }
  if (mapStart < 0) return 0;
  RawText value{entry->data, mapStart, t.end, mapLine};
  return walkValue(value, valueIndex);
}

// `at` is the index in the "map" value of the character at fault.
void kavrel_Level::caveError(jint at, const char* what, jint value) {
  java_lang_StringBuffer* text = jnew<java_lang_StringBuffer>();
  if (levelFile == nullptr)
    text->append("cave");
  else
    text->append(levelFile);
  jint line = levelFile == nullptr ? 0 : fileLineOfMapChar(resources->getResource(levelFile), at);
  if (line > 0) text->append(jchar(':'))->append(line);
  text->append(": ")->append(what);
  if (value >= 0) text->append(" (")->append(value)->append(jchar(')'));
  jThrow(jnew<java_io_IOException>(text->toString()));
}

// Checks the cave text and, with a grid given, fills it; answers the size word.
jint kavrel_Level::measureCave(java_lang_String* map, jintArray* into) {
  if (map == nullptr) return 0;
  jint rows = 0, width = 0;
  jint i = 0;
  while (i < map->count) {
    if (isRowSeparator(map->chars[i])) {
      i++;
      continue;
    }
    jint rowStart = i;
    while (i < map->count && !isRowSeparator(map->chars[i])) i++;
    jint length = i - rowStart;
    if (rows == 0) width = length;
    if (rows == maxSide) caveError(rowStart, "the cave has more than 62 rows", -1);
    if (width > maxSide) caveError(rowStart + maxSide, "a cave row is longer than 62 cells", width);
    if (length > width)
      caveError(rowStart + width, "a cave row is longer than the first row", length);
    rows++;
    for (jint c = 0; c < length; c++) {
      jchar ch = map->chars[rowStart + c];
      if (ch >= 128) caveError(rowStart + c, "a cave character is not ASCII: code", ch);
      if (into != nullptr) into->data[cellIndex(rows, c + 1)] = characterTable->data[ch];
    }
  }
  return makeSize(rows, width);
}

// The grid is cleared first, so nothing of a larger cave loaded before stays
// beside the new one.
jboolean kavrel_Level::parseCave(java_lang_String* map) {
  measureCave(map, nullptr);
  for (jint& word : *cells) word = 0;
  jint size = measureCave(map, cells);
  jboolean changed = setSize(size);
  wobbleCell = -1;
  return changed;
}

// ---- hint-animation rows ----------------------------------------------------

namespace {

struct RichReader {
  java_lang_String* text;
  jint pos;

  [[noreturn]] void fail(const char* what) {
    java_lang_StringBuffer* message = jnew<java_lang_StringBuffer>();
    message->append("hint cave text: ")->append(what)->append(" at ")->append(pos);
    jThrow(jnew<java_io_IOException>(message->toString()));
  }
  jchar next() {
    if (pos >= text->count) fail("the text ends inside the cave");
    jchar c = text->chars[pos++];
    if (c >= 128) fail("a character is not ASCII");
    return c;
  }
  jboolean take(jchar marker) {
    if (pos < text->count && text->chars[pos] == marker) {
      pos++;
      return true;
    }
    return false;
  }
  jint hexDigit() {
    jchar c = next();
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    fail("a hexadecimal digit is missing");
  }
};

}  // namespace

jint kavrel_Level::parseRichRows(jintArray* into, java_lang_String* text, jint position, jint size) {
  RichReader in{text, position};
  jint rows = rowsOf(size), columns = columnsOf(size);
  if (rows > maxSide || columns > maxSide) in.fail("the cave is larger than 62 by 62");
  if (into != nullptr)
    for (jint i = 0; i <= cellIndex(1, 0); i++) into->data[i] = C::cwall;
  for (jint row = 1; row <= rows; row++) {
    for (jint column = 1; column <= columns; column++) {
      jint word = 0;
      if (in.pos < text->count && text->chars[in.pos] >= '0' && text->chars[in.pos] <= '9')
        word += (in.next() - '0') << directionShift | movingBit;
      if (in.take('$')) word += in.hexDigit() * 0x70000;
      jint subKind = in.take('&') ? in.hexDigit() : 0;
      jint variation = in.take('^') ? in.hexDigit() : -1;
      jchar c = in.next();
      if (c == 's') {
        // A player facing right, in the state its sub-kind names.
        if ((subKind & 7) != 0) word &= ~movingBit;
        word += (subKind & 7) << subKindShift | mirrorBit | C::player;
      } else {
        jint element = characterTable->data[c];
        word += subKind << subKindShift;
        if (variation >= 0 && elementOf(element) == C::boom) {
          word += variation << 21;
        } else if (variation >= 0) {
          jintArray* table = variations->data[elementOf(element)];
          if (table != nullptr) word += table->data[variation];
        }
        word += element;
      }
      if (into != nullptr) into->data[cellIndex(row, column)] = word;
    }
    if (into != nullptr) {
      into->data[cellIndex(row, columns + 1)] = C::cwall;
      into->data[cellIndex(row + 1, 0)] = C::cwall;
    }
  }
  if (into != nullptr) {
    for (jint i = cellIndex(rows + 1, 0); i < gridSize; i++) into->data[i] = C::cwall;
    computeGroundEdges(into, size, groundMaskAllButGround);
  }
  return in.pos;
}
