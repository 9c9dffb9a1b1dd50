// A pixel operation: the rule by which a run of source pixels (or a colour)
// is put onto one row of a destination. The drawing code does all geometry
// and calls one of these per row; an operation overrides only the forms it
// supports, and the defaults route the plain, mirrored and indexed forms to
// the scaled ones, so an operation that only knows scaled rows still draws
// plain and mirrored ones.
//
// Sampling, for destination pixel i = 0 .. count - 1 at dst[dstOffset + i]:
//   drawRow            src[srcOffset + i]
//   drawMirroredRow    src[srcOffset + count - 1 - i]
//   drawScaledRow      src[srcRowOffset + ((x16 + i * dx16) >> 16)]
//   drawTransformedRow src[srcBase + srcScan * ((y16 + i * dy16) >> 16)
//                          + ((x16 + i * dx16) >> 16)]
// Indexed forms read an unsigned byte index at the same place. Arrays,
// offsets and counts are trusted (count >= 1, runs inside both arrays).
//
// No operation has state; one instance of each serves everybody.
#pragma once
#include "runtime/J.h"

class rt_image_POP : public java_lang_Object {
  J_CLASS(rt_image_POP)
public:
  // Sub-pixel rows (see rt_image_pop_Alpha): count is in 256ths of a pixel,
  // its top bit announcing a partial first pixel.
  virtual void drawSubPixelRow(jintArray* src, jintArray* dst, jint srcOffset, jint srcStep,
                               jint rowDelta, jint dstOffset, jint fx, jint fy, jint count,
                               jint rowWeight, jint k);
  virtual void drawSubPixelScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16,
                                     jint dx16, jint rowDelta, jint dstOffset, jint fx, jint fy,
                                     jint count, jint rowWeight, jint k);
  virtual void drawMirroredRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                               jint count, jint k);
  virtual void drawMirroredIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset,
                                      jint dstOffset, jint count, jintArray* palette);
  virtual void drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
                       jint k);
  virtual void fillSpan(jint colour, jintArray* dst, jint dstOffset, jint count);
  virtual void drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                             jint dstOffset, jint count, jint k);
  virtual void drawTransformedRow(jintArray* src, jintArray* dst, jint srcBase, jint x16, jint dx16,
                                  jint y16, jint dy16, jint srcScan, jint dstOffset, jint count,
                                  jint k);
  virtual void drawIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                              jint count, jintArray* palette);
  virtual void drawScaledIndexedRow(jbyteArray* src, jintArray* dst, jint srcRowOffset, jint x16,
                                    jint dx16, jint dstOffset, jint count, jintArray* palette);
};
