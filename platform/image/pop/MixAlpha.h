// Source over destination at k/256 of the source's alpha (k 1..255): alpha 0
// leaves d, otherwise blend by (k * alpha) >> 8, never a whole store. Sub-pixel
// rows, fillSpan and indexed rows are Alpha's.
#pragma once
#include "platform/image/pop/Alpha.h"

class rt_image_pop_MixAlpha : public rt_image_pop_Alpha {
  J_CLASS(rt_image_pop_MixAlpha)
public:
  void drawMirroredRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
                       jint k) override;
  void drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
               jint k) override;
  void drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                     jint dstOffset, jint count, jint k) override;
  void drawTransformedRow(jintArray* src, jintArray* dst, jint srcBase, jint x16, jint dx16,
                          jint y16, jint dy16, jint srcScan, jint dstOffset, jint count,
                          jint k) override;
};
