#include "lib/util/codec/Codec.h"

J_DEFINE_CLASS(util_codec_Codec, util_Tools, nullptr)

namespace {

template <class T>
jArray<T>* cutTo(jArray<T>* a, jint n) {
  if (n == a->length) return a;
  jArray<T>* cut = jNewArray<T>(n);
  memcpy(cut->data, a->data, size_t(n) * sizeof(T));
  return cut;
}

}  // namespace

jcharArray* util_codec_Codec::encode(jbyteArray* src, jint off, jint len) {
  if (src == nullptr) return nullptr;
  jcharArray* dst = jNewArray<jchar>(encodedLength(len));
  return cutTo(dst, encode(src, off, len, dst, 0));
}

jbyteArray* util_codec_Codec::decode(jcharArray* src, jint off, jint len) {
  if (src == nullptr) return nullptr;
  jbyteArray* dst = jNewArray<jbyte>(decodedLength(len));
  return cutTo(dst, decode(src, off, len, dst, 0));
}

java_lang_String* util_codec_Codec::encodeToString(jbyteArray* data) {
  if (data == nullptr) return nullptr;
  jcharArray* chars = encode(data, 0, data->length);
  return jnew<java_lang_String>(chars, 0, chars->length);
}

java_lang_String* util_codec_Codec::encode(java_lang_String* s) {
  if (s == nullptr) return nullptr;
  return encodeToString(toUTF8Bytes(s));
}
