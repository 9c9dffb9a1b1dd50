#include "lib/java/lang/Character.h"

J_DEFINE_CLASS(java_lang_Character, java_lang_Object, nullptr)

namespace {

constexpr jint kLetterDigit = 3;

}  // namespace

jint java_lang_Character::digit(jchar ch, jint radix) {
  if (radix < MIN_RADIX || radix > MAX_RADIX) return -1;
  jint value = (ch + jCharDigitOffset(ch)) & 31;
  if (jCharNumericKind(ch) == kLetterDigit) {
    value += 10;
  } else if (jCharType(ch) != DECIMAL_DIGIT_NUMBER) {
    return -1;
  }
  return value < radix ? value : -1;
}
