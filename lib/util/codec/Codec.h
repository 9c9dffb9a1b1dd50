// The codec family: byte data to characters and back. Subclasses supply the
// four table operations; the array and string forms here size, fill and
// trim the results. No codec checks its ranges.
#pragma once
#include "lib/util/Tools.h"

class util_codec_Codec : public util_Tools {
  J_RECORD(util_codec_Codec)

public:
  // Returns the index in dst behind the last character written.
  virtual jint encode(jbyteArray* src, jint off, jint len, jcharArray* dst, jint dstOff) = 0;
  // Room in characters needed for n bytes.
  virtual jint encodedLength(jint n) = 0;
  // Returns the index in dst behind the last byte written.
  virtual jint decode(jcharArray* src, jint off, jint len, jbyteArray* dst, jint dstOff) = 0;
  // Room in bytes needed for n characters.
  virtual jint decodedLength(jint n) = 0;

  // The encoding of src[off .. off + len - 1]; null for a null src.
  jcharArray* encode(jbyteArray* src, jint off, jint len);
  // The decoding of src[off .. off + len - 1]; null for a null src.
  jbyteArray* decode(jcharArray* src, jint off, jint len);
  java_lang_String* encodeToString(jbyteArray* data);
  // The encoding of s's modified UTF-8 bytes; null for null.
  java_lang_String* encode(java_lang_String* s);

protected:
  util_codec_Codec() = default;
};
