#include "lib/java/text/DecimalFormat.h"

#include <algorithm>
#include <cmath>

#include "lib/java/lang/Double.h"
#include "lib/java/lang/Long.h"

J_DEFINE_CLASS(java_text_DecimalFormat, java_text_NumberFormat, nullptr)

using Symbols = java_text_DecimalFormatSymbols;

java_text_DecimalFormat::java_text_DecimalFormat(java_lang_String* pattern)
    : java_text_DecimalFormat(pattern, nullptr) {}

java_text_DecimalFormat::java_text_DecimalFormat(java_lang_String* pattern,
                                                 java_text_DecimalFormatSymbols* symbols)
    : digitList(jnew<java_text_DigitList>()),
      positivePrefix(""_j),
      positiveSuffix(""_j),
      negativePrefix("-"_j),
      negativeSuffix(""_j),
      symbols(symbols == nullptr ? jnew<java_text_DecimalFormatSymbols>()
                                 : static_cast<java_text_DecimalFormatSymbols*>(symbols->clone())) {
  applyPattern(pattern);
}

// ---------------------------------------------------------------------------
// Pattern syntax
// ---------------------------------------------------------------------------

namespace {

constexpr jchar QUOTE = u'\'';

[[noreturn]] void throwPatternError(const char* text, java_lang_String* pattern) {
  auto* message = jnew<java_lang_StringBuffer>();
  message->append(text)->append(jchar('"'))->append(pattern)->append(jchar('"'));
  jThrow(jnew<java_lang_IllegalArgumentException>(message->toString()));
}

[[noreturn]] void throwUnquotedSpecial(jchar c, java_lang_String* pattern) {
  auto* message = jnew<java_lang_StringBuffer>();
  message->append("Unquoted special character '")->append(c)->append("' in pattern ");
  message->append(jchar('"'))->append(pattern)->append(jchar('"'));
  jThrow(jnew<java_lang_IllegalArgumentException>(message->toString()));
}

bool isNumberPartChar(jchar c) {
  return c == Symbols::digit || c == Symbols::zeroDigit || c == Symbols::groupingSeparator ||
         c == Symbols::decimalSeparator;
}

// What one subpattern says: its affixes and the shape of its number part.
struct Subpattern {
  java_lang_StringBuffer* prefix = jnew<java_lang_StringBuffer>();
  java_lang_StringBuffer* suffix = jnew<java_lang_StringBuffer>();
  jint multiplier = 1;
  bool currency = false;
  jint digitLeftCount = 0;
  jint zeroDigitCount = 0;
  jint digitRightCount = 0;
  jint groupingCount = -1;
  jint decimalPos = -1;
  bool sawNumberPart = false;
  bool inQuote = false;
};

class PatternReader {
public:
  explicit PatternReader(java_lang_String* pattern) : pattern(pattern) {}

  // Reads one subpattern from pos; stops behind a ';' that ends the
  // positive one.
  Subpattern read(bool negative) {
    Subpattern sub;
    enum { PREFIX, NUMBER, SUFFIX } phase = PREFIX;
    for (; pos < pattern->count; pos++) {
      jchar c = pattern->chars[pos];
      if (phase == NUMBER) {
        if (readNumberChar(sub, c)) continue;
        phase = SUFFIX;
      }
      java_lang_StringBuffer* affix = phase == PREFIX ? sub.prefix : sub.suffix;
      if (sub.inQuote) {
        readQuoted(sub, affix, c);
        continue;
      }
      if (isNumberPartChar(c)) {
        if (phase == SUFFIX) throwUnquotedSpecial(c, pattern);
        phase = NUMBER;
        sub.sawNumberPart = true;
        pos--;
        continue;
      }
      if (c == Symbols::patternSeparator) {
        if (phase == PREFIX || negative) throwUnquotedSpecial(c, pattern);
        pos++;
        break;
      }
      readAffixChar(sub, affix, c);
    }
    return sub;
  }

  java_lang_String* pattern;
  jint pos = 0;

private:
  jchar next() { return pos + 1 < pattern->count ? pattern->chars[pos + 1] : jchar(0); }

  void readQuoted(Subpattern& sub, java_lang_StringBuffer* affix, jchar c) {
    if (c != QUOTE) {
      affix->append(c);
    } else if (next() == QUOTE) {
      pos++;
      affix->append(QUOTE);
    } else {
      sub.inQuote = false;
    }
  }

