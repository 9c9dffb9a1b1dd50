#include "lib/java/text/DateFormat.h"

J_DEFINE_CLASS(java_text_DateFormat, java_text_Format, nullptr)

java_lang_String* java_text_DateFormat::format(java_util_Date* date) {
  return format(date, jnew<java_lang_StringBuffer>(), jnew<java_text_FieldPosition>(0))->toString();
}

jboolean java_text_DateFormat::equals(java_lang_Object* other) {
  if (this == other) return true;
  if (other == nullptr || other->getClass() != getClass()) return false;
  auto* that = static_cast<java_text_DateFormat*>(other);
  return calendar->lenient == that->calendar->lenient && calendar->zone->equals(that->calendar->zone) &&
         numberFormat->equals(that->numberFormat);
}

java_lang_Object* java_text_DateFormat::clone() {
  auto* copy = static_cast<java_text_DateFormat*>(java_lang_Object::clone());
  copy->calendar = static_cast<java_util_Calendar*>(calendar->clone());
  copy->numberFormat = static_cast<java_text_NumberFormat*>(numberFormat->clone());
  return copy;
}
