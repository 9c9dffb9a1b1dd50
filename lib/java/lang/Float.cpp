#include "lib/java/lang/Float.h"

#include "lib/java/lang/Double.h"

J_DEFINE_CLASS(java_lang_Float, java_lang_Number, java_lang_Float::clinit)

java_lang_Class* java_lang_Float::TYPE;

void java_lang_Float::clinit() { TYPE = java_lang_Class::getPrimitiveClass("float"_j); }

jboolean java_lang_Float::equals(java_lang_Object* other) {
  return jInstanceOf(other, &classRecord) &&
         std::bit_cast<uint32_t>(static_cast<java_lang_Float*>(other)->value) == std::bit_cast<uint32_t>(value);
}

java_lang_String* java_lang_Float::toString() { return java_lang_Double::toString(jdouble(value)); }

java_lang_Float* java_lang_Float::valueOf(java_lang_String* s) {
  return jnew<java_lang_Float>(jfloat(java_lang_Double::parseDouble(s)));
}
