#include "lib/java/lang/Long.h"

#include "lib/java/lang/Character.h"
#include "lib/java/lang/Integer.h"

J_DEFINE_CLASS(java_lang_Long, java_lang_Number, java_lang_Long::clinit)

java_lang_Class* java_lang_Long::TYPE;

void java_lang_Long::clinit() { TYPE = java_lang_Class::getPrimitiveClass("long"_j); }

jboolean java_lang_Long::equals(java_lang_Object* other) {
  return jInstanceOf(other, &classRecord) && static_cast<java_lang_Long*>(other)->longValue() == value;
}

// Divides the negated value, so the lowest value needs no special case.
java_lang_String* java_lang_Long::toString(jlong v, jint radix) {
  if (radix < java_lang_Character::MIN_RADIX || radix > java_lang_Character::MAX_RADIX) radix = 10;
  char buffer[65];
  jint pos = 65;
  jlong negative = v < 0 ? v : -v;
  do {
    buffer[--pos] = java_lang_Integer::digitText[-(negative % radix)];
    negative /= radix;
  } while (negative != 0);
  if (v < 0) buffer[--pos] = '-';
  return jStringFromAnsi(buffer + pos, 65 - pos);
}

jlong java_lang_Long::parseLong(java_lang_String* s, jint radix) {
  java_lang_Integer::checkRadix(s, radix);
  jint i = 0, max = s->count;
  if (max == 0) java_lang_Integer::throwFormatError(s);
  bool negative = s->chars[0] == '-';
  if (negative) i++;
  if (i == max) java_lang_Integer::throwFormatError(s);
  jlong limit = negative ? MIN_VALUE : -MAX_VALUE;
  jlong multmin = limit / radix;
  jlong result = 0;
  while (i < max) {
    jint digit = java_lang_Character::digit(s->chars[i++], radix);
    if (digit < 0 || result < multmin) java_lang_Integer::throwFormatError(s);
    result *= radix;
    if (result < limit + digit) java_lang_Integer::throwFormatError(s);
    result -= digit;
  }
  return negative ? result : -result;
}
