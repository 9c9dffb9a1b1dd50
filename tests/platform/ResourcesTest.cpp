#include "platform/Resources.h"

#include <gtest/gtest.h>

#include "lib/util/UnexpectedException.h"
#include "platform/image/Image.h"
#include "platform/ZipResources.h"
#include "tests/platform/ZipBuilder.h"
#include "tests/runtime/TestText.h"

namespace {

// Decodes ".txt" entries into Strings; ".box" containers put one part per
// line under "<name><<line>>".
class test_TextDecoder : public rt_ResourceDecoder {
  J_CLASS(test_TextDecoder)
public:
  explicit test_TextDecoder(rt_Resources* set) : set(set) {}
  java_lang_Object* decodeData(jbyteArray* data, jint offset, jint length, jint code) override {
    java_lang_String* text = jnew<java_lang_String>(data, offset, length);
    if (code == rt_Resource::extensionCode("x.box"_j)) {
      set->put(jStringFromAnsi("things.box<first>", -1), text->substring(0, text->indexOf('\n', 0)));
      return "box"_j;
    }
    if (text->equals("fail"_j)) jThrow(jnew<java_lang_IllegalArgumentException>("cannot"_j));
    return text;
  }
  rt_Resources* set;
};

}  // namespace

J_DEFINE_CLASS(test_TextDecoder, rt_ResourceDecoder, nullptr)

namespace {

rt_ZipResources* textSet() {
  auto* set = jnew<rt_ZipResources>();
  set->addArchive(toByteArray(buildZip({{"Notes/Hello.TXT", "hello"},
                                         {"bad.txt", "fail"},
                                         {"things.box", "one\ntwo"},
                                         {"levels/l01.lev", "raw"},
                                         {"odd.?", "a file really named so"}})),
                  nullptr);
  auto* decoder = jnew<test_TextDecoder>(set);
  set->registerDecoder(rt_Resource::extensionCode("x.txt"_j), decoder);
  set->registerDecoder(rt_Resource::extensionCode("x.box"_j), decoder);
  return set;
}

}  // namespace

