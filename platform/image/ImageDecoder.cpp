#include "platform/image/ImageDecoder.h"

#include "lib/java/util/zip/Inflater.h"

J_DEFINE_CLASS(rt_image_ImageDecoder, java_lang_Object, rt_image_ImageDecoder::clinit)

jintArray* rt_image_ImageDecoder::greyPalettes[9];
java_util_zip_Inflater* rt_image_ImageDecoder::pngInflater;

namespace {

jintArray* makeGreyPalette(jint bits) {
  jint entries = 1 << bits;
  jintArray* palette = jNewArray<jint>(entries);
  for (jint k = 0; k < entries; k++) {
    uint32_t level = uint32_t(k * 255 / (entries - 1));
    palette->data[k] = jint(0xFF000000u + level * 0x010101u);
  }
  return palette;
}

}  // namespace

void rt_image_ImageDecoder::clinit() {
  jInitClass(&rt_image_Image::classRecord);
  for (jint bits : {1, 2, 4}) greyPalettes[bits] = makeGreyPalette(bits);
  greyPalettes[8] = rt_image_Image::greyPalette;
  pngInflater = nullptr;
}

void rt_image_ImageDecoder::formatError() {
  jThrow(jnew<java_lang_RuntimeException>("Image format error"_j));
}

void rt_image_ImageDecoder::readPalette(jbyteArray* bytes, jint offset, jintArray* palette,
                                        jint first, jint count) {
  const uint8_t* rgb = reinterpret_cast<const uint8_t*>(bytes->data) + offset;
  for (jint i = 0; i < count; i++, rgb += 3)
    palette->data[first + i] = jint(0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]);
}

void rt_image_ImageDecoder::swapIndexWithZero(jbyteArray* indices, jint index) {
  jbyte other = jbyte(index);
  if (other == 0) return;
  for (jbyte& v : *indices) {
    if (v == 0) v = other;
    else if (v == other) v = 0;
  }
}

jintArray* rt_image_ImageDecoder::greyPalette(jint bits) {
  return bits >= 0 && bits <= 8 ? greyPalettes[bits] : nullptr;
}

jbyteArray* rt_image_ImageDecoder::unscrambleLiteral(java_lang_String* literal) {
  jbyteArray* bytes = jNewArray<jbyte>(literal->count);
  for (jint i = 0; i < literal->count; i++)
    bytes->data[i] = jbyte((literal->chars[i] ^ literalMask) & 0xFF);
  return bytes;
}
