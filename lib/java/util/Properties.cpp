#include "lib/java/util/Properties.h"

J_DEFINE_CLASS(java_util_Properties, java_util_Hashtable, java_util_Properties::clinit)

jcharArray* java_util_Properties::hexDigit;

void java_util_Properties::clinit() {
  hexDigit = jArrayOf<jchar>('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F');
}

java_lang_String* java_util_Properties::getProperty(java_lang_String* key) {
  for (java_util_Properties* p = this; p != nullptr; p = p->defaults) {
    if (java_lang_Object* value = p->get(key)) return static_cast<java_lang_String*>(value);
  }
  return nullptr;
}
