#include "lib/java/text/DigitList.h"

#include <cstdlib>
#include <string>

#include "lib/java/lang/Double.h"

J_DEFINE_CLASS(java_text_DigitList, java_lang_Object, java_text_DigitList::clinit)

jbyteArray* java_text_DigitList::LONG_MIN_REP;

void java_text_DigitList::clinit() {
  LONG_MIN_REP = jInitByteArray(jNewArray<jbyte>(MAX_COUNT), '9', '2', '2', '3', '3', '7', '2', '0', '3',
                                '6', '8', '5', '4', '7', '7', '5', '8', '0', '8');
}

java_text_DigitList::java_text_DigitList() : digits(jNewArray<jbyte>(MAX_COUNT)) {}

jboolean java_text_DigitList::isZero() {
  for (jint i = 0; i < count; i++) {
    if (digits->data[i] != '0') return false;
  }
  return true;
}

void java_text_DigitList::append(jchar digit) {
  if (count < MAX_COUNT) digits->data[count++] = jbyte(digit);
}

void java_text_DigitList::dropTrailingZeros() {
  while (count > 1 && digits->data[count - 1] == '0') count--;
}

void java_text_DigitList::set(jlong value, jint maximumDigits) {
  // The decimal text handles the smallest long, whose magnitude has no
  // 64-bit form.
  java_lang_String* text = jLongToString(value, 10);
  jint first = value < 0 ? 1 : 0;
  count = 0;
  for (jint i = first; i < text->count; i++) digits->data[count++] = jbyte(text->chars[i]);
  decimalAt = count;
  dropTrailingZeros();
  if (maximumDigits > 0) round(maximumDigits);
}

void java_text_DigitList::set(jdouble value, jint maximumDigits, jboolean fixedPoint) {
  java_lang_String* text = java_lang_Double::toString(value);
  decimalAt = -1;
  count = 0;
  jint exponent = 0;
  jint leadingZerosAfterPoint = 0;
  bool nonZeroSeen = false;
  for (jint i = 0; i < text->count; i++) {
    jchar c = text->chars[i];
    if (c == '.') {
      decimalAt = count;
    } else if (c == 'e' || c == 'E') {
      // The C library writes the exponent with a sign, "+" included.
      jint j = i + 1;
      bool negative = false;
      if (j < text->count && (text->chars[j] == '+' || text->chars[j] == '-')) {
        negative = text->chars[j] == '-';
        j++;
      }
      for (; j < text->count && text->chars[j] >= '0' && text->chars[j] <= '9'; j++) {
        exponent = exponent * 10 + (text->chars[j] - '0');
      }
      if (negative) exponent = -exponent;
      break;
    } else if (c >= '0' && c <= '9') {
      if (!nonZeroSeen) {
        nonZeroSeen = c != '0';
        if (!nonZeroSeen && decimalAt != -1) leadingZerosAfterPoint++;
      }
      if (nonZeroSeen && count < MAX_COUNT) digits->data[count++] = jbyte(c);
    }
  }
  if (decimalAt == -1) decimalAt = count;
  if (nonZeroSeen) decimalAt += exponent - leadingZerosAfterPoint;

  if (fixedPoint && -decimalAt > maximumDigits) {
    // Not even the last fraction digit shown can round up.
    count = 0;
    return;
  }
  dropTrailingZeros();
  if (fixedPoint) {
    round(maximumDigits + decimalAt);
  } else if (maximumDigits > 0) {
    round(maximumDigits);
  }
}

bool java_text_DigitList::shouldRoundUp(jint position) {
  jbyte digit = digits->data[position];
  if (digit < '5') return false;
  if (digit > '5') return true;
  for (jint i = position + 1; i < count; i++) {
    if (digits->data[i] != '0') return true;
  }
  // An exact half: round to the even neighbour.
  return position > 0 && (digits->data[position - 1] - '0') % 2 != 0;
}

void java_text_DigitList::round(jint position) {
  if (position < 0 || position >= count) return;
  if (shouldRoundUp(position)) {
    for (;;) {
      position--;
      if (position < 0) {
        // All nines carried out: the number becomes 1 followed by zeros.
        digits->data[0] = '1';
        decimalAt++;
        position = 0;
        break;
      }
      digits->data[position]++;
      if (digits->data[position] <= '9') break;
    }
    position++;
  }
  count = position;
  // A rounded-down tail may end in zeros that would show as fraction digits.
  dropTrailingZeros();
}

bool java_text_DigitList::isLongMinimum() {
  if (decimalAt != MAX_COUNT || count > MAX_COUNT) return false;
  for (jint i = 0; i < MAX_COUNT; i++) {
    jbyte digit = i < count ? digits->data[i] : jbyte('0');
    if (digit != LONG_MIN_REP->data[i]) return false;
  }
  return true;
}

jboolean java_text_DigitList::fitsIntoLong(jboolean isPositive) {
  while (count > 0 && digits->data[count - 1] == '0') count--;
  if (count == 0) return true;
  if (decimalAt < count || decimalAt > MAX_COUNT) return false;
  if (decimalAt < MAX_COUNT) return true;
  for (jint i = 0; i < count; i++) {
    jbyte digit = digits->data[i];
    jbyte limit = LONG_MIN_REP->data[i];
    if (digit > limit) return false;
    if (digit < limit) return true;
  }
  if (count < decimalAt) return true;
  // Exactly the magnitude of the smallest long: only its negative fits.
  return !isPositive;
}

jlong java_text_DigitList::getLong() {
  if (isZero()) return 0;
  if (isLongMinimum()) return jlong(-9223372036854775807LL - 1);
  // Callers ask only after fitsIntoLong, so the magnitude fits.
  uint64_t value = 0;
  for (jint i = 0; i < decimalAt; i++) {
    value = value * 10 + uint64_t(i < count ? digits->data[i] - '0' : 0);
  }
  return jlong(value);
}

jdouble java_text_DigitList::getDouble() {
  if (isZero()) return 0.0;
  std::string text = ".";
  for (jint i = 0; i < count; i++) text += char(digits->data[i]);
  text += "E" + std::to_string(decimalAt);
  return std::strtod(text.c_str(), nullptr);
}

jboolean java_text_DigitList::equals(java_lang_Object* other) {
  if (this == other) return true;
  if (other == nullptr || other->getClass() != getClass()) return false;
  auto* that = static_cast<java_text_DigitList*>(other);
  if (count != that->count || decimalAt != that->decimalAt) return false;
  for (jint i = 0; i < count; i++) {
    if (digits->data[i] != that->digits->data[i]) return false;
  }
  return true;
}

jint java_text_DigitList::hashCode() {
  uint32_t hash = uint32_t(decimalAt);
  for (jint i = 0; i < count; i++) hash = hash * 37 + uint32_t(digits->data[i]);
  return jint(hash);
}

java_lang_String* java_text_DigitList::toString() {
  if (isZero()) return "0"_j;
  auto* sb = jnew<java_lang_StringBuffer>(20);
  sb->append("0.");
  for (jint i = 0; i < count; i++) sb->append(jchar(digits->data[i]));
  sb->append("x10^")->append(decimalAt);
  return sb->toString();
}