  void readAffixChar(Subpattern& sub, java_lang_StringBuffer* affix, jchar c) {
    switch (c) {
      case QUOTE:
        if (next() == QUOTE) {
          pos++;
          affix->append(QUOTE);
        } else {
          sub.inQuote = true;
        }
        return;
      case Symbols::currencySign: {
        bool doubled = next() == Symbols::currencySign;
        if (doubled) pos++;
        sub.currency = true;
        affix->append(doubled ? "USD" : "$");
        return;
      }
      case Symbols::percent:
      case Symbols::perMill:
        if (sub.multiplier != 1) throwPatternError("Too many percent/permille characters in pattern ", pattern);
        sub.multiplier = c == Symbols::percent ? 100 : 1000;
        affix->append(c);
        return;
      default:
        affix->append(c);
    }
  }

  // Counts one character of the number part; false when c ends it.
  bool readNumberChar(Subpattern& sub, jchar c) {
    switch (c) {
      case Symbols::digit:
        if (sub.zeroDigitCount > 0) {
          sub.digitRightCount++;
        } else {
          sub.digitLeftCount++;
        }
        if (sub.groupingCount >= 0 && sub.decimalPos < 0) sub.groupingCount++;
        return true;
      case Symbols::zeroDigit:
        if (sub.digitRightCount > 0) throwPatternError("Unexpected '0' in pattern ", pattern);
        sub.zeroDigitCount++;
        if (sub.groupingCount >= 0 && sub.decimalPos < 0) sub.groupingCount++;
        return true;
      case Symbols::groupingSeparator:
        sub.groupingCount = 0;
        return true;
      case Symbols::decimalSeparator:
        if (sub.decimalPos >= 0) throwPatternError("Multiple decimal separators in pattern ", pattern);
        sub.decimalPos = sub.digitLeftCount + sub.zeroDigitCount + sub.digitRightCount;
        return true;
      default:
        return false;
    }
  }
};

// A number part of '#' only: one '#' stands for the zero digit.
void chooseZeroDigit(Subpattern& sub) {
  if (sub.zeroDigitCount != 0 || sub.digitLeftCount == 0) return;
  if (sub.decimalPos >= 0) {
    jint n = sub.decimalPos == 0 ? 1 : sub.decimalPos;
    sub.digitRightCount = sub.digitLeftCount - n;
    sub.digitLeftCount = n - 1;
  } else {
    sub.digitLeftCount--;
  }
  sub.zeroDigitCount = 1;
}

void checkNumberPart(const Subpattern& sub, java_lang_String* pattern) {
  bool malformed = (sub.decimalPos < 0 && sub.digitRightCount > 0) ||
                   (sub.decimalPos >= 0 && (sub.decimalPos < sub.digitLeftCount ||
                                            sub.decimalPos > sub.digitLeftCount + sub.zeroDigitCount)) ||
                   sub.groupingCount == 0 || sub.inQuote;
  if (malformed) throwPatternError("Malformed pattern ", pattern);
}

}  // namespace

void java_text_DecimalFormat::applyPattern(java_lang_String* pattern) {
  PatternReader reader(pattern);
  Subpattern positive = reader.read(false);
  chooseZeroDigit(positive);
  checkNumberPart(positive, pattern);

  positivePrefix = positive.prefix->toString();
  positiveSuffix = positive.suffix->toString();
  negativePrefix = positivePrefix;
  negativeSuffix = positiveSuffix;
  multiplier = positive.multiplier;
  isCurrencyFormat = positive.currency;

  jint digitTotal = positive.digitLeftCount + positive.zeroDigitCount + positive.digitRightCount;
  jint effectiveDecimalPos = positive.decimalPos >= 0 ? positive.decimalPos : digitTotal;
  // The maximum first, so that the minimum is not clamped by an old one.
  setMaximumIntegerDigits(127);
  setMinimumIntegerDigits(effectiveDecimalPos - positive.digitLeftCount);
  setMaximumFractionDigits(positive.decimalPos >= 0 ? digitTotal - positive.decimalPos : 0);
  setMinimumFractionDigits(positive.decimalPos >= 0
                               ? positive.digitLeftCount + positive.zeroDigitCount - positive.decimalPos
                               : 0);
  setGroupingUsed(positive.groupingCount > 0);
  // An 8-bit count, held at its limit as the digit counts are.
  groupingSize = jbyte(std::clamp(positive.groupingCount, 0, 127));
  decimalSeparatorAlwaysShown = positive.decimalPos == 0 || positive.decimalPos == digitTotal;

  bool hasNegative = reader.pos < pattern->count;
  if (hasNegative) {
    Subpattern negative = reader.read(true);
    if (negative.inQuote) throwPatternError("Malformed pattern ", pattern);
    negativePrefix = negative.prefix->toString();
    negativeSuffix = negative.suffix->toString();
  }
  if (!hasNegative || (negativePrefix->equals(positivePrefix) && negativeSuffix->equals(positiveSuffix))) {
    negativeSuffix = positiveSuffix;
    negativePrefix = jnew<java_lang_StringBuffer>()->append("-")->append(positivePrefix)->toString();
  }
}

