// A coverage mask tinted with one colour: the colour is k for plain rows
// (coverage = the source's low byte) and palette[0] for indexed rows
// (coverage = the index). 0 leaves d, 255 stores the colour whole, otherwise
// a blend.
#pragma once
#include "platform/image/POP.h"

class rt_image_pop_Mono : public rt_image_POP {
  J_CLASS(rt_image_pop_Mono)
public:
  void drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
               jint k) override;
  void drawIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
                      jintArray* palette) override;
};
