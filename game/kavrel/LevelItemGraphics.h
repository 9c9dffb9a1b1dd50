// The graphics of one slot of the cave: a sprite sheet, its animation and its
// variations, and how a cell's sprite (or the needed part of it) is painted.
//
// Geometry: a cell is 50 x 50. A one-cell sprite is 60 x 60, drawn at the
// cell's x and 10 pixels above its y: it overhangs 10 pixels right and up.
// A graphics of w x h cells is a tiled texture of 50 x 50 pieces with no
// overhang; each cell shows the piece of its position modulo w and h.
//
// Part flags (bits 24-27, 31) cut a sprite to the strip or corner that a
// neighbour's repaint needs, relative to the cell's top-left corner:
// bit 24 x 0..10, else bit 25 x 50..60 (60-pixel sprites only); bit 26 the
// top (y -10..0, with bit 31 -10..40), else bit 27 the bottom (y 40..50,
// with bit 31 0..50).
#pragma once
#include "runtime/J.h"

class kavrel_Level;
class kavrel_MulAlpha;
class rt_image_Graphics;
class rt_image_Image;
class rt_Resources;

class kavrel_Level_ItemGraphics : public java_lang_Object {
  J_CLASS(kavrel_Level_ItemGraphics)

public:
  static constexpr jint sprite = 60;
  static constexpr jint tile = 50;
  static constexpr jint overhang = 10;
  // The ground edge image: one 80 x 65 block per tile cell and frame.
  static constexpr jint edgeBlockWidth = 80;
  static constexpr jint edgeBlockHeight = 65;

  kavrel_Level_ItemGraphics();

  // A slot from its definition in the graphics file (null: undefined).
  // restingFirst: frame 0 is a resting frame, the animation runs from 1.
  static kavrel_Level_ItemGraphics* parse(rt_Resources* resources, java_lang_String* definition,
                                          jboolean restingFirst);

  // ---- animation ------------------------------------------------------------
  void setTick(jint t);
  void advance();
  void rewind() { setTick(0); }
  // The sheet frame of a cell: its variation plus the current frame.
  jint frameOfCell(jint word);
  // The sheet frame shown t ticks into the animation, leaving the current
  // frame alone (bombs, floors, the detonator, the player entering the exit).
  jint frameAtTick(jint t);
  jint restFrame() { return 0; }

  // ---- painting ---------------------------------------------------------------
  // (x, y): the cell's top-left corner in level pixels; (dx, dy) where the
  // sprite is drawn relative to it (a mover's offset); the part cut is
  // relative to the cell itself, so a partial repaint never leaves its area.
  // cellAlpha combines with the slot's own alpha (0 and 256 opaque).
  void draw(rt_image_Graphics* g, jint index, jint x, jint y, jint dx, jint dy, jint frame, jint word,
            jint quarterMask, jint cellAlpha);
  void drawCell(rt_image_Graphics* g, jint index, jint x, jint y, jint word, jint quarterMask) {
    draw(g, index, x, y, 0, 0, frameOfCell(word), word, quarterMask, 0);
  }
  // Fills the part of a cell that a quarter mask names (tile geometry).
  static void fillParts(rt_image_Graphics* g, jint x, jint y, jint quarterMask, jint colour);

  // Part flags of a quarter mask: one or two parts.
  static jint partsOf(jint quarterMask, jint* parts);
  // The cell-relative rectangle a part flag word leaves of a sprite of size
  // S; false when it leaves nothing.
  static jboolean partRect(jint flags, jint size, jint* x1, jint* y1, jint* x2, jint* y2);

  // ---- ground ---------------------------------------------------------------
  void buildGroundEdges(rt_image_Image* mask);
  void drawGround(rt_image_Graphics* g, jint index, jint x, jint y, jint word, jint quarterMask);

  jboolean isTiled() { return cellsWide > 1 || cellsHigh > 1; }
  jint spriteSize() { return isTiled() ? tile : sprite; }

  rt_image_Image* image;
  jint firstColumn, firstRow;
  jint cellsWide, cellsHigh;
  jint framesPerRow;
  jint frameCount;
  jint frameOffset;
  jint currentFrame;
  jboolean defined;
  jboolean imageHasAlpha;
  jboolean mirrored;
  jint partFlags;
  jint variantRows;
  jint activeFrames;
  jint tick;
  jint ticksPerFrame;
  jint totalTicks;
  jboolean loops;
  jboolean changed;
  jint alpha;  // 0 opaque, else 1-256
  kavrel_Level* level;
  rt_image_Image* edges;  // ground only: the blended edge strips
  kavrel_MulAlpha* edgePop;

private:
  void frameOrigin(jint frame, jint* sx, jint* sy);
  void piece(jint index, jint* px, jint* py);
  void drawPart(rt_image_Graphics* g, jint x, jint y, jint dx, jint dy, jint sx, jint sy, jint size,
                jboolean mirror, jint flags, jint alphaK);
  void drawGroundPart(rt_image_Graphics* g, jint x, jint y, jint word, jint bodyX, jint bodyY,
                      jint edgeX, jint edgeY, jint cx1, jint cy1, jint cx2, jint cy2);
  void blit(rt_image_Graphics* g, rt_image_Image* from, jint x, jint y, jint sx, jint sy, jint x1, jint y1,
            jint x2, jint y2, jint cx1, jint cy1, jint cx2, jint cy2);
};
