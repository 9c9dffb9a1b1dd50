// A list box of rich-text lines, at most "max" of them (the oldest goes
// first). Layout text is tagged: "{#n}" picks style n ("{#}" the default),
// "{^address text}" is a link, "{rrggbb}" a colour and "{}" or "{-}" the
// style's own colour. Tags are checked and a bad one is reported and shown
// as it stands; text from anywhere but the archive (a player's name) must
// be added plainly (addPlainText), never as tagged text.
#pragma once
#include "gui/control/ListBox.h"

class gui_look_Hyperlink;
class gui_look_LineLook;
class gui_look_Lineable;
class gui_look_TextStyle;

J_DECLARE_ARRAY(gui_look_TextStyle*);

class gui_control_MultiLine : public gui_control_ListBox {
  J_CLASS(gui_control_MultiLine)

public:
  static constexpr jint CURSOR_HAND = 12;

  gui_control_MultiLine(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;

  void addTaggedText(java_lang_String* tagged, jboolean newLine);
  void addPlainText(java_lang_String* plain, jboolean newLine);
  void addLineItem(gui_look_Lineable* item, jboolean newLine);
  gui_look_LineLook* lineAt(jint index);

  jint maxLines = 50;
  jint lineWidth = 0;
  jint xAnchor = 0;
  java_lang_String* stylesSpec;
  jArray<gui_look_TextStyle*>* styles = nullptr;
  jint linkStyle = 1;
  jint linkHoverStyle = 2;
  jint hoveredLine = -1;
  gui_look_Hyperlink* hoveredLink = nullptr;

private:
  void readStyles(gui_GadgetParameters* params);
  gui_look_TextStyle* styleAt(jint index);
  gui_look_LineLook* startLine();
  void addPiece(java_lang_String* piece, jint style, jint colour, jboolean* newLine);
  void addLink(java_lang_String* group, jint colour, jboolean* newLine);
  void reportTag(const char* what, java_lang_String* tagged);
  void hoverLink(gui_look_Hyperlink* link, jint line);
};
