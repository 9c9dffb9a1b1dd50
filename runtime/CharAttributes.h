// Character attributes of UTF-16 units: the Unicode general category, digit
// value and simple case mappings, packed into one 32-bit attribute per unit.
//
// Attribute bits, from the lowest:
//   0-4    character type (numbered as the classic Character.getType)
//   5-8    reserved
//   9-13   digit offset: (c + offset) & 31 is the digit value
//   14-15  numeric kind: 0 none, 1 decimal digit, 2 other numeric value,
//          3 letter that counts as a digit above 9 (value is the above + 10)
//   16-18  identifier class
//   19     has a title-case form other than its upper-case form
//   20     has an upper-case form: c minus the case offset
//   21     has a lower-case form: c plus the case offset
//   22-31  case offset, signed
#pragma once
#include <cstdint>

int32_t jCharAttribute(char16_t c);

inline int32_t jCharType(char16_t c) { return jCharAttribute(c) & 31; }
inline int32_t jCharDigitOffset(char16_t c) { return (jCharAttribute(c) >> 9) & 31; }
inline int32_t jCharNumericKind(char16_t c) { return (jCharAttribute(c) >> 14) & 3; }
inline int32_t jCharIdentifierClass(char16_t c) { return (jCharAttribute(c) >> 16) & 7; }
inline bool jCharHasTitleCase(char16_t c) { return (jCharAttribute(c) >> 19) & 1; }
inline bool jCharHasUpperCase(char16_t c) { return (jCharAttribute(c) >> 20) & 1; }
inline bool jCharHasLowerCase(char16_t c) { return (jCharAttribute(c) >> 21) & 1; }
inline int32_t jCharCaseOffset(char16_t c) { return jCharAttribute(c) >> 22; }
inline char16_t jCharLowerCase(char16_t c) {
    return jCharHasLowerCase(c) ? char16_t(c + jCharCaseOffset(c)) : c;
}
inline char16_t jCharUpperCase(char16_t c) {
    return jCharHasUpperCase(c) ? char16_t(c - jCharCaseOffset(c)) : c;
}
