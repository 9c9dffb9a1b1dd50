// The play field's picture: a 1000 x 1000 back buffer of the cave around the
// 600 x 600 view, scrolled in whole cells as the camera moves (only the strip
// that scrolls in is painted again), painted into the play field with an
// optional fade to black in 13 levels.
//
// The back buffer's top-left pixel shows level position (originX, originY),
// a multiple of 50; the level draws into it in level pixels.
#pragma once
#include "game/kavrel/GameComponent.h"

class kavrel_Camera;
class kavrel_Fade;
class kavrel_Level;
class gui_Gadget;
class rt_image_Graphics;
class rt_image_Image;

class kavrel_Screen : public kavrel_GameComponent {
  J_CLASS(kavrel_Screen)

public:
  static constexpr jint bufferSize = 1000;
  static constexpr jint view = 600;
  // How far the view may lie inside the buffer before it scrolls.
  static constexpr jint slack = bufferSize - view;
  static constexpr jint fadeLevels = 13;

  // Makes the back buffer the level's drawing target.
  kavrel_Screen(kavrel_Level* level, kavrel_Camera* camera);

  void resetView();
  void followCamera();
  // Moves the pixels by (dx, dy) and the origin the other way; the strip
  // that scrolled in is painted at the next redraw.
  void scroll(jint dx, jint dy);
  // The view into g at (0, 0), faded when a fade runs.
  void paint(rt_image_Graphics* g);
  // One fade step; false when no fade runs.
  jboolean fadeStep();
  // The play field must be painted again, whole.
  void repaintPlayField() {
    dirty = true;
    repaintWhole = true;
  }
  // Only the part of the view that shows level pixels x1..x2, y1..y2
  // (exclusive) must be painted again. Kept as view rectangles until the
  // game hands them to the play field (takeRepaints); too many of them make
  // a repaint of the whole view.
  void repaintLevelArea(jint x1, jint y1, jint x2, jint y2);
  // Asks the play field (the gadget that paints the view at its inner
  // origin) to paint again what changed, and forgets it.
  void showRepaints(gui_Gadget* playField);
  static constexpr jint repaintCapacity = 48;
  // Where the view is drawn from: camera plus shake, each clamped.
  jint viewLeft();
  jint viewTop();

  // ---- the turn picture of a warp (the cave's turn itself is the rules') ----
  // The picture turns about the view's centre while it cross-fades from the
  // cave before the turn to the cave after it: an 850 x 850 area around the
  // view, captured before (turnBuffer) and after (turnDelta, read a quarter
  // turn back), mixed linearly over turnSteps fade steps and sampled
  // bilinearly.
  static constexpr jint turnSize = 850;
  static constexpr jint turnMargin = 125;
  static constexpr jint turnSteps = 16;
  // Before the cave turns: the buffer scrolls so that the area fits, and
  // the cave as it is is captured.
  void beginTurn();
  // After the cave has turned (clockwise on screen or not): the new cave,
  // captured turned a quarter back.
  void finishTurn(jboolean clockwise);
  void stepTurnFade();
  // Writes the view turned by angle (radians, clockwise on screen when
  // positive) into the back buffer's top left 600 x 600, which paint then
  // shows.
  void drawTurn(jfloat angle);
  // The turn is over: the buffer is the cave's again.
  void endTurn();
  // Moves the origin by whole cells so that the view lies 125-275 pixels
  // inside the buffer; scrolling keeps the pixels, else all is redrawn.
  void recentre(jboolean keepPixels);

  kavrel_Level* level;
  jint viewX, viewY;
  kavrel_Fade* fade;
  jint fadeLevel, fadeDirection;
  kavrel_Camera* camera;
  rt_image_Image* backBuffer;
  rt_image_Graphics* target;
  jboolean dirty;
  jint originX, originY;
  jint shakeX, shakeY;
  jintArray* turnBuffer;
  jintArray* turnDelta;
  jint turnStep;
  jboolean turning;
  // What the play field must paint again: the whole view, or the
  // rectangles (view pixels, four ints each) that changed.
  jboolean repaintWhole;
  jintArray* repaintRects;
  jint repaintCount;

private:
  void captureTurnArea(jintArray* into, jint quarter);
  jint newOrigin(jint viewAt, jint origin, jint max);
  void aimTarget();
};
