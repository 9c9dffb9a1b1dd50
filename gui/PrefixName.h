// A dotted key prefix in a fixed buffer: section (or nesting) names, each
// followed by '.', with the key being looked up appended behind them. As a
// char buffer it is a view of its own characters, so it can probe a table
// keyed by char buffers without building a string first.
#pragma once
#include "lib/util/CharBuffer.h"

class gui_PrefixName : public util_CharBuffer {
  J_CLASS(gui_PrefixName)

public:
  static constexpr jint maxChars = 100;
  static constexpr jint maxLevels = 10;

  gui_PrefixName();
  // The same prefix (characters and level ends) in a buffer of its own.
  gui_PrefixName* copy();

  void clear();
  // Appends text[from .. to) and a '.' as one more level. Overflowing the
  // buffer or the level count throws IllegalArgumentException.
  void pushSegment(java_lang_String* text, jint from, jint to);
  void pushSegment(java_lang_String* text) { pushSegment(text, 0, text->count); }
  // Drops the innermost level; with none left, throws
  // IllegalArgumentException.
  void popSegment();

  // Views prefix (from the end of level fromLevel on) + key and returns
  // this buffer, ready as a table key.
  gui_PrefixName* withKey(jint fromLevel, java_lang_String* key);
  // prefix (from fromLevel on) + key as a new string.
  java_lang_String* keyString(jint fromLevel, java_lang_String* key);
  java_lang_String* prefixString() { return keyString(0, nullptr); }
  jint prefixLength() { return levelEnds->data[levelCount]; }

  jintArray* levelEnds;  // levelEnds[k]: the position after level k's '.'
  jint levelCount;
  jint length;  // prefix plus the key appended last
};
