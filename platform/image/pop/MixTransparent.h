// One-bit transparency drawn at k/256: a pixel with alpha of at least 0x80
// is blended in by k, others leave d.
#pragma once
#include "platform/image/POP.h"

class rt_image_pop_MixTransparent : public rt_image_POP {
  J_CLASS(rt_image_pop_MixTransparent)
public:
  void drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                     jint dstOffset, jint count, jint k) override;
  void drawTransformedRow(jintArray* src, jintArray* dst, jint srcBase, jint x16, jint dx16,
                          jint y16, jint dy16, jint srcScan, jint dstOffset, jint count,
                          jint k) override;
};
