// The mouse cursor over the play field: it shows what a click would do,
// walk (a foot pointing the way), use the selected tool on the cell under
// the mouse, or that nothing can be done there (the tool's "-no" form).
// Keyboard play fades it out; moving the mouse shows it again at once.
//
// The sprite is the root's software cursor; the cursor codes are
//   -2 none set, -1 "none", 0 to 15 the entry code + 1 of the name table
//   (tool t, and t + 6 its "-no" form), 16 and above foot frame code >> 4.
#pragma once
#include "game/kavrel/GameComponent.h"

class kavrel_Level;
class kavrel_Player;
class rt_Parameters;
class rt_image_Image;
class rt_image_POP;

class kavrel_Cursor_MouseCursor : public java_lang_Object {
  J_CLASS(kavrel_Cursor_MouseCursor)

public:
  kavrel_Cursor_MouseCursor(rt_image_Image* image, jint hotX, jint hotY) : image(image), hotX(hotX), hotY(hotY) {}

  rt_image_Image* image;
  jint hotX, hotY;
};

class kavrel_Cursor : public kavrel_GameComponent {
  J_CLASS(kavrel_Cursor)

public:
  static constexpr jint nameCount = 14;
  static constexpr jint footFrameCount = 13;
  static constexpr jint noSprite = -2;
  static constexpr jint hidden = 257;  // keyFade: not drawn
  static constexpr jint noForm = 6;    // tool t's "-no" form is code t + 6

  explicit kavrel_Cursor(kavrel_Level* level) : level(level) {}

  // The sprites from the parameter file named by the game's "cursor.gfx".
  void init(sp_Game* owner);
  void setCode(jint c);
  void leave();
  jint cellUnderMouse();
  // Every level step and after presses and releases.
  void tick();
  // Keyboard steering starts the fade-out.
  void startKeyFade();
  // The mouse is over the play field at (x, y) of it: the cursor shows fully.
  void moveTo(jint x, jint y);
  // The sprite for code c: null for "none" set, and for codes without one.
  kavrel_Cursor_MouseCursor* spriteFor(jint c);
  static jint toolOf(jint c);
  static java_lang_String* nameAt(jint index);

  jObjectArray* cursors = nullptr;  // kavrel_Cursor_MouseCursor, by name index
  kavrel_Cursor_MouseCursor* active = nullptr;
  jObjectArray* footFrames = nullptr;
  kavrel_Level* level;
  jint code = noSprite;
  jint keyFade = 0;
  jboolean inside = false;
  jint mouseX = 0, mouseY = 0;
  jint targetCell = 0;

private:
  kavrel_Cursor_MouseCursor* readSprite(rt_Parameters* file, jint index);
  void readFoot(rt_Parameters* file);
  void updateShape();
  jint walkingCode(kavrel_Player* player, jint dx, jint dy);
  jint automaticTool(kavrel_Player* player, jint cell, jint dx, jint dy);
  jboolean handAllowed(kavrel_Player* player, jint cell, jint dx, jint dy);
  jboolean toolHasTarget(jint tool, jint cell, jint dx, jint dy);
  jboolean kickable(jint cell, jint dx, jint dy);
  jint counter(jint which);
  void showSprite();
  static rt_image_POP* popFor(rt_image_Image* image, jint param);
};
