#include "runtime/String.h"

#include <cstring>

#include "runtime/CharAttributes.h"
#include "runtime/J.h"

J_DEFINE_RECORD_(java_lang_String, "jlS", jint(sizeof(java_lang_String)), nullptr,
                 &java_lang_Object::classRecord, 0, nullptr)

char jAnsiBuffer[2048];

namespace {

jchar* newUnits(jint n) { return static_cast<jchar*>(jAllocAtomic(size_t(n > 0 ? n : 1) * sizeof(jchar))); }

jchar ansiToUnit(char c) { return jchar(static_cast<unsigned char>(c)); }
char unitToAnsi(jchar u) { return u <= 0xff ? char(u) : '?'; }

[[noreturn]] void throwIndex(jint index) { jThrow(jnew<java_lang_StringIndexOutOfBoundsException>(index)); }

// Offsets and counts come from callers; the sum is taken in 64 bits so that
// a huge value cannot wrap round into the range.
void checkOffsetCount(jint offset, jint count, jint length) {
  if (offset < 0) throwIndex(offset);
  if (count < 0) throwIndex(count);
  if (jlong(offset) + count > length) throwIndex(jint(uint32_t(offset) + uint32_t(count)));
}

void checkBeginEnd(jint begin, jint end, jint length) {
  if (begin < 0) throwIndex(begin);
  if (end > length) throwIndex(end);
  if (begin > end) throwIndex(jint(uint32_t(end) - uint32_t(begin)));
}

// Also refuses a negative length, which the 8-bit text constructor would
// take as "up to the NUL" and so read past the array.
const char* checkedBytes(jbyteArray* bytes, jint offset, jint length) {
  checkOffsetCount(offset, length, bytes->length);
  return reinterpret_cast<const char*>(bytes->data) + offset;
}

}  // namespace

java_lang_String::java_lang_String(jchar c) : chars(nullptr), count(1), hash(0) {
  jchar* units = newUnits(1);
  units[0] = c;
  chars = units;
}

java_lang_String::java_lang_String(java_lang_String* s) : chars(s->chars), count(s->count), hash(s->hash) {}

// A negative count takes the units from offset to the end of value.
java_lang_String::java_lang_String(jcharArray* value, jint offset, jint count) : hash(0) {
  if (count < 0) {
    if (offset < 0 || offset > value->length) throwIndex(offset);
    count = value->length - offset;
  }
  checkOffsetCount(offset, count, value->length);
  jchar* units = newUnits(count);
  memcpy(units, value->data + offset, size_t(count) * sizeof(jchar));
  chars = units;
  this->count = count;
}

java_lang_String::java_lang_String(jbyteArray* ascii, jint /*hibyte*/, jint offset, jint count)
    : count(count), hash(0) {
  checkOffsetCount(offset, count, ascii->length);
  jchar* units = newUnits(count);
  for (jint i = 0; i < count; i++) units[i] = jchar(uint8_t(ascii->data[offset + i]));
  chars = units;
}

java_lang_String::java_lang_String(const char* text, jint length) : hash(0) {
  if (length < 0) length = jint(strlen(text));
  jchar* units = newUnits(length);
  for (jint i = 0; i < length; i++) units[i] = ansiToUnit(text[i]);
  chars = units;
  count = length;
}

java_lang_String::java_lang_String(jbyteArray* bytes)
    : java_lang_String(reinterpret_cast<const char*>(bytes->data), bytes->length) {}

java_lang_String::java_lang_String(jbyteArray* bytes, jint offset, jint length)
    : java_lang_String(checkedBytes(bytes, offset, length), length) {}

java_lang_String* jStringFromAnsi(const char* text, jint length) {
  return jnew<java_lang_String>(text, length);
}

jboolean java_lang_String::equals(java_lang_Object* other) {
  if (other == nullptr || other->getClass() != &classRecord) return false;
  auto* s = static_cast<java_lang_String*>(other);
  if (s->count != count) return false;
  return count == 0 || memcmp(s->chars, chars, size_t(count) * sizeof(jchar)) == 0;
}

// Computed from the last unit to the first.
jint java_lang_String::hashCode() {
  if (hash == 0) {
    uint32_t h = 0;
    for (jint i = count - 1; i >= 0; i--) h = 31 * h + chars[i];
    hash = jint(h);
  }
  return hash;
}

java_lang_String* java_lang_String::valueOf(java_lang_Object* obj) {
  return obj == nullptr ? "null"_j : obj->toString();
}

java_lang_String* java_lang_String::substring(jint begin, jint end) {
  if (begin == 0 && end == count) return this;
  checkBeginEnd(begin, end, count);
  if (auto* sub = dynamic_cast<SubString*>(this)) {
    return jnew<SubString>(chars + begin, end - begin, sub->base);
  }
  if (begin == 0) return jnew<java_lang_String>(chars, end);
  return jnew<SubString>(chars + begin, end - begin, chars);
}

jint java_lang_String::indexOf(jint ch, jint fromIndex) {
  for (jint i = fromIndex < 0 ? 0 : fromIndex; i < count; i++) {
    if (chars[i] == ch) return i;
  }
  return -1;
}

jint java_lang_String::lastIndexOf(jint ch, jint fromIndex) {
  for (jint i = fromIndex >= count ? count - 1 : fromIndex; i >= 0; i--) {
    if (chars[i] == ch) return i;
  }
  return -1;
}

