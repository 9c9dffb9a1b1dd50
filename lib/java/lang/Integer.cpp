#include "lib/java/lang/Integer.h"

#include "lib/java/lang/Character.h"

J_DEFINE_CLASS(java_lang_Integer, java_lang_Number, java_lang_Integer::clinit)

java_lang_Class* java_lang_Integer::TYPE;
jcharArray* java_lang_Integer::digits;
jcharArray* java_lang_Integer::DigitTens;
jcharArray* java_lang_Integer::DigitOnes;

namespace {

// The digit pairs are computed rather than read from DigitTens and
// DigitOnes, so that the conversions also work for class initialisers that
// run before this class's.
constexpr char tensDigit(jint i) { return char('0' + i / 10); }
constexpr char onesDigit(jint i) { return char('0' + i % 10); }

}  // namespace

void java_lang_Integer::clinit() {
  TYPE = java_lang_Class::getPrimitiveClass("int"_j);
  digits = jNewArray<jchar>(36);
  for (jint i = 0; i < 36; i++) digits->data[i] = jchar(digitText[i]);
  DigitTens = jNewArray<jchar>(100);
  DigitOnes = jNewArray<jchar>(100);
  for (jint i = 0; i < 100; i++) {
    DigitTens->data[i] = tensDigit(i);
    DigitOnes->data[i] = onesDigit(i);
  }
}

jboolean java_lang_Integer::equals(java_lang_Object* other) {
  return jInstanceOf(other, &classRecord) && static_cast<java_lang_Integer*>(other)->intValue() == value;
}

java_lang_String* java_lang_Integer::toString(jint i) {
  if (i == MIN_VALUE) return "-2147483648"_j;
  char buffer[12];
  jint pos = 12;
  uint32_t rest = uint32_t(i < 0 ? -i : i);
  // Two digits per step; at least one pair even for 0.
  do {
    uint32_t pair = rest % 100;
    rest /= 100;
    buffer[--pos] = onesDigit(jint(pair));
    buffer[--pos] = tensDigit(jint(pair));
  } while (rest != 0);
  if (buffer[pos] == '0') pos++;  // the tens digit of the leading pair
  if (i < 0) buffer[--pos] = '-';
  return jStringFromAnsi(buffer + pos, 12 - pos);
}

java_lang_String* java_lang_Integer::toUnsignedString(jint value, jint shift) {
  char buffer[32];
  jint pos = 32;
  uint32_t rest = uint32_t(value);
  uint32_t mask = (uint32_t(1) << shift) - 1;
  do {
    buffer[--pos] = digitText[rest & mask];
    rest >>= shift;
  } while (rest != 0);
  return jStringFromAnsi(buffer + pos, 32 - pos);
}

void java_lang_Integer::checkRadix(java_lang_String* s, jint radix) {
  if (s == nullptr) jThrow(jnew<java_lang_NumberFormatException>("null"_j));
  if (radix < java_lang_Character::MIN_RADIX) {
    jThrow(jnew<java_lang_NumberFormatException>(jnew<java_lang_StringBuffer>()
                                                     ->append("radix ")
                                                     ->append(radix)
                                                     ->append(" less than Character.MIN_RADIX")
                                                     ->toString()));
  }
  if (radix > java_lang_Character::MAX_RADIX) {
    jThrow(jnew<java_lang_NumberFormatException>(jnew<java_lang_StringBuffer>()
                                                     ->append("radix ")
                                                     ->append(radix)
                                                     ->append(" greater than Character.MAX_RADIX")
                                                     ->toString()));
  }
}

void java_lang_Integer::throwFormatError(java_lang_String* s) {
  jThrow(jnew<java_lang_NumberFormatException>(s));
}

// Accumulates negatively, so that the lowest value, whose magnitude has no
// positive counterpart, parses too.
jint java_lang_Integer::parseInt(java_lang_String* s, jint radix) {
  checkRadix(s, radix);
  jint i = 0, max = s->count;
  if (max == 0) throwFormatError(s);
  bool negative = s->chars[0] == '-';
  if (negative) i++;
  if (i == max) throwFormatError(s);
  jint limit = negative ? MIN_VALUE : -MAX_VALUE;
  jint multmin = limit / radix;
  jint result = 0;
  while (i < max) {
    jint digit = java_lang_Character::digit(s->chars[i++], radix);
    if (digit < 0 || result < multmin) throwFormatError(s);
    result *= radix;
    if (result < limit + digit) throwFormatError(s);
    result -= digit;
  }
  return negative ? result : -result;
}

java_lang_Integer* java_lang_Integer::valueOf(java_lang_String* s) {
  return jnew<java_lang_Integer>(parseInt(s, 10));
}
