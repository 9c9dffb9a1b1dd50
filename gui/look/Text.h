// The text a gadget shows: characters in a buffer of their own (from index
// 1), or a view of a line inside another text's buffer. Widths, fits and
// line breaks are cached for the font they were computed with and cleared
// whenever the text changes.
#pragma once
#include "lib/util/Debuggable.h"

class gui_GC;
class gui_look_Font;
class util_AsynVector;

class gui_look_Text : public util_Debuggable {
  J_CLASS(gui_look_Text)

public:
  // What fit answers for texts that are never cut (a text field's, which
  // scrolls instead).
  static constexpr jint NO_CUT = -1;

  gui_look_Text() = default;
  // A view of length characters of text's buffer from offset; both texts
  // then share the buffer.
  gui_look_Text(gui_look_Text* text, jint offset, jint length);

  // count << 16 | width of the longest prefix narrower than maxWidth, found
  // by taking characters off the end; 0 when not even the first fits;
  // NO_CUT from texts that are never cut.
  virtual jint fit(gui_look_Font* font, jint fullWidth, jint maxWidth);
  // The first count characters with their baseline at y.
  virtual void draw(gui_GC* gc, jint x, jint y, jint count, gui_look_Font* font, jint width);
  virtual void setText(java_lang_String* text);
  virtual jint width(gui_look_Font* font);

  java_lang_String* getString();
  // 0 empty, -1 only spaces, 1 otherwise.
  jint blankState();
  // Widest line | (lines x line height) << 16, lines ending at control
  // characters (blank lines vanish).
  jint measureBlock(gui_look_Font* font);
  // The first line that fits width; the text keeps the rest. This text
  // itself when it is the last line, null when nothing fits and not force.
  // A forced split takes at least one character.
  gui_look_Text* split(gui_look_Font* font, jint width, jboolean force);
  // The text broken into lines of width; null for an empty text.
  util_AsynVector* wrap(gui_look_Font* font, jint width);

  jboolean shared = false;
  jcharArray* buffer = nullptr;
  jint offset = 1;
  jint length = 0;
  gui_look_Font* cacheFont = nullptr;
  jint cachedWidth = -1;
  jint cachedFitLimit = 0;
  jint cachedFitResult = 0;
  jint cachedWrapWidth = -1;
  util_AsynVector* cachedLines = nullptr;

protected:
  // Drops the caches when font is not the one they were made for.
  void useFont(gui_look_Font* font);
  void clearCaches();

private:
  static constexpr jint kNoFit = jint(0x80000000u);
  jint charsWidth(gui_look_Font* font, jint from, jint count);
  jint longestFittingPrefix(gui_look_Font* font, jint from, jint count, jint width);
  gui_look_Text* continueAt(jint from, jint end);
};
