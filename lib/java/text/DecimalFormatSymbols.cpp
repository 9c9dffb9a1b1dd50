#include "lib/java/text/DecimalFormatSymbols.h"

J_DEFINE_CLASS(java_text_DecimalFormatSymbols, java_lang_Object, nullptr)

jboolean java_text_DecimalFormatSymbols::equals(java_lang_Object* other) {
  return other != nullptr && other->getClass() == getClass();
}
