// Plain rows only: the source with its alpha byte forced to 0xFF.
#pragma once
#include "platform/image/POP.h"

class rt_image_pop_Opaque2 : public rt_image_POP {
  J_CLASS(rt_image_pop_Opaque2)
public:
  void drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
               jint k) override;
};
