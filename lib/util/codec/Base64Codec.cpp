#include "lib/util/codec/Base64Codec.h"

J_DEFINE_CLASS(util_codec_Base64Codec, util_codec_Codec, util_codec_Base64Codec::clinit)
J_DEFINE_CLASS(util_codec_Base64UrlCodec, util_codec_Base64Codec, util_codec_Base64UrlCodec::clinit)

util_codec_Base64Codec* util_codec_Base64Codec::instance;
util_codec_Base64UrlCodec* util_codec_Base64UrlCodec::instance;

void util_codec_Base64Codec::clinit() {
  instance = jnew<util_codec_Base64Codec>(
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+*"_j);
}

void util_codec_Base64UrlCodec::clinit() { instance = jnew<util_codec_Base64UrlCodec>(); }

util_codec_Base64Codec::util_codec_Base64Codec(java_lang_String* alphabet)
    : alphabet(alphabet->getBytes()), reverse(jNewArray<jbyte>(256)) {
  for (jint v = 0; v < 256; v++) reverse->data[v] = -1;
  // From the last position down, so a repeated character maps to its first place.
  for (jint i = this->alphabet->length - 1; i >= 0; i--) reverse->data[this->alphabet->data[i] & 0xFF] = jbyte(i);
}

util_codec_Base64UrlCodec::util_codec_Base64UrlCodec()
    : util_codec_Base64Codec("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_*"_j) {}

jint util_codec_Base64Codec::encode(jbyteArray* src, jint off, jint len, jcharArray* dst, jint dstOff) {
  uint32_t bits = 0;
  jint pending = 0;  // bits of `bits` not yet written
  for (jint i = off; i < off + len; i++) {
    bits = (bits << 8) | (src->data[i] & 0xFF);
    pending += 8;
    while (pending >= 6) {
      pending -= 6;
      dst->data[dstOff++] = jchar(alphabet->data[(bits >> pending) & 63] & 0xFF);
    }
  }
  if (pending > 0) dst->data[dstOff++] = jchar(alphabet->data[(bits << (6 - pending)) & 63] & 0xFF);
  return dstOff;
}

jint util_codec_Base64Codec::encodedLength(jint n) { return (8 * n + 5) / 6; }

jint util_codec_Base64Codec::decode(jcharArray* src, jint off, jint len, jbyteArray* dst, jint dstOff) {
  uint32_t bits = 0;
  jint pending = 0;
  for (jint i = off; i < off + len; i++) {
    jchar c = src->data[i];
    if (c > 0xFF) continue;
    jint digit = reverse->data[c];
    if (digit < 0) continue;
    bits = (bits << 6) | uint32_t(digit);
    pending += 6;
    if (pending >= 8) {
      pending -= 8;
      dst->data[dstOff++] = jbyte(bits >> pending);
    }
  }
  return dstOff;
}

jint util_codec_Base64Codec::decodedLength(jint n) { return (6 * n) >> 3; }
