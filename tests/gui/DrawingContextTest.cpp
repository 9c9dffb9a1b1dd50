#include <gtest/gtest.h>

#include "gui/GC.h"
#include "platform/image/pop/Alpha.h"

namespace {

jint pixelAt(gui_GC* gc, jint x, jint y) { return gc->pixels->data[gc->offset + y * gc->scan + x]; }

void paintAll(gui_GC* gc, jint argb) { gc->clear(argb); }

TEST(DrawingContext, SetUpCoversTheWholeImageInOpaqueWhite) {
  auto* gc = jnew<gui_GC>(12, 7);
  EXPECT_EQ(gc->width, 12);
  EXPECT_EQ(gc->height, 7);
  EXPECT_EQ(gc->colour, -1);
  EXPECT_EQ(gc->gadget, nullptr);
  EXPECT_EQ(gc->stripesX, nullptr);
  gc->colour = 0xFF102030;
  auto* other = jnew<rt_image_Image>(5, 4, rt_image_Image::alphaTransparency);
  gc->clipTo(other, 1, 1, 3, 3);
  gc->setTarget(other);
  EXPECT_EQ(gc->colour, -1);
  EXPECT_EQ(gc->pixels, other->pixels);
  EXPECT_EQ(gc->width, 5);
  EXPECT_EQ(gc->height, 4);
  EXPECT_EQ(gc->originX, 0);
  EXPECT_EQ(gc->offset, 0);
}

TEST(DrawingContext, SetColorScalesAlphaOrRefusesWhenNothingWouldShow) {
  struct Case {
    jint argb, alphaScale;
    jboolean result;
    jint colour;  // afterwards; the earlier colour when refused
  } cases[] = {
      {jint(0x80FF0000), 128, true, jint(0x40FF0000)},
      {jint(0x01FF0000), 128, false, jint(0xFF123456)},
      {jint(0x80FF0000), 0, true, jint(0x80FF0000)},
      {jint(0x80FF0000), 256, true, jint(0x80FF0000)},   // low byte 0: as given
      {jint(0xFF00FF00), 255, true, jint(0xFE00FF00)},
      {jint(0x00ABCDEF), 200, false, jint(0xFF123456)},  // no alpha at all
      {jint(0x00ABCDEF), 0, true, jint(0x00ABCDEF)},
  };
  for (const Case& c : cases) {
    auto* gc = jnew<gui_GC>(1, 1);
    gc->colour = jint(0xFF123456);
    EXPECT_EQ(gc->setColor(c.argb, c.alphaScale), c.result) << std::hex << c.argb;
    EXPECT_EQ(uint32_t(gc->colour), uint32_t(c.colour)) << std::hex << c.argb;
  }
}

TEST(DrawingContext, FillsStoreOpaqueAndClearColoursWholeAndBlendTheRest) {
  const jint background = jint(0xFF808080);
  const jint colours[] = {0, jint(0x00FF0000), jint(0xFF00FF00), jint(0x80FF0000), jint(0x01000000),
                          jint(0xFE0000FF)};
  for (jint colour : colours) {
    auto* gc = jnew<gui_GC>(4, 3);
    paintAll(gc, background);
    gc->colour = colour;
    gc->fillRect(1, 1, 2, 5);  // clipped at the bottom
    gc->drawLine(0, 0, 3, 0);

    jint expected = colour;
    uint32_t alpha = uint32_t(colour) >> 24;
    if (alpha != 0 && alpha != 0xFF) {
      jintArray* reference = jArrayOf<jint>(background);
      rt_image_Graphics::alphaPop->fillSpan(colour, reference, 0, 1);
      expected = reference->data[0];
    }
    for (jint x = 0; x < 4; x++) EXPECT_EQ(pixelAt(gc, x, 0), expected) << std::hex << colour;
    EXPECT_EQ(pixelAt(gc, 1, 1), expected);
    EXPECT_EQ(pixelAt(gc, 2, 2), expected);
    EXPECT_EQ(pixelAt(gc, 0, 1), background);
    EXPECT_EQ(pixelAt(gc, 3, 2), background);
  }
}

TEST(DrawingContext, DarkerAndBrighterWorkPerChannelAndKeepAlpha) {
  struct Case {
    uint32_t argb, darker, brighter;
  } cases[] = {
      {0xFF646464, 0xFF464646, 0xFF8E8E8E},  // 100: 70 and 142
      {0xFF000000, 0xFF000000, 0xFF030303},  // black brightens to 3
      {0x00000000, 0x00000000, 0x00030303},
      {0xFF010101, 0xFF000000, 0xFF040404},  // 1 is raised to 3 first
      {0x80020100, 0x80010000, 0x80040400},  // 0 stays 0 beside raised channels
      {0xFF5AAAB4, 0xFF3E767D, 0xFF80F2FF},  // 90, 170, 180 * 0.7 truncate to 62, 118, 125; capped at 255
      {0x7FFFFFFF, 0x7FB2B2B2, 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(uint32_t(gui_GC::darker(jint(c.argb))), c.darker) << std::hex << c.argb;
    EXPECT_EQ(uint32_t(gui_GC::brighter(jint(c.argb))), c.brighter) << std::hex << c.argb;
  }
}

TEST(DrawingContext, BevelLightsTheEdgesFacingTheLight) {
  const jint face = jint(0xFF646464);
  const jint light = gui_GC::brighter(face), dark = gui_GC::darker(face);
  for (jboolean raised : {true, false}) {
    auto* gc = jnew<gui_GC>(12, 12);
    paintAll(gc, 0);
    gc->colour = face;
    gc->bevel(0, 0, 10, 10, raised);
    jint topLeft = raised ? light : dark, bottomRight = raised ? dark : light;
    EXPECT_EQ(gc->colour, face);
    EXPECT_EQ(pixelAt(gc, 0, 0), topLeft);
    EXPECT_EQ(pixelAt(gc, 0, 9), topLeft);    // bottom-left corner
    EXPECT_EQ(pixelAt(gc, 8, 0), topLeft);
    EXPECT_EQ(pixelAt(gc, 9, 0), bottomRight);  // top-right corner
    EXPECT_EQ(pixelAt(gc, 9, 9), bottomRight);  // bottom-right corner
    EXPECT_EQ(pixelAt(gc, 5, 9), bottomRight);
    EXPECT_EQ(pixelAt(gc, 9, 5), bottomRight);
    EXPECT_EQ(pixelAt(gc, 1, 1), face);
    EXPECT_EQ(pixelAt(gc, 8, 8), face);
    EXPECT_EQ(pixelAt(gc, 10, 10), 0);  // nothing outside
    EXPECT_EQ(pixelAt(gc, 10, 0), 0);
    EXPECT_EQ(pixelAt(gc, 0, 10), 0);
  }
}

}  // namespace
