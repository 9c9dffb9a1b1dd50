// Source over a destination that keeps its own alpha: the colour is weighted
// so that the result composites like the two layers did, and the alpha
// becomes t >> 8 with t = (256 - a) * b + 256 * a. k is ignored.
#pragma once
#include "platform/image/POP.h"

class rt_image_pop_Alpha2 : public rt_image_POP {
  J_CLASS(rt_image_pop_Alpha2)
public:
  void drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                     jint dstOffset, jint count, jint k) override;
  void drawTransformedRow(jintArray* src, jintArray* dst, jint srcBase, jint x16, jint dx16,
                          jint y16, jint dy16, jint srcScan, jint dstOffset, jint count,
                          jint k) override;
};