// ---------------------------------------------------------------------------
// Formatting
// ---------------------------------------------------------------------------

java_lang_StringBuffer* java_text_DecimalFormat::format(jlong number, java_lang_StringBuffer* result,
                                                        java_text_FieldPosition* pos) {
  pos->beginIndex = pos->endIndex = 0;
  bool isNegative = number < 0;
  jlong scaled = number;
  if (multiplier != 1 && __builtin_mul_overflow(number, jlong(multiplier), &scaled)) {
    return format(jdouble(number), result, pos);
  }
  // The digit list takes the magnitude from the signed value, so the
  // smallest long is never negated.
  digitList->set(scaled, 0);
  return subformat(result, pos, isNegative, true);
}

java_lang_StringBuffer* java_text_DecimalFormat::format(jdouble number, java_lang_StringBuffer* result,
                                                        java_text_FieldPosition* pos) {
  pos->beginIndex = pos->endIndex = 0;
  if (std::isnan(number)) {
    if (pos->field == INTEGER_FIELD) pos->beginIndex = result->length();
    result->append(Symbols::notANumber);
    if (pos->field == INTEGER_FIELD) pos->endIndex = result->length();
    return result;
  }
  bool isNegative = number < 0.0 || (number == 0.0 && std::signbit(number));
  if (isNegative) number = -number;
  number *= multiplier;
  if (std::isinf(number)) {
    result->append(isNegative ? negativePrefix : positivePrefix);
    if (pos->field == INTEGER_FIELD) pos->beginIndex = result->length();
    result->append(Symbols::infinity);
    if (pos->field == INTEGER_FIELD) pos->endIndex = result->length();
    return result->append(isNegative ? negativeSuffix : positiveSuffix);
  }
  digitList->set(number, maximumFractionDigits, true);
  return subformat(result, pos, isNegative, false);
}

java_lang_StringBuffer* java_text_DecimalFormat::subformat(java_lang_StringBuffer* result,
                                                           java_text_FieldPosition* pos, bool isNegative,
                                                           bool isInteger) {
  if (digitList->isZero()) {
    digitList->decimalAt = 0;
    isNegative = false;
  }
  result->append(isNegative ? negativePrefix : positivePrefix);

  jint digitIndex = 0;
  jint integerStart = result->length();
  appendIntegerPart(result, pos, digitIndex);

  bool fractionPresent = minimumFractionDigits > 0 || (!isInteger && digitIndex < digitList->count);
  if (!fractionPresent && result->length() == integerStart) result->append(Symbols::zeroDigit);
  if (decimalSeparatorAlwaysShown || fractionPresent) result->append(Symbols::decimalSeparator);

  appendFraction(result, pos, isInteger, digitIndex);
  return result->append(isNegative ? negativeSuffix : positiveSuffix);
}

