// Base64 with the system's own alphabets: no padding characters, and '*' as
// the 64th character. Decoding skips every character outside the alphabet,
// so blanks and line ends may stand anywhere.
#pragma once
#include "lib/util/codec/Codec.h"

class util_codec_Base64Codec : public util_codec_Codec {
  J_CLASS(util_codec_Base64Codec)

public:
  explicit util_codec_Base64Codec(java_lang_String* alphabet);

  using util_codec_Codec::decode;
  using util_codec_Codec::encode;
  jint encode(jbyteArray* src, jint off, jint len, jcharArray* dst, jint dstOff) override;
  jint encodedLength(jint n) override;
  jint decode(jcharArray* src, jint off, jint len, jbyteArray* dst, jint dstOff) override;
  jint decodedLength(jint n) override;

  // The alphabet's characters as 8-bit values.
  jbyteArray* alphabet;
  // For each 8-bit value its index in the alphabet, -1 when absent.
  jbyteArray* reverse;

  static util_codec_Base64Codec* instance;
  static void clinit();
};

// The URL-safe variant: '_' in place of '+'.
class util_codec_Base64UrlCodec : public util_codec_Base64Codec {
  J_CLASS(util_codec_Base64UrlCodec)

public:
  util_codec_Base64UrlCodec();

  static util_codec_Base64UrlCodec* instance;
  static void clinit();
};