TEST(Resource, ExtensionCodes) {
  struct Case {
    java_lang_String* name;
    jint code;
  } cases[] = {
      {"a.gif"_j, 25159},        {"pics/a.jpg"_j, 29706},  {"a.jpeg"_j, 1856522}, {"A.PNG"_j, 29584},
      {"door!.jpg"_j, 1901217},  {"door!.png"_j, 1893409}, {"walk.anm"_j, 54145}, {"x.ogg"_j, 29135},
      {"x.wav"_j, 90199},        {"x.zip"_j, 66138},       {"f.fmc"_j, 13126},    {"x.?"_j, 63},
      {"no_extension"_j, 0},     {"dir.x/file"_j, 0},      {"dir.x\\file"_j, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(rt_Resource::extensionCode(c.name), c.code) << ascii(c.name);
  // Long extensions: the sixth character keeps its low two bits, later ones
  // change nothing.
  EXPECT_EQ(rt_Resource::extensionCode("a.abcdefgh"_j), rt_Resource::extensionCode("a.abcdef"_j));
  EXPECT_EQ(rt_Resource::extensionCode("a.abcdef"_j) - rt_Resource::extensionCode("a.abcde"_j), jint(uint32_t(6 & 3) << 30));

  EXPECT_EQ(ascii(rt_Resource::extensionString(29584)), ".png");
  EXPECT_EQ(ascii(rt_Resource::extensionString(1901217)), "!.jpg");
  EXPECT_EQ(ascii(rt_Resource::extensionString(rt_Resource::extensionCode("x.mp3"_j))), ".mp3");
}

TEST(Resources, DecodedObjectsAreCachedAndShared) {
  rt_ZipResources* set = textSet();
  java_lang_Object* hello = set->get("notes/hello.txt"_j);
  EXPECT_EQ(ascii(static_cast<java_lang_String*>(hello)), "hello");
  EXPECT_EQ(set->get("NOTES/HELLO.txt"_j), hello);
  // An alias decodes the real entry and is cached under its own name.
  java_lang_Object* viaAlias = set->get("notes/hello.?"_j);
  EXPECT_EQ(ascii(static_cast<java_lang_String*>(viaAlias)), "hello");
  EXPECT_EQ(set->get("Notes/Hello.?"_j), viaAlias);
  set->put("Notes/Hello.txt"_j, nullptr);
  EXPECT_NE(set->get("notes/hello.txt"_j), hello);
}

TEST(Resources, RawEntriesAndMissingNames) {
  rt_ZipResources* set = textSet();
  java_lang_Object* raw = set->get("levels/l01.lev"_j);
  ASSERT_TRUE(jInstanceOf(raw, &rt_Resource::classRecord));
  EXPECT_EQ(set->get("levels/l01.lev"_j), raw);  // the archive's entry itself
  try {
    set->get("Missing/File.txt"_j);
    FAIL();
  } catch (java_lang_RuntimeException* e) {
    EXPECT_EQ(ascii(e->getMessage()), "RNF: Missing/File.txt");
  }
}

TEST(Resources, ContainerPartsComeFromDecodingTheContainer) {
  rt_ZipResources* set = textSet();
  EXPECT_EQ(ascii(static_cast<java_lang_String*>(set->get("Things.box<First>"_j))), "one");
  EXPECT_EQ(ascii(static_cast<java_lang_String*>(set->get("things.box"_j))), "box");
  try {
    set->get("things.box<second>"_j);
    FAIL();
  } catch (java_lang_RuntimeException* e) {
    EXPECT_EQ(ascii(e->getMessage()), "RNF: things.box<second>");
  }
}

TEST(Resources, DecoderFailuresAreWrappedAndNotCached) {
  rt_ZipResources* set = textSet();
  for (int attempt = 0; attempt < 2; attempt++) {
    try {
      set->get("Bad.txt"_j);
      FAIL();
    } catch (util_UnexpectedException* e) {
      EXPECT_NE(ascii(e->toString()).find("Bad.txt"), std::string::npos) << ascii(e->toString());
    }
  }
}

// A '>' without its '<', and an alias that would lead back to itself.
TEST(Resources, MalformedNamesFailAsMissing) {
  rt_ZipResources* set = textSet();
  for (java_lang_String* name : {"things.box>"_j, "odd.?"_j}) {
    try {
      set->get(name);
      ADD_FAILURE() << ascii(name);
    } catch (java_lang_RuntimeException* e) {
      EXPECT_EQ(ascii(e->getMessage()), "RNF: " + ascii(name));
    }
  }
}

TEST(Resources, AlphaMasksTileOverTheImage) {
  rt_image_Image::forceDisplayDepth(32);
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 5 * 2; i++) rgb.insert(rgb.end(), {uint8_t(10 * i), 0x22, 0x33});
  auto* set = jnew<rt_ZipResources>();
  set->addArchive(toByteArray(buildZip({{"pics/door!.png", asText(buildPng(5, 2, 2, rgb))},
                                        {"pics/door+.png", asText(buildPng(2, 1, 0, {0x40, 0xC0}))},
                                        {"pics/lonely!.png", asText(buildPng(1, 1, 2, {1, 2, 3}))}})),
                  nullptr);
  auto* image = static_cast<rt_image_Image*>(set->get("pics/door.?"_j));
  EXPECT_EQ(image->transparency, rt_image_Image::alphaTransparency);
  for (int y = 0; y < 2; y++) {
    for (int x = 0; x < 5; x++) {
      uint32_t expected = (x % 2 ? 0xC0u : 0x40u) << 24 | uint32_t(10 * (y * 5 + x)) << 16 | 0x2233u;
      EXPECT_EQ(uint32_t(image->pixels->data[image->offset + y * image->scan + x]), expected) << x << "," << y;
    }
  }
  try {
    set->get("pics/lonely!.png"_j);
    FAIL();
  } catch (util_UnexpectedException* e) {
    EXPECT_NE(ascii(e->toString()).find("[pics/lonely!.png]"), std::string::npos) << ascii(e->toString());
  }
}