void java_text_DecimalFormat::appendIntegerPart(java_lang_StringBuffer* result, java_text_FieldPosition* pos,
                                                jint& digitIndex) {
  if (pos->field == INTEGER_FIELD) pos->beginIndex = result->length();
  jint decimalAt = digitList->decimalAt;
  jint count = minimumIntegerDigits > decimalAt ? jint(minimumIntegerDigits) : decimalAt;
  if (count > maximumIntegerDigits) {
    // Too many digits: the lowest ones are kept.
    count = maximumIntegerDigits;
    digitIndex = decimalAt - count;
  }
  for (jint i = count - 1; i >= 0; i--) {
    if (i < decimalAt && digitIndex < digitList->count) {
      result->append(jchar(digitList->digits->data[digitIndex++]));
    } else {
      result->append(Symbols::zeroDigit);
    }
    if (groupingUsed && groupingSize > 0 && i > 0 && i % groupingSize == 0) {
      result->append(Symbols::groupingSeparator);
    }
  }
  if (pos->field == INTEGER_FIELD) pos->endIndex = result->length();
}

void java_text_DecimalFormat::appendFraction(java_lang_StringBuffer* result, java_text_FieldPosition* pos,
                                             bool isInteger, jint& digitIndex) {
  if (pos->field == FRACTION_FIELD) pos->beginIndex = result->length();
  for (jint i = 0; i < maximumFractionDigits; i++) {
    bool digitsLeft = !isInteger && digitIndex < digitList->count;
    if (i >= minimumFractionDigits && !digitsLeft) break;
    if (-1 - i > digitList->decimalAt - 1) {
      // Before the first significant digit.
      result->append(Symbols::zeroDigit);
    } else if (digitsLeft) {
      result->append(jchar(digitList->digits->data[digitIndex++]));
    } else {
      result->append(Symbols::zeroDigit);
    }
  }
  if (pos->field == FRACTION_FIELD) pos->endIndex = result->length();
}

// ---------------------------------------------------------------------------
// Parsing
// ---------------------------------------------------------------------------

namespace {

bool matchesAt(java_lang_String* text, jint position, java_lang_String* affix) {
  return text->regionMatches(position, affix, 0, affix->count);
}

}  // namespace

java_lang_Number* java_text_DecimalFormat::parse(java_lang_String* text, java_text_ParsePosition* pos) {
  jint position = pos->index;
  if (position < text->count && text->chars[position] == Symbols::notANumber) {
    pos->index = position + 1;
    return jnew<java_lang_Double>(java_lang_Double::NaN);
  }

  bool gotPositive = matchesAt(text, position, positivePrefix);
  bool gotNegative = matchesAt(text, position, negativePrefix);
  if (gotPositive && gotNegative) {
    if (positivePrefix->count > negativePrefix->count) gotNegative = false;
    else if (positivePrefix->count < negativePrefix->count) gotPositive = false;
  }
  if (gotPositive) {
    position += positivePrefix->count;
  } else if (gotNegative) {
    position += negativePrefix->count;
  } else {
    return nullptr;
  }

  bool isInfinite = position < text->count && text->chars[position] == Symbols::infinity;
  if (isInfinite) {
    position++;
  } else if (!parseDigits(text, position)) {
    return nullptr;
  }

  if (gotPositive) gotPositive = matchesAt(text, position, positiveSuffix);
  if (gotNegative) gotNegative = matchesAt(text, position, negativeSuffix);
  if (gotPositive && gotNegative) {
    if (positiveSuffix->count > negativeSuffix->count) gotNegative = false;
    else if (positiveSuffix->count < negativeSuffix->count) gotPositive = false;
  }
  if (gotPositive == gotNegative) return nullptr;
  pos->index = position + (gotPositive ? positiveSuffix->count : negativeSuffix->count);

  if (isInfinite) {
    return jnew<java_lang_Double>(gotPositive ? java_lang_Double::POSITIVE_INFINITY
                                              : java_lang_Double::NEGATIVE_INFINITY);
  }
  return toNumber(gotPositive);
}

