#include "lib/java/lang/Boolean.h"

J_DEFINE_CLASS(java_lang_Boolean, java_lang_Object, java_lang_Boolean::clinit)

java_lang_Class* java_lang_Boolean::TYPE;
java_lang_Boolean* java_lang_Boolean::TRUE;
java_lang_Boolean* java_lang_Boolean::FALSE;

void java_lang_Boolean::clinit() {
  TYPE = java_lang_Class::getPrimitiveClass("boolean"_j);
  TRUE = jnew<java_lang_Boolean>(true);
  FALSE = jnew<java_lang_Boolean>(false);
}

jboolean java_lang_Boolean::equals(java_lang_Object* other) {
  return jInstanceOf(other, &classRecord) && static_cast<java_lang_Boolean*>(other)->value == value;
}
