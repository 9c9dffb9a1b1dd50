// Additive light: each colour channel gains the source's channel scaled by
// k/256 (0..256), saturating at 255; alpha byte 0. fillSpan and indexed
// sources add unscaled.
#pragma once
#include "platform/image/POP.h"

class rt_image_pop_AddMul : public rt_image_POP {
  J_CLASS(rt_image_pop_AddMul)
public:
  void drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
               jint k) override;
  void fillSpan(jint colour, jintArray* dst, jint dstOffset, jint count) override;
  void drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                     jint dstOffset, jint count, jint k) override;
  void drawScaledIndexedRow(jbyteArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                            jint dstOffset, jint count, jintArray* palette) override;
};
