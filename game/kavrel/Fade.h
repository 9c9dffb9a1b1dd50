// The play field's fade to black: every colour channel times factor / 256
// (k of drawRow), alpha 0.
#pragma once
#include "platform/image/POP.h"

class kavrel_Fade : public rt_image_POP {
  J_CLASS(kavrel_Fade)

public:
  void drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
               jint factor) override;
};
