#include "lib/java/lang/Double.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

J_DEFINE_CLASS(java_lang_Double, java_lang_Number, java_lang_Double::clinit)

java_lang_Class* java_lang_Double::TYPE;

void java_lang_Double::clinit() { TYPE = java_lang_Class::getPrimitiveClass("double"_j); }

jboolean java_lang_Double::equals(java_lang_Object* other) {
  return jInstanceOf(other, &classRecord) &&
         std::bit_cast<uint64_t>(static_cast<java_lang_Double*>(other)->value) == std::bit_cast<uint64_t>(value);
}

jint java_lang_Double::hashCode() {
  uint64_t bits = std::bit_cast<uint64_t>(value);
  return jint(uint32_t(bits >> 32) ^ uint32_t(bits));
}

java_lang_String* java_lang_Double::toString(jdouble d) {
  char text[32];
  int n = snprintf(text, sizeof text, "%.16g", d);
  return jStringFromAnsi(text, n);
}

java_lang_Double* java_lang_Double::valueOf(java_lang_String* s) { return jnew<java_lang_Double>(parseDouble(s)); }

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The white space that "%lg" skips.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const char* skipDigits(const char* p) {
  while (isDigit(*p)) p++;
  return p;
}

// The end of the longest decimal number at p, or p when there is none.
// Only the plain decimal form counts: hexadecimal numbers, "inf" and "nan",
// which strtod would also take, are not numbers here.
const char* endOfNumber(const char* p) {
  const char* q = p;
  if (*q == '+' || *q == '-') q++;
  const char* intEnd = skipDigits(q);
  bool haveDigits = intEnd != q;
  q = intEnd;
  if (*q == '.') {
    const char* fracEnd = skipDigits(q + 1);
    haveDigits = haveDigits || fracEnd != q + 1;
    q = fracEnd;
  }
  if (!haveDigits) return p;
  if (*q == 'e' || *q == 'E') {
    const char* e = q + 1;
    if (*e == '+' || *e == '-') e++;
    if (isDigit(*e)) q = skipDigits(e);
  }
  return q;
}

}  // namespace

jdouble java_lang_Double::parseDouble(java_lang_String* s) {
  if (s == nullptr) jThrow(jnew<java_lang_NullPointerException>());
  char* text = s->toAnsi();
  char* start = text;
  while (isBlank(*start)) start++;
  char* end = const_cast<char*>(endOfNumber(start));
  if (end == start) jThrow(jnew<java_lang_NumberFormatException>(s));
  // Cut the number off so that strtod sees nothing it could read further.
  *end = 0;
  return strtod(start, nullptr);
}
