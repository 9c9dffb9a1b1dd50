#include "platform/image/AnimDecoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/util/UnexpectedException.h"
#include "platform/ZipResources.h"
#include "tests/platform/ZipBuilder.h"
#include "tests/runtime/TestText.h"

namespace {

struct Frame {
  jint frame, alpha, duration, mirror;
  bool operator==(const Frame&) const = default;
};

std::vector<Frame> frames(java_lang_String* value) {
  jintArray* table = rt_image_AnimDecoder::sequenceTable(value);
  std::vector<Frame> out;
  for (jint e : *table) {
    out.push_back({(e >> 20) & 0x3ff, (e >> 12) & 0xff, e & 0xfff, jint(uint32_t(e) >> 30)});
  }
  return out;
}

}  // namespace

TEST(AnimDecoder, SequenceValues) {
  struct Case {
    java_lang_String* value;
    std::vector<Frame> expected;
  } cases[] = {
      {"0-3"_j, {{0, 0, 100, 0}, {1, 0, 100, 0}, {2, 0, 100, 0}, {3, 0, 100, 0}}},
      {"5-1/2@50"_j, {{5, 0, 50, 0}, {3, 0, 50, 0}, {1, 0, 50, 0}}},
      {"1-6/-2"_j, {{1, 0, 100, 0}, {3, 0, 100, 0}, {5, 0, 100, 0}}},
      {"2-3/0"_j, {{2, 0, 100, 0}, {3, 0, 100, 0}}},
      {"<2"_j, {{2, 0, 100, 1}}},
      {"^2,*3"_j, {{2, 0, 100, 2}, {3, 0, 100, 3}}},
      {"0%0-100/4"_j, {{0, 64, 100, 0}, {0, 128, 100, 0}, {0, 192, 100, 0}, {0, 0, 100, 0}}},
      {"0@200,1"_j, {{0, 0, 200, 0}, {1, 0, 200, 0}}},
      {"%50,7"_j, {{7, 128, 100, 0}}},
      // An element without frames sets the running alpha to its start.
      {"%20-80,3"_j, {{3, 51, 100, 0}}},
      // Out-of-range percentages wrap as 32-bit arithmetic, never overflow.
      {"0%2147483647"_j, {{0, 254, 100, 0}}},
      {"0%-2147483647-2147483647/3"_j, {{0, 2, 100, 0}, {0, 0, 100, 0}, {0, 254, 100, 0}}},
      {"4%50"_j, {{4, 128, 100, 0}}},
      {""_j, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(frames(c.value), c.expected) << ascii(c.value);
}

TEST(AnimDecoder, ValuesOutsideTheirFieldsAreErrors) {
  for (java_lang_String* bad : {"1024"_j, "0@4096"_j, "x"_j, "1-"_j, "1@"_j, "<^2"_j, "0%0-100/2000000000"_j}) {
    EXPECT_THROW(rt_image_AnimDecoder::sequenceTable(bad), java_lang_IllegalArgumentException*) << ascii(bad);
  }
}

TEST(AnimDecoder, DescriptorsPutTheirSequencesIntoTheCache) {
  rt_image_Image::forceDisplayDepth(32);
  auto* set = jnew<rt_ZipResources>();
  set->addArchive(toByteArray(buildZip({
                      {"sheet.png", asText(buildPng(4, 2, 2, std::vector<uint8_t>(4 * 2 * 3, 0x80)))},
                      {"notes.txt", "text"},
                      {"walk.anm", "image=sheet.png\nrows=2\ncols=2\nrun=0-3\nidle=\n"},
                      {"raw.anm", "image=notes.txt\nrows=1\ncols=1\nrun=0\n"},
                      {"flat.anm", "image=sheet.png\nrun=0\n"},
                      {"far.anm", "image=sheet.png\nrows=2\ncols=2\nrun=4\n"},
                  })),
                  nullptr);
  rt_image_AnimDecoder::registerWith(set);
  java_lang_Object* placeholder = set->get("walk.anm"_j);
  EXPECT_FALSE(jInstanceOf(placeholder, &rt_image_Image::classRecord));
  EXPECT_EQ(set->get("Walk.ANM"_j), placeholder);
  java_lang_Object* run = set->get("walk.anm<Run>"_j);
  ASSERT_TRUE(jInstanceOf(run, &rt_image_Image::classRecord));
  auto* image = static_cast<rt_image_Image*>(run);
  EXPECT_EQ(image->frameTable->length, 4);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 1);
  auto* idle = static_cast<rt_image_Image*>(set->get("walk.anm<idle>"_j));
  EXPECT_EQ(idle->width, 0);
  EXPECT_EQ(idle->pixels, nullptr);
  // A sheet that is no picture, a sheet without rows and cols, a frame
  // outside the sheet.
  for (java_lang_String* bad : {"raw.anm"_j, "flat.anm"_j, "far.anm"_j}) {
    EXPECT_THROW(set->get(bad), util_UnexpectedException*) << ascii(bad);
  }
}

// A descriptor may take its sheet from another descriptor's sequence, but
// one that names itself, or a ring of them, fails instead of recursing.
TEST(AnimDecoder, DescriptorsNamingThemselvesFail) {
  rt_image_Image::forceDisplayDepth(32);
  auto* set = jnew<rt_ZipResources>();
  set->addArchive(toByteArray(buildZip({
                      {"sheet.png", asText(buildPng(4, 2, 2, std::vector<uint8_t>(4 * 2 * 3, 0x80)))},
                      {"walk.anm", "image=sheet.png\nrows=1\ncols=2\nrun=0-1\n"},
                      {"borrow.anm", "image=walk.anm<run>\nrows=1\ncols=1\nstill=0\n"},
                      {"self.anm", "image=self.anm\nrun=0\n"},
                      {"part.anm", "image=part.anm<run>\nrun=0\n"},
                      {"ring.anm", "image=ring2.anm<run>\nrun=0\n"},
                      {"ring2.anm", "image=ring.anm<run>\nrun=0\n"},
                  })),
                  nullptr);
  rt_image_AnimDecoder::registerWith(set);
  EXPECT_TRUE(jInstanceOf(set->get("borrow.anm<still>"_j), &rt_image_Image::classRecord));
  for (java_lang_String* bad : {"self.anm"_j, "part.anm<run>"_j, "ring.anm"_j}) {
    EXPECT_THROW(set->get(bad), util_UnexpectedException*) << ascii(bad);
  }
  auto* decoder = static_cast<rt_image_AnimDecoder*>(set->decoderFor(rt_image_AnimDecoder::kAnimationCode));
  EXPECT_EQ(decoder->nesting, 0);
}
