// Reading an episode file: the level list, the super gems of a land
// episode and the entries of a demo episode. Whatever would later make the
// game read past a list, shift past a mask or play a level that is not
// there fails here, naming the file, the line and the key.
#include "game/kavrel/Map.h"

#include "platform/Parameters.h"
#include "platform/Resource.h"
#include "platform/Resources.h"

namespace {

// ---- the file line of a value ---------------------------------------------------
// The parameter set keeps no lines, so the raw file is walked again the way
// the parameter reader walks it: blank lines and '#' or '!' comments, a key
// up to '=', a value up to the line end, a backslash before the line end
// joining the next line (without its indent).

struct RawFile {
  const jbyte* bytes;
  jint pos, end, line;

  jint peek(jint ahead = 0) const { return pos + ahead < end ? bytes[pos + ahead] & 0xFF : -1; }
  static bool isLineEnd(jint c) { return c == '\n' || c == '\r'; }
  // One character; CR LF, LF and a lone CR each end one line.
  void step() {
    jint c = peek();
    pos++;
    if (c == '\n' || (c == '\r' && peek() != '\n')) line++;
  }
  void skipIndent() {
    while (peek() == ' ' || peek() == '\t') pos++;
  }
  void skipHex(jint most) {
    for (jint i = 0; i < most; i++) {
      jint c = peek();
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return;
      pos++;
    }
  }
  // Walks one value; answers the line of its character `wanted` (the line
  // where the value ends when it is shorter).
  jint walkValue(jint wanted) {
    for (jint produced = 0; pos < end && !isLineEnd(peek()); produced++) {
      if (peek() == '\\' && isLineEnd(peek(1))) {
        pos++;
        step();
        if (bytes[pos - 1] == '\r' && peek() == '\n') step();
        skipIndent();
        produced--;
        continue;
      }
      if (produced == wanted) return line;
      if (peek() != '\\') {
        pos++;
        continue;
      }
      pos++;
      jint kind = peek();
      pos++;
      if (kind == 'x') skipHex(2);
      if (kind == 'u') skipHex(4);
    }
    return line;
  }
  bool keyIs(jint from, java_lang_String* key) const {
    if (pos - from != key->count) return false;
    for (jint i = 0; i < key->count; i++)
      if ((bytes[from + i] & 0xFF) != key->chars[i]) return false;
    return true;
  }
};

// The line of character valueIndex of the key's value (of the key itself
// when valueIndex < 0), as the reader keeps the last definition; 0 when
// the key is not in the file.
jint lineOf(rt_Resource* entry, java_lang_String* key, jint valueIndex) {
  if (entry == nullptr || entry->data == nullptr || key == nullptr) return 0;
  RawFile f{entry->data->data, entry->offset, entry->offset + entry->length, 1};
  jint valueAt = -1, keyLine = 0, valueLine = 0;
  while (f.pos < f.end) {
    jint c = f.peek();
    if (c == ' ' || c == '\t' || RawFile::isLineEnd(c)) {
      f.step();
    } else if (c == '#' || c == '!') {
      while (f.pos < f.end && !RawFile::isLineEnd(f.peek())) f.pos++;
    } else {
      jint keyStart = f.pos, startLine = f.line;
      while (f.pos < f.end && f.peek() != '=') f.step();
      if (f.pos >= f.end) break;
      bool wanted = f.keyIs(keyStart, key);
      f.pos++;
      if (wanted) {
        valueAt = f.pos;
        keyLine = startLine;
        valueLine = f.line;
      }
      f.walkValue(-1);
    }
  }
  if (valueAt < 0) return 0;
  if (valueIndex < 0) return keyLine;
  RawFile value{f.bytes, valueAt, f.end, valueLine};
  return value.walkValue(valueIndex);
}

// A list item: where it starts in the value, and its text trimmed.
struct Item {
  jint at;
  java_lang_String* text;
};

jboolean isListSeparator(jchar c) { return c == ',' || c == ';'; }

// The items of a list split at ',' and ';'. A separator at the very end is
// allowed; an empty item elsewhere is kept (empty) for the caller to reject.
template <typename Each>
void forEachItem(java_lang_String* list, Each each) {
  jint start = 0;
  for (jint i = 0; i <= list->count; i++) {
    if (i < list->count && !isListSeparator(list->chars[i])) continue;
    java_lang_String* piece = list->substring(start, i);
    java_lang_String* trimmed = piece->trim();
    bool trailing = i == list->count && start > 0 && trimmed->count == 0;
    if (!trailing) {
      jint lead = 0;
      while (lead < piece->count && piece->chars[lead] <= ' ') lead++;
      each(Item{start + lead, trimmed});
    }
    start = i + 1;
  }
}

// A level number of at most three digits, or -1.
jint levelNumber(java_lang_String* text) {
  if (text->count == 0 || text->count > 3) return -1;
  jint value = 0;
  for (jint i = 0; i < text->count; i++) {
    jchar c = text->chars[i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

java_lang_String* keyWithNumber(const char* key, jint n) {
  return jnew<java_lang_StringBuffer>()->append(key)->append(n)->toString();
}

}  // namespace

void kavrel_Map::episodeError(java_lang_String* key, jint valueIndex, java_lang_String* what) {
  java_lang_StringBuffer* message = jnew<java_lang_StringBuffer>()->append(episodeFile);
  jint line = lineOf(resources->getResource(episodeFile), key, valueIndex);
  if (line > 0) message->append(jchar(':'))->append(line);
  message->append(": ");
  if (key != nullptr) message->append(key)->append(": ");
  message->append(what);
  jThrow(jnew<java_io_IOException>(message->toString()));
}

void kavrel_Map::readLevelList() {
  java_lang_String* list = episode->get("levels"_j);
  if (list == nullptr || list->trim()->count == 0) episodeError("levels"_j, -1, "the episode names no level"_j);
  java_lang_String* prefix = levelPath->equals("-"_j) ? ""_j : levelPath;
  jint count = 0;
  forEachItem(list, [&](Item item) {
    if (item.text->count == 0) episodeError("levels"_j, item.at, "a level name is empty"_j);
    if (++count > maxLevels) episodeError("levels"_j, item.at, "an episode holds at most 255 levels"_j);
  });
  levels = jNewArray<java_lang_String*>(count);
  jint i = 0;
  forEachItem(list, [&](Item item) {
    levels->data[i++] = jnew<java_lang_StringBuffer>()->append(prefix)->append(item.text)->toString();
  });
}

// gemCounts[j]: how many of levels 1..j hold a super gem.
void kavrel_Map::readSuperGems() {
  jint count = levels->length;
  gemCounts = jNewArray<jint>(count + 1);
  java_lang_String* list = episode->get("supergems"_j);
  if (list == nullptr || list->trim()->count == 0) return;
  jint previous = 0;
  forEachItem(list, [&](Item item) {
    jint n = levelNumber(item.text);
    java_lang_StringBuffer* what = jnew<java_lang_StringBuffer>()->append(jchar('"'))->append(item.text);
    if (n < 1 || n > count)
      episodeError("supergems"_j, item.at,
                   what->append("\" is not a level number from 1 to ")->append(count)->toString());
    if (n <= previous)
      episodeError("supergems"_j, item.at,
                   what->append("\" does not come after ")->append(previous)->append(" (the numbers go up)")->toString());
    gemCounts->data[n] = 1;
    previous = n;
  });
  for (jint j = 1; j <= count; j++) gemCounts->data[j] += gemCounts->data[j - 1];
}

// Every demo level (all but level 0) needs its entry: a prefix, a comma
// and the recorded input.
void kavrel_Map::checkDemoEntries() {
  if (levels->length > maxDemoLevels)
    episodeError("levels"_j, -1, "a demo episode holds at most 32 levels"_j);
  for (jint k = 1; k < levels->length; k++) {
    java_lang_String* key = keyWithNumber("demo.", k);
    java_lang_String* entry = episode->get(key);
    if (entry == nullptr)
      episodeError(key, -1, "missing: each demo level needs a prefix, a comma and its recorded input"_j);
    if (demoInputOf(entry) == nullptr) episodeError(key, -1, "no ',' between the prefix and the recorded input"_j);
  }
}
