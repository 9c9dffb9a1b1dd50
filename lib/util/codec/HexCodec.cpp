#include "lib/util/codec/HexCodec.h"

J_DEFINE_CLASS(util_codec_HexCodec, util_codec_Codec, util_codec_HexCodec::clinit)

jcharArray* util_codec_HexCodec::digits;
util_codec_HexCodec* util_codec_HexCodec::instance;

void util_codec_HexCodec::clinit() {
  digits = jArrayOf<jchar>('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F');
  instance = jnew<util_codec_HexCodec>();
}

namespace {

// Digits in either case; any other character gives some nibble, unchecked.
jint nibbleOf(jchar c) { return (c <= '9' ? c - '0' : (c & 7) + 9) & 15; }

}  // namespace

jint util_codec_HexCodec::encode(jbyteArray* src, jint off, jint len, jcharArray* dst, jint dstOff) {
  for (jint i = off; i < off + len; i++) {
    jint b = src->data[i] & 0xFF;
    dst->data[dstOff++] = digits->data[b >> 4];
    dst->data[dstOff++] = digits->data[b & 15];
  }
  return dstOff;
}

jint util_codec_HexCodec::encodedLength(jint n) { return 2 * n; }

jint util_codec_HexCodec::decode(jcharArray* src, jint off, jint len, jbyteArray* dst, jint dstOff) {
  for (jint i = off; i + 1 < off + len; i += 2) {
    dst->data[dstOff++] = jbyte((nibbleOf(src->data[i]) << 4) | nibbleOf(src->data[i + 1]));
  }
  return dstOff;
}

jint util_codec_HexCodec::decodedLength(jint n) { return n >> 1; }
