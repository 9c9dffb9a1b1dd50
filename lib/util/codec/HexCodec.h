// Hexadecimal: two upper-case digits per byte, high nibble first. Decoding
// reads either case and does not validate other characters.
#pragma once
#include "lib/util/codec/Codec.h"

class util_codec_HexCodec : public util_codec_Codec {
  J_CLASS(util_codec_HexCodec)

public:
  util_codec_HexCodec() = default;

  using util_codec_Codec::decode;
  using util_codec_Codec::encode;
  jint encode(jbyteArray* src, jint off, jint len, jcharArray* dst, jint dstOff) override;
  jint encodedLength(jint n) override;
  jint decode(jcharArray* src, jint off, jint len, jbyteArray* dst, jint dstOff) override;
  jint decodedLength(jint n) override;

  static jcharArray* digits;
  static util_codec_HexCodec* instance;
  static void clinit();
};
