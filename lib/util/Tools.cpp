#include "lib/util/Tools.h"

J_DEFINE_CLASS(util_Tools, java_lang_Object, util_Tools::clinit)

jboolean util_Tools::enabled;
jint util_Tools::unset;

void util_Tools::clinit() {
  enabled = true;
  unset = -1;
}

jboolean util_Tools::equalsChar(java_lang_String* s, jchar c) {
  return s != nullptr && s->count == 1 && s->chars[0] == c;
}

namespace {

jint utf8UnitLength(jchar c) {
  if (c >= 0x0001 && c <= 0x007F) return 1;
  if (c <= 0x07FF) return 2;  // U+0000 included: it never appears as a zero byte
  return 3;
}

}  // namespace

jint util_Tools::utf8Length(java_lang_String* s) {
  if (s == nullptr) return 0;
  jint n = 0;
  for (jint i = 0; i < s->count; i++) n += utf8UnitLength(s->chars[i]);
  return n;
}

jint util_Tools::encodeUTF8(java_lang_String* s, jbyteArray* dst, jint off) {
  if (s == nullptr) return off;
  jbyte* out = dst->data;
  for (jint i = 0; i < s->count; i++) {
    jchar c = s->chars[i];
    switch (utf8UnitLength(c)) {
      case 1:
        out[off++] = jbyte(c);
        break;
      case 2:
        out[off++] = jbyte(0xC0 | (c >> 6));
        out[off++] = jbyte(0x80 | (c & 0x3F));
        break;
      default:
        out[off++] = jbyte(0xE0 | (c >> 12));
        out[off++] = jbyte(0x80 | ((c >> 6) & 0x3F));
        out[off++] = jbyte(0x80 | (c & 0x3F));
        break;
    }
  }
  return off;
}

jbyteArray* util_Tools::toUTF8Bytes(java_lang_String* s) {
  jbyteArray* bytes = jNewArray<jbyte>(utf8Length(s));
  encodeUTF8(s, bytes, 0);
  return bytes;
}

jint util_Tools::nameHash(java_lang_String* s) {
  uint32_t a = 0;
  uint32_t b = 0;
  for (jint i = 0; i < s->count; i++) {
    jchar c = s->chars[i];
    a += c;
    b = b * 17 + (c & 31);
  }
  return jint(a ^ b);
}
