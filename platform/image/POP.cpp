#include "platform/image/POP.h"

J_DEFINE_CLASS(rt_image_POP, java_lang_Object, nullptr)

void rt_image_POP::drawSubPixelRow(jintArray*, jintArray*, jint, jint, jint, jint, jint, jint, jint,
                                   jint, jint) {}

void rt_image_POP::drawSubPixelScaledRow(jintArray*, jintArray*, jint, jint, jint, jint, jint, jint,
                                         jint, jint, jint, jint) {}

void rt_image_POP::drawMirroredRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                                   jint count, jint k) {
  drawScaledRow(src, dst, srcOffset + count - 1, 0, -65536, dstOffset, count, k);
}

void rt_image_POP::drawMirroredIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset,
                                          jint dstOffset, jint count, jintArray* palette) {
  drawScaledIndexedRow(src, dst, srcOffset + count - 1, 0, -65536, dstOffset, count, palette);
}

void rt_image_POP::drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                           jint count, jint k) {
  drawScaledRow(src, dst, srcOffset, 0, 65536, dstOffset, count, k);
}

void rt_image_POP::fillSpan(jint, jintArray*, jint, jint) {}

void rt_image_POP::drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16,
                                 jint dx16, jint dstOffset, jint count, jint k) {
  drawTransformedRow(src, dst, srcRowOffset, x16, dx16, 0, 0, 0, dstOffset, count, k);
}

void rt_image_POP::drawTransformedRow(jintArray*, jintArray*, jint, jint, jint, jint, jint, jint,
                                      jint, jint, jint) {}

void rt_image_POP::drawIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                                  jint count, jintArray* palette) {
  drawScaledIndexedRow(src, dst, srcOffset, 0, 65536, dstOffset, count, palette);
}

void rt_image_POP::drawScaledIndexedRow(jbyteArray*, jintArray*, jint, jint, jint, jint, jint,
                                        jintArray*) {}