// Collects the digits at position into the digit list; false when there is
// not a single digit.
bool java_text_DecimalFormat::parseDigits(java_lang_String* text, jint& position) {
  digitList->decimalAt = digitList->count = 0;
  bool sawDecimal = false;
  bool sawDigit = false;
  jint digitCount = 0;
  jint backup = -1;
  for (; position < text->count; position++) {
    jchar c = text->chars[position];
    if (c >= '0' && c <= '9') {
      sawDigit = true;
      backup = -1;
      if (c == '0' && digitList->count == 0) {
        // A leading zero only moves the decimal point of a fraction.
        if (sawDecimal) digitList->decimalAt--;
      } else {
        digitCount++;
        digitList->append(c);
      }
    } else if (c == Symbols::decimalSeparator) {
      if (parseIntegerOnly || sawDecimal) break;
      digitList->decimalAt = digitCount;
      sawDecimal = true;
    } else if (c == Symbols::groupingSeparator && groupingUsed) {
      if (sawDecimal) break;
      // Only a grouping separator followed by a digit belongs to the number.
      backup = position;
    } else if (c == Symbols::exponential) {
      jint p = position + 1;
      bool negativeExponent = matchesAt(text, p, negativePrefix) && negativePrefix->count > 0;
      if (negativeExponent) p += negativePrefix->count;
      jint start = p;
      jlong exponent = 0;
      for (; p < text->count && text->chars[p] >= '0' && text->chars[p] <= '9'; p++) {
        if (exponent < 100000) exponent = exponent * 10 + (text->chars[p] - '0');
      }
      if (p > start) {
        if (!sawDecimal) digitList->decimalAt = digitCount;
        sawDecimal = true;
        digitList->decimalAt += jint(negativeExponent ? -exponent : exponent);
        position = p;
      }
      break;
    } else {
      break;
    }
  }
  if (backup != -1) position = backup;
  if (!sawDecimal) digitList->decimalAt = digitCount;
  return sawDigit;
}

java_lang_Number* java_text_DecimalFormat::toNumber(bool isPositive) {
  if (digitList->fitsIntoLong(isPositive)) {
    jlong value = digitList->getLong();
    bool isLongMinimum = value == java_lang_Long::MIN_VALUE;
    if (multiplier == 1 || value % multiplier == 0) {
      if (multiplier != 1) value /= multiplier;
      // The smallest long comes out of the digit list already negative.
      if (!isPositive && !isLongMinimum) value = -value;
      return jnew<java_lang_Long>(value);
    }
    jdouble quotient = jdouble(value) / multiplier;
    return jnew<java_lang_Double>(isPositive || isLongMinimum ? quotient : -quotient);
  }
  jdouble value = digitList->getDouble();
  if (multiplier != 1) {
    value /= multiplier;
    // Dividing by the multiplier may leave a whole number that fits.
    if (std::fabs(value) < 9.2e18 && value == std::floor(value)) {
      jlong whole = jlong(value);
      return jnew<java_lang_Long>(isPositive ? whole : -whole);
    }
  }
  return jnew<java_lang_Double>(isPositive ? value : -value);
}

// ---------------------------------------------------------------------------
// Shared operations
// ---------------------------------------------------------------------------

jboolean java_text_DecimalFormat::equals(java_lang_Object* other) {
  if (this == other) return true;
  if (other == nullptr || other->getClass() != getClass()) return false;
  auto* that = static_cast<java_text_DecimalFormat*>(other);
  return groupingUsed == that->groupingUsed && maximumIntegerDigits == that->maximumIntegerDigits &&
         minimumIntegerDigits == that->minimumIntegerDigits &&
         maximumFractionDigits == that->maximumFractionDigits &&
         minimumFractionDigits == that->minimumFractionDigits && parseIntegerOnly == that->parseIntegerOnly &&
         positivePrefix->equals(that->positivePrefix) && positiveSuffix->equals(that->positiveSuffix) &&
         negativePrefix->equals(that->negativePrefix) && negativeSuffix->equals(that->negativeSuffix) &&
         multiplier == that->multiplier && groupingSize == that->groupingSize &&
         decimalSeparatorAlwaysShown == that->decimalSeparatorAlwaysShown &&
         useExponentialNotation == that->useExponentialNotation &&
         (!useExponentialNotation || minExponentDigits == that->minExponentDigits) &&
         symbols->equals(that->symbols);
}

jint java_text_DecimalFormat::hashCode() {
  return jint(uint32_t(maximumIntegerDigits) * 1369u + uint32_t(maximumFractionDigits) * 37u +
              uint32_t(positivePrefix->hashCode()));
}

java_lang_Object* java_text_DecimalFormat::clone() {
  auto* copy = static_cast<java_text_DecimalFormat*>(java_lang_Object::clone());
  copy->symbols = static_cast<java_text_DecimalFormatSymbols*>(symbols->clone());
  return copy;
}
