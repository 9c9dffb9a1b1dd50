// The pixel operation that shrinks a hint animation's 250 x 250 picture into
// the bubble: affine rows only. Shrinking by more than 1.5 source pixels per
// destination pixel averages four source pixels (two columns a quarter step
// either side, this row and the one above); gentler scales blend the four
// neighbours bilinearly. Alpha is forced opaque.
//
// The source is a square of 250 pixels (its row length): positions outside
// it are clamped to its edge, never read outside.
#pragma once
#include "platform/image/POP.h"

class kavrel_SubPixel256 : public rt_image_POP {
  J_CLASS(kavrel_SubPixel256)

public:
  static constexpr jint side = 250;

  void drawTransformedRow(jintArray* src, jintArray* dst, jint srcBase, jint x16, jint dx16, jint y16, jint dy16,
                          jint srcScan, jint dstOffset, jint count, jint k) override;
};
