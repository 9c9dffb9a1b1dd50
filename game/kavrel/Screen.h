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
  // The play field must be painted again (the gadget, once there is one).
  void repaintPlayField() { dirty = true; }
  // Where the view is drawn from: camera plus shake, each clamped.
  jint viewLeft();
  jint viewTop();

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

private:
  jint newOrigin(jint viewAt, jint origin, jint max);
  void aimTarget();
};
