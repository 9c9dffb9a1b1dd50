// Bit masks: rows keep the source's bits where k has them and the
// destination's elsewhere; fillSpan ANDs the colour in; indexed sources cap
// the destination's alpha by the index.
#pragma once
#include "platform/image/POP.h"

class rt_image_pop_Mask : public rt_image_POP {
  J_CLASS(rt_image_pop_Mask)
public:
  void fillSpan(jint colour, jintArray* dst, jint dstOffset, jint count) override;
  void drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                     jint dstOffset, jint count, jint k) override;
  void drawScaledIndexedRow(jbyteArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                            jint dstOffset, jint count, jintArray* palette) override;
};
