// Mono whose coverage is the colour's alpha times the source alpha (plain
// rows) or times the index (indexed rows), in 65536ths; never a whole store.
#pragma once
#include "platform/image/POP.h"

class rt_image_pop_MonoEx : public rt_image_POP {
  J_CLASS(rt_image_pop_MonoEx)
public:
  void drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
               jint k) override;
  void drawIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
                      jintArray* palette) override;
};
