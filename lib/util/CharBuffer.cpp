#include "lib/util/CharBuffer.h"

J_DEFINE_CLASS(util_CharBuffer, java_lang_Object, nullptr)

util_CharBuffer::util_CharBuffer(jcharArray* data, jint offset, jint count)
    : value(nullptr), offset(0), count(0), hash(0) {
  if (count <= 0) return;
  value = jNewArray<jchar>(count);
  jArrayCopy(data, offset, value, 0, count);
  this->count = count;
}

jint util_CharBuffer::hashCode() {
  if (hash == 0) {
    uint32_t h = 0;
    for (jint i = offset; i < offset + count; i++) h = 31 * h + value->data[i];
    hash = jint(h);
  }
  return hash;
}

jboolean util_CharBuffer::equals(java_lang_Object* other) {
  if (other == this) return true;
  if (!jInstanceOf(other, &util_CharBuffer::classRecord)) return false;
  auto* that = static_cast<util_CharBuffer*>(other);
  if (that->count != count) return false;
  for (jint i = count - 1; i >= 0; i--) {
    if (value->data[offset + i] != that->value->data[that->offset + i]) return false;
  }
  return true;
}

util_CharBuffer* util_CharBuffer::copy() {
  auto* twin = jnew<util_CharBuffer>(nullptr, 0, 0);
  if (count > 0) {
    twin->value = jNewArray<jchar>(count);
    jArrayCopy(value, offset, twin->value, 0, count);
  }
  twin->count = count;
  twin->hash = hash;
  return twin;
}
