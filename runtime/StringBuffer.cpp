#include "runtime/StringBuffer.h"

#include <algorithm>
#include <cstring>

#include "runtime/J.h"

J_DEFINE_CLASS(java_lang_StringBuffer, java_lang_Object, nullptr)

java_lang_StringBuffer::java_lang_StringBuffer(jint capacity)
    : value(jNewArray<jchar>(capacity)), count(0), shared(false) {}

void java_lang_StringBuffer::appendUnits(const jchar* units, jint n) {
  if (count + n > value->length) expandCapacity(count + n);
  if (n > 0) memcpy(value->data + count, units, size_t(n) * sizeof(jchar));
  count += n;
}

java_lang_StringBuffer* java_lang_StringBuffer::append(java_lang_String* s) {
  if (s == nullptr) s = "null"_j;
  appendUnits(s->chars, s->count);
  return this;
}

java_lang_StringBuffer* java_lang_StringBuffer::append(jchar c) {
  appendUnits(&c, 1);
  return this;
}

java_lang_StringBuffer* java_lang_StringBuffer::append(jint i) { return append(jIntToString(i)); }

java_lang_StringBuffer* java_lang_StringBuffer::append(jlong v) { return append(jLongToString(v, 10)); }

java_lang_StringBuffer* java_lang_StringBuffer::append(java_lang_Object* obj) {
  return append(java_lang_String::valueOf(obj));
}

java_lang_StringBuffer* java_lang_StringBuffer::append(const char* ascii) {
  jint n = jint(strlen(ascii));
  if (count + n > value->length) expandCapacity(count + n);
  for (jint i = 0; i < n; i++) value->data[count + i] = jchar(static_cast<unsigned char>(ascii[i]));
  count += n;
  return this;
}

void java_lang_StringBuffer::expandCapacity(jint minimumCapacity) {
  // Doubled in 64 bits: a buffer past 2^30 units would wrap round.
  jlong doubled = (jlong(value->length) + 1) * 2;
  jint newCapacity = jint(std::min<jlong>(doubled, 0x7fffffff));
  if (minimumCapacity > newCapacity) newCapacity = minimumCapacity;
  jcharArray* grown = jNewArray<jchar>(newCapacity);
  if (count > 0) memcpy(grown->data, value->data, size_t(count) * sizeof(jchar));
  value = grown;
  shared = false;
}

void java_lang_StringBuffer::copy() {
  jcharArray* fresh = jNewArray<jchar>(value->length);
  if (count > 0) memcpy(fresh->data, value->data, size_t(count) * sizeof(jchar));
  value = fresh;
  shared = false;
}

void java_lang_StringBuffer::setLength(jint newLength) {
  if (newLength < 0) jThrow(jnew<java_lang_StringIndexOutOfBoundsException>(newLength));
  if (newLength > value->length) expandCapacity(newLength);
  if (count < newLength) {
    if (shared) copy();
    for (jint i = count; i < newLength; i++) value->data[i] = 0;
    count = newLength;
  } else {
    count = newLength;
    if (shared) copy();
  }
}

java_lang_String* java_lang_StringBuffer::makeSharedString() {
  shared = true;
  return jnew<SubString>(value->data, count, value);
}

namespace {

const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

}  // namespace

java_lang_String* jIntToString(jint i) { return jLongToString(i, 10); }

// Digits of the negated value, so the lowest value needs no special case.
java_lang_String* jLongToString(jlong v, jint radix) {
  if (radix < 2 || radix > 36) radix = 10;
  char text[66];
  int pos = 65;
  text[pos] = 0;
  jlong negative = v < 0 ? v : -v;
  do {
    text[--pos] = kDigits[-(negative % radix)];
    negative /= radix;
  } while (negative != 0);
  if (v < 0) text[--pos] = '-';
  return jStringFromAnsi(text + pos, 65 - pos);
}

java_lang_String* jUnsignedToString(uint64_t value, jint shift) {
  char text[65];
  int pos = 64;
  uint64_t mask = (uint64_t(1) << shift) - 1;
  do {
    text[--pos] = kDigits[value & mask];
    value >>= shift;
  } while (value != 0);
  return jStringFromAnsi(text + pos, 64 - pos);
}
