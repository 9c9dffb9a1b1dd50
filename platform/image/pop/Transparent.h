// One-bit transparency: a pixel whose alpha is at least 0x80 is stored
// whole, others leave the destination; indexed sources skip index 0. k is
// ignored.
#pragma once
#include "platform/image/POP.h"

class rt_image_pop_Transparent : public rt_image_POP {
  J_CLASS(rt_image_pop_Transparent)
public:
  void drawMirroredRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
                       jint k) override;
  void drawMirroredIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                              jint count, jintArray* palette) override;
  void drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
               jint k) override;
  void drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                     jint dstOffset, jint count, jint k) override;
  void drawTransformedRow(jintArray* src, jintArray* dst, jint srcBase, jint x16, jint dx16,
                          jint y16, jint dy16, jint srcScan, jint dstOffset, jint count,
                          jint k) override;
  void drawIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
                      jintArray* palette) override;
  void drawScaledIndexedRow(jbyteArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                            jint dstOffset, jint count, jintArray* palette) override;
};
