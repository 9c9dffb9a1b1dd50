#include "lib/java/lang/Math.h"

#include <cmath>

#include "lib/java/lang/Number.h"
#include "lib/java/lang/System.h"
#include "lib/java/util/Random.h"

J_DEFINE_CLASS(java_lang_Math, java_lang_Object, nullptr)

java_util_Random* java_lang_Math::randomNumberGenerator;

jint java_lang_Math::round(jfloat x) { return jDoubleToInt(std::floor(jdouble(x) + 0.5)); }

jfloat java_lang_Math::max(jfloat a, jfloat b) {
  if (std::isnan(a)) return a;
  if (a == 0.0f && b == 0.0f && std::signbit(a)) return b;
  return a >= b ? a : b;
}

jdouble java_lang_Math::random() {
  if (randomNumberGenerator == nullptr) {
    randomNumberGenerator = jnew<java_util_Random>(java_lang_System::currentTimeMillis());
  }
  return randomNumberGenerator->nextDouble();
}
