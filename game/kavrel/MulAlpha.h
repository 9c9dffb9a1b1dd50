// Ground edges: copies the source's colour with its alpha scaled by a byte
// mask laid over the destination (mask bytes 0-128 scale by mask / 128).
// The mask is the edge mask picture's bytes; k of drawRow is the mask index
// of the row's first destination pixel.
#pragma once
#include "platform/image/POP.h"

class kavrel_MulAlpha : public rt_image_POP {
  J_CLASS(kavrel_MulAlpha)

public:
  explicit kavrel_MulAlpha(jbyteArray* mask) : mask(mask) {}

  void drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
               jint maskOffset) override;

  jbyteArray* mask;
};
