// Every sampled pixel stored whole; indexed sources store palette[index].
// k is ignored; fillSpan does nothing.
#pragma once
#include "platform/image/POP.h"

class rt_image_pop_Opaque : public rt_image_POP {
  J_CLASS(rt_image_pop_Opaque)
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
