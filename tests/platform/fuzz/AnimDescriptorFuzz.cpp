// libFuzzer target for animation descriptors: the input is "run.anm" in an
// archive beside a small sprite sheet ("sheet.png", 4 x 2 pixels), so its
// "image" key can name a real picture. Asking for the
// descriptor, and then for each of its sequences, may only fail with "RNF"
// or a wrapped descriptor error; every sequence value is also turned into
// a frame table on its own, which may only fail with
// IllegalArgumentException (or NumberFormatException, its subclass).
#include <zlib.h>

#include <vector>

#include "lib/java/util/Enumeration.h"
#include "lib/util/UnexpectedException.h"
#include "platform/Parameters.h"
#include "platform/Resource.h"
#include "platform/ZipResources.h"
#include "platform/image/AnimDecoder.h"
#include "platform/image/Image.h"
#include "tests/support/FuzzSupport.h"

namespace {

// A 4 x 2 RGB PNG of grey pixels.
std::vector<uint8_t> sheetPng() {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    uint32_t crc = uint32_t(crc32(0, typed.data(), uInt(typed.size())));
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(body.size() >> shift));
    out.insert(out.end(), typed.begin(), typed.end());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(crc >> shift));
  };
  chunk("IHDR", {0, 0, 0, 4, 0, 0, 0, 2, 8, 2, 0, 0, 0});
  std::vector<uint8_t> raw;
  for (int row = 0; row < 2; row++) {
    raw.push_back(0);
    raw.insert(raw.end(), 12, 0x80);
  }
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  compress(packed.data(), &packedSize, raw.data(), uLong(raw.size()));
  packed.resize(packedSize);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return out;
}

jbyteArray* sheet;  // a static, so the collector sees it

void addEntry(rt_ZipResources* set, const char* name, jbyteArray* bytes) {
  java_lang_String* entryName = jStringFromAnsi(name, -1);
  set->addEntry(entryName, jnew<rt_Resource>(entryName, bytes, 0, bytes->length), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  startRuntimeForFuzzing(*argv);
  rt_image_Image::forceDisplayDepth(32);
  std::vector<uint8_t> png = sheetPng();
  sheet = fuzzBytes(png.data(), png.size());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  jbyteArray* descriptor = fuzzBytes(data, size);
  auto* set = jnew<rt_ZipResources>();
  rt_image_AnimDecoder::registerWith(set);
  addEntry(set, "sheet.png", sheet);
  addEntry(set, "run.anm", descriptor);

  auto* parameters = jnew<rt_FileParameters>();
  parameters->parse(descriptor, 0, descriptor->length);
  java_util_Enumeration* keys = parameters->keys();
  while (keys->hasMoreElements()) {
    auto* key = static_cast<java_lang_String*>(keys->nextElement());
    try {
      rt_image_AnimDecoder::sequenceTable(parameters->get(key));
    } catch (java_lang_Throwable* t) {
      expectOneOf(t, {&java_lang_IllegalArgumentException::classRecord, &java_lang_NumberFormatException::classRecord});
    }
  }

  try {
    set->get("run.anm"_j);
  } catch (java_lang_Throwable* t) {
    expectOneOf(t, {&java_lang_RuntimeException::classRecord, &util_UnexpectedException::classRecord});
    return 0;
  }
  keys = parameters->keys();
  while (keys->hasMoreElements()) {
    auto* key = static_cast<java_lang_String*>(keys->nextElement());
    auto* part = jnew<java_lang_StringBuffer>()->append("run.anm<")->append(key)->append(jchar('>'));
    try {
      set->get(part->toString());
    } catch (java_lang_Throwable* t) {
      // The three sheet keys name no sequence.
      expectOneOf(t, {&java_lang_RuntimeException::classRecord});
    }
  }
  return 0;
}
