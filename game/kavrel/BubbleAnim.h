// The hint animation (layout type "BubbleAnim"): a 5 x 5 cell miniature of
// the cave, run by the real cave rules and drawn by the cave drawing,
// driven by a script, with a mouse pointer that moves and clicks.
//
// Layout parameters: "pointer" = pointer image entry, hot x, hot y, click
// image entry, click x, click y, steps per click frame; "images" = an image
// entry of still pictures. An image entry is a resource name, '|', and
// cols 'x' rows (the picture cut into that many frames, row by row).
//
// The script: cave sections (rows of the hint cave text, see
// LevelCaveText.cpp) and ':' commands:
//   =CRxV  cell (C + 1, R + 1) becomes cave character x with variation V
//   A a    gadget state 1 / 0          F f   large picture on / off
//   Pxy    pointer to grid point x, y  R r   rotate left / right
//   ^ v    the next P, c, m or cave section only with / without reversed
//          gravity
//   cN mN  the pointer moves to cell N of the 3 x 3 around the centre
//          (and clicks, for c)
//   h      pointer off                 iN    still picture N (base 32)
//   pN     pointer frame N             s     stop
//   wN     wait 7 N steps
// At the end the script starts again.
//
// The miniature draws from its own random generator, so a hint never
// changes what the played cave draws.
#pragma once
#include "gui/control/Static.h"

class kavrel_Level;
class kavrel_Rnd;
class kavrel_SubPixel256;
class rt_image_Graphics;
class rt_image_Image;

class kavrel_BubbleAnim : public gui_control_Static {
  J_CLASS(kavrel_BubbleAnim)

public:
  static constexpr jint cellsWide = 5;
  static constexpr jint side = 250;
  static constexpr jint small = 100, largeSide = 200;
  static constexpr jint sectionPause = 7;
  static constexpr jdouble stepsPerPixel = 0.29550827;

  kavrel_BubbleAnim(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void configure(gui_GadgetParameters* params) override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void paint(gui_GC* gc) override;

  // One animation step: the pointer, the script, the cave, the picture.
  void step();
  void start(jcharArray* newScript);
  void runScript();
  // What is wrong with a script, or null when every cave section reads as
  // a 5 x 5 hint cave and every command is known with its arguments (for
  // the data check; the animation itself skips what it does not know).
  static java_lang_String* checkScript(kavrel_Level* level, jcharArray* script);
  // Creates the pictures for an inner area of width x height.
  void makePictures(jint width, jint height);

  rt_image_Graphics* buffer = nullptr;
  rt_image_Graphics* picture = nullptr;
  rt_image_Graphics* before = nullptr;
  rt_image_Graphics* after = nullptr;
  jcharArray* script = nullptr;
  java_lang_String* scriptText = nullptr;  // the same characters, for the cave reader
  jint scriptPos = 0;
  jint wait = 0;
  jintArray* cells;
  jintArray* previous;
  kavrel_SubPixel256* scaler;
  jint rotation = 0;
  jArray<rt_image_Image*>* pointerFrames = nullptr;
  jArray<rt_image_Image*>* clickFrames = nullptr;
  jint clickFrameSteps = 1;
  jint pointerFrame = 0;
  jint hotX = 0, hotY = 0;
  jint clickDX = 0, clickDY = 0;
  jint pointerX = 0, pointerY = 0;
  jint moveSteps = 0;
  jint moveDX = 0, moveDY = 0;
  jint movePhase = 0;
  jboolean clicking = false;
  jboolean large = false;
  jint frameCount = 0;
  jArray<rt_image_Image*>* stills = nullptr;
  jint stillIndex = -1;
  jboolean pointerOn = false;

  // The cave whose rules and graphics the miniature uses, and its own
  // generator.
  kavrel_Level* level = nullptr;
  kavrel_Rnd* rnd;
  jboolean caveLoaded = false;
  // The next P, c, m or cave section is skipped.
  jboolean skipNext = false;
  // The whole picture is painted afresh at the next drawing (after a
  // rotation, whose turned pictures reach past the miniature's square).
  jboolean redrawAll = true;
  jintArray* redrawGrid;

private:
  static jint sizeWord();
  jint width() { return inner->x2 - inner->x1; }
  jint height() { return inner->y2 - inner->y1; }
  void pointerHome();
  void advancePointer();
  void caveStep();
  void draw();
  void drawCave();
  void drawRotation();
  void drawPointer();
  jboolean readCommand();
  jboolean readSection();
  jboolean moveTo(jint cellNumber, jboolean click);
  jint hexDigit();
  jboolean reversedGravity();
  jArray<rt_image_Image*>* framesOf(java_lang_String* spec);
};
