// Mono into a destination that keeps its own alpha (see Alpha2).
#pragma once
#include "platform/image/POP.h"

class rt_image_pop_MonoAlpha : public rt_image_POP {
  J_CLASS(rt_image_pop_MonoAlpha)
public:
  void drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
               jint k) override;
  void drawIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
                      jintArray* palette) override;
};
