// Tints the source towards the colour k by k's alpha byte, then draws the
// tinted colour by the source's alpha.
#pragma once
#include "platform/image/POP.h"

class rt_image_pop_ColorOverlay : public rt_image_POP {
  J_CLASS(rt_image_pop_ColorOverlay)
public:
  void drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                     jint dstOffset, jint count, jint k) override;
};
