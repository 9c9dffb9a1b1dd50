// How a text is measured and painted: font, colour (or a colour list for
// layered bitmap fonts), shadow, underline, background, anchors in the box,
// a fixed or relative width, and an ellipsis for text that is cut. All text
// painting goes through paintText.
#pragma once
#include "gui/LookComponent.h"

class gui_GC;
class gui_GadgetEnvironment;
class gui_GadgetParameters;
class gui_look_Font;
class gui_look_Text;

class gui_look_TextStyle : public gui_LookComponent {
  J_CLASS(gui_look_TextStyle)

public:
  gui_look_TextStyle() = default;

  // The font from the section "font", then "color", "shadow", "bgnd", "x",
  // "y" and "w"; false (nothing else read) without a font.
  jboolean configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl);

  // Block size padded for the anchors: width | height << 16; 0 without a
  // font or text.
  jint measure(gui_look_Text* text);
  jint measureWithShadow(gui_look_Text* text);
  // The width the text may take in a box that wide.
  jint availableWidth(jint boxWidth);
  // Paints text in the box in colour (0: the style's) at alphaScale (0:
  // full); false only when the text was cut with the ellipsis.
  jboolean paintText(gui_GC* gc, jint x, jint y, jint width, jint height, gui_look_Text* text, jint colour,
                     jint alphaScale);
  jboolean isSameAs(gui_look_TextStyle* other);

  jcharArray* ellipsis = nullptr;
  jint ellipsisWidth = 0;
  gui_look_Font* font = nullptr;
  jboolean underline = false;
  jint colour = 0;
  jintArray* colours = nullptr;
  jint shadow = 0;
  jint background = 0;
  jint xAnchor = 0;
  jint yAnchor = 0;
  jint width = 0;

  static jcharArray* ellipsisCharacter;  // U+2026
  static jcharArray* ellipsisDots;       // "..."

  static void clinit();

private:
  void chooseEllipsis();
  void drawText(gui_GC* gc, gui_look_Text* text, jint count, jint textWidth, jint left, jint baseline,
                jboolean cut);
};
