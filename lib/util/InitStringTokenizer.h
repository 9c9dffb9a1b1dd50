// Reads init strings: one line of fields split by a stack of separators.
// The top of the stack is the current separator; a separator of any
// enclosing level also ends a token, so a nested level ends where its
// enclosing element ends. Text in double or single quotes is never split.
//
// Positions and sizes are anchor codes, n * 4 + mode: mode 0 '<' counts n
// from the near edge, 1 '>' from the far edge, 2 '|' from the centre, 3 is a
// plain value. A field may give a second anchor for right-to-left layouts
// behind a '!'. The anchor operations live here, below the look framework,
// so the tokenizer and the looks share them.
#pragma once
#include "lib/util/StringParser.h"

class gui_InitStringTokenizer : public util_StringParser {
  J_CLASS(gui_InitStringTokenizer)

public:
  static constexpr jint maxSeparators = 10;

  gui_InitStringTokenizer();
  explicit gui_InitStringTokenizer(java_lang_String* text) : gui_InitStringTokenizer(text, ';') {}
  gui_InitStringTokenizer(java_lang_String* text, jint separator);

  // Starts reading text afresh; a separator >= 0 is pushed.
  gui_InitStringTokenizer* reset(java_lang_String* text, jint separator);

  // Opens a nested level whose tokens end at separator (or at any enclosing
  // one). More than maxSeparators levels throw
  // ArrayIndexOutOfBoundsException.
  gui_InitStringTokenizer* pushSeparator(jchar separator);
  // Closes the level and moves to the end of the enclosing element,
  // skipping any fields left unread.
  void popSeparator();

  // Moves to the next stacked separator (or the end) and returns it.
  jint scanToSeparator();
  jboolean hasMoreTokens() { return atBoundary(); }
  // Tokens left at this level; moves nothing.
  jint countTokens();
  jint skipToken();
  // The next token behind skipChars characters, without one pair of
  // enclosing quotes; null when it is empty or there is none.
  java_lang_String* nextToken(jint skipChars = 0);
  // The rest of the current element of the enclosing level, current
  // separators included; withSeparator puts the separator in front.
  java_lang_String* restOfElement(jboolean withSeparator);
  jint nextInt(jint defaultValue, jint skipChars = 0);
  // The next token's first character, or -1 when there is no token or it is
  // empty.
  jint peekChar();

  jint nextAnchor();
  jint nextDirectionalAnchor(jboolean rightToLeft);
  static jint parseAnchor(java_lang_String* s);
  static jint parseDirectionalAnchor(java_lang_String* s, jboolean rightToLeft);

  // The position an anchor gives between two edges.
  static jint resolveAnchor(jint code, jint low, jint high);
  // Where an item of size goes inside a space of size space.
  static jint alignInSpace(jint code, jint size, jint space);
  // The anchor of the same place in a right-to-left layout.
  static jint mirrorAnchor(jint code);

  jcharArray* separators;  // the stack
  jint top;                // the current separator; -1 when none
  jint start;              // positions below start stand on a virtual separator
  jint end;
  jint position;  // the separator in front of the next token
  java_lang_String* text;

private:
  jboolean atBoundary();
  jboolean isStackedSeparator(jchar c);
  // Steps over the separator at position and scans to the next one;
  // returns the first position of the token.
  jint advanceOverToken();
  static jint parseNumberBehindPrefix(java_lang_String* s, jint from);
};
