// Source over destination by the source's alpha (0 leaves d, 255 stores
// s whole, otherwise a blend whose alpha byte is 0). fillSpan blends the
// colour by its own alpha at every alpha. Indexed sources write palette[index]
// into the destination's alpha byte only (grey masks become alpha). The
// sub-pixel rows mix up to four source pixels per destination pixel; there k
// is an extra alpha factor.
#pragma once
#include "platform/image/POP.h"

class rt_image_pop_Alpha : public rt_image_POP {
  J_CLASS(rt_image_pop_Alpha)
public:
  void drawSubPixelRow(jintArray* src, jintArray* dst, jint srcOffset, jint srcStep, jint rowDelta,
                       jint dstOffset, jint fx, jint fy, jint count, jint rowWeight,
                       jint k) override;
  void drawSubPixelScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                             jint rowDelta, jint dstOffset, jint fx, jint fy, jint count,
                             jint rowWeight, jint k) override;
  void drawMirroredRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
                       jint k) override;
  void drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
               jint k) override;
  void fillSpan(jint colour, jintArray* dst, jint dstOffset, jint count) override;
  void drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                     jint dstOffset, jint count, jint k) override;
  void drawTransformedRow(jintArray* src, jintArray* dst, jint srcBase, jint x16, jint dx16,
                          jint y16, jint dy16, jint srcScan, jint dstOffset, jint count,
                          jint k) override;
  void drawScaledIndexedRow(jbyteArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                            jint dstOffset, jint count, jintArray* palette) override;
};