jint java_lang_String::indexOf(java_lang_String* str, jint fromIndex) {
  if (fromIndex >= count) return -1;
  if (fromIndex < 0) fromIndex = 0;
  if (str->count == 0) return fromIndex;
  jchar first = str->chars[0];
  for (jint p = fromIndex; p <= count - str->count; p++) {
    if (chars[p] != first) continue;
    if (memcmp(chars + p + 1, str->chars + 1, size_t(str->count - 1) * sizeof(jchar)) == 0) return p;
  }
  return -1;
}

jboolean java_lang_String::startsWith(java_lang_String* prefix, jint toffset) {
  if (toffset < 0 || toffset > count - prefix->count) return false;
  return memcmp(chars + toffset, prefix->chars, size_t(prefix->count) * sizeof(jchar)) == 0;
}

namespace {

bool regionOutside(jint toffset, jint count, jint ooffset, jint ocount, jint len) {
  return toffset < 0 || ooffset < 0 || jlong(toffset) + len > count || jlong(ooffset) + len > ocount;
}

bool unitsMatchIgnoringCase(jchar a, jchar b) {
  return a == b || jCharLowerCase(a) == jCharLowerCase(b);
}

}  // namespace

// A negative len compares nothing; starting the loop at len - 1 would
// wrap round for the lowest int.
jboolean java_lang_String::regionMatches(jint toffset, java_lang_String* other, jint ooffset, jint len) {
  if (regionOutside(toffset, count, ooffset, other->count, len)) return false;
  if (len <= 0) return true;
  for (jint i = len - 1; i >= 0; i--) {
    if (chars[toffset + i] != other->chars[ooffset + i]) return false;
  }
  return true;
}

jboolean java_lang_String::regionMatches(jboolean ignoreCase, jint toffset, java_lang_String* other,
                                         jint ooffset, jint len) {
  if (!ignoreCase) return regionMatches(toffset, other, ooffset, len);
  if (regionOutside(toffset, count, ooffset, other->count, len)) return false;
  if (len <= 0) return true;
  for (jint i = len - 1; i >= 0; i--) {
    if (!unitsMatchIgnoringCase(chars[toffset + i], other->chars[ooffset + i])) return false;
  }
  return true;
}

// A null argument is simply not equal.
jboolean java_lang_String::equalsIgnoreCase(java_lang_String* other) {
  if (other == nullptr || other->count != count) return false;
  for (jint i = count - 1; i >= 0; i--) {
    if (!unitsMatchIgnoringCase(chars[i], other->chars[i])) return false;
  }
  return true;
}

java_lang_String* java_lang_String::replace(jchar oldChar, jchar newChar) {
  if (oldChar == newChar || indexOf(oldChar, 0) < 0) return this;
  jchar* units = newUnits(count);
  for (jint i = 0; i < count; i++) units[i] = chars[i] == oldChar ? newChar : chars[i];
  return jnew<java_lang_String>(units, count);
}

java_lang_String* java_lang_String::toLowerCase() {
  jint i = 0;
  while (i < count && jCharLowerCase(chars[i]) == chars[i]) i++;
  if (i == count) return this;
  jchar* units = newUnits(count);
  for (jint k = 0; k < count; k++) units[k] = jCharLowerCase(chars[k]);
  return jnew<java_lang_String>(units, count);
}

// U+00DF has no single-unit upper case and becomes "SS".
java_lang_String* java_lang_String::toUpperCase() {
  jint sharpS = 0;
  bool changes = false;
  for (jint i = 0; i < count; i++) {
    if (chars[i] == 0xdf) sharpS++;
    else if (jCharUpperCase(chars[i]) != chars[i]) changes = true;
  }
  if (!changes && sharpS == 0) return this;
  jint n = count + sharpS;
  jchar* units = newUnits(n);
  jint out = 0;
  for (jint i = 0; i < count; i++) {
    if (chars[i] == 0xdf) {
      units[out++] = 'S';
      units[out++] = 'S';
    } else {
      units[out++] = jCharUpperCase(chars[i]);
    }
  }
  return jnew<java_lang_String>(units, n);
}

java_lang_String* java_lang_String::trim() {
  jint begin = 0, end = count;
  while (begin < end && chars[begin] <= ' ') begin++;
  while (end > begin && chars[end - 1] <= ' ') end--;
  return begin == 0 && end == count ? this : substring(begin, end);
}

jcharArray* java_lang_String::toCharArray() {
  jcharArray* a = jNewArray<jchar>(count);
  if (count > 0) memcpy(a->data, chars, size_t(count) * sizeof(jchar));
  return a;
}

jbyteArray* java_lang_String::getBytes() {
  jbyteArray* a = jNewArray<jbyte>(count);
  for (jint i = 0; i < count; i++) a->data[i] = jbyte(unitToAnsi(chars[i]));
  return a;
}

void java_lang_String::getBytes(jint srcBegin, jint srcEnd, jbyteArray* dst, jint dstBegin) {
  checkBeginEnd(srcBegin, srcEnd, count);
  checkOffsetCount(dstBegin, srcEnd - srcBegin, dst->length);
  for (jint i = srcBegin; i < srcEnd; i++) dst->data[dstBegin + i - srcBegin] = jbyte(chars[i]);
}

// Text that does not fit in full yields an empty string.
char* java_lang_String::toCString(char* buffer, jint size) {
  if (size <= 0) return buffer;
  if (count > size - 1) {
    buffer[0] = 0;
    return buffer;
  }
  for (jint i = 0; i < count; i++) buffer[i] = unitToAnsi(chars[i]);
  buffer[count] = 0;
  return buffer;
}

char* java_lang_String::toAnsi() {
  char* text = static_cast<char*>(jAllocAtomic(size_t(count) + 1));
  for (jint i = 0; i < count; i++) text[i] = unitToAnsi(chars[i]);
  return text;
}
