// Subtractive shade: each colour channel loses the source's channel scaled by
// k/256 (0..256), stopping at 0; alpha byte 0. Indexed sources subtract
// unscaled; fillSpan does nothing.
#pragma once
#include "platform/image/POP.h"

class rt_image_pop_SubMul : public rt_image_POP {
  J_CLASS(rt_image_pop_SubMul)
public:
  void drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
               jint k) override;
  void drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                     jint dstOffset, jint count, jint k) override;
  void drawScaledIndexedRow(jbyteArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                            jint dstOffset, jint count, jintArray* palette) override;
};
