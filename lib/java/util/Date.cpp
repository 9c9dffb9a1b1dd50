#include "lib/java/util/Date.h"

#include "lib/java/lang/System.h"
#include "lib/java/text/SimpleDateFormat.h"
#include "lib/java/util/Locale.h"

J_DEFINE_CLASS(java_util_Date, java_lang_Object, nullptr)

java_text_SimpleDateFormat* java_util_Date::formatter;

java_util_Date::java_util_Date() : time(java_lang_System::currentTimeMillis()) {}

jboolean java_util_Date::equals(java_lang_Object* other) {
  return other != nullptr && other->getClass() == &classRecord &&
         static_cast<java_util_Date*>(other)->time == time;
}

java_lang_String* java_util_Date::toString() {
  if (formatter == nullptr) {
    formatter = jnew<java_text_SimpleDateFormat>("EEE MMM dd HH:mm:ss zzz yyyy"_j, java_util_Locale::US);
  }
  formatter->calendar->zone = java_util_TimeZone::getDefault();
  return formatter->format(this);
}
