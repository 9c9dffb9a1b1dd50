#include "lib/java/text/DateFormatSymbols.h"

J_DEFINE_CLASS(java_text_DateFormatSymbols, java_lang_Object, java_text_DateFormatSymbols::clinit)

jStringArray* java_text_DateFormatSymbols::eras;
jStringArray* java_text_DateFormatSymbols::months;
jStringArray* java_text_DateFormatSymbols::shortMonths;
jStringArray* java_text_DateFormatSymbols::weekdays;
jStringArray* java_text_DateFormatSymbols::shortWeekdays;
jStringArray* java_text_DateFormatSymbols::ampms;
jArray<jStringArray*>* java_text_DateFormatSymbols::zoneStrings;
java_lang_String* java_text_DateFormatSymbols::patternChars;

void java_text_DateFormatSymbols::clinit() {
  using S = java_lang_String*;
  eras = jArrayOf<S>("BC"_j, "AD"_j);
  months = jArrayOf<S>("January"_j, "February"_j, "March"_j, "April"_j, "May"_j, "June"_j, "July"_j,
                       "August"_j, "September"_j, "October"_j, "November"_j, "December"_j, ""_j);
  shortMonths = jArrayOf<S>("Jan"_j, "Feb"_j, "Mar"_j, "Apr"_j, "May"_j, "Jun"_j, "Jul"_j, "Aug"_j, "Sep"_j,
                            "Oct"_j, "Nov"_j, "Dec"_j, ""_j);
  weekdays = jArrayOf<S>(""_j, "Sunday"_j, "Monday"_j, "Tuesday"_j, "Wednesday"_j, "Thursday"_j, "Friday"_j,
                         "Saturday"_j);
  shortWeekdays = jArrayOf<S>(""_j, "Sun"_j, "Mon"_j, "Tue"_j, "Wed"_j, "Thu"_j, "Fri"_j, "Sat"_j);
  ampms = jArrayOf<S>("AM"_j, "PM"_j);
  zoneStrings = jArrayOf<jStringArray*>(jArrayOf<S>("Africa/Casablanca"_j, "GMT"_j, "GMT"_j, "GMT"_j, "GMT"_j));
  patternChars = "GyMdkHmsSEDFwWahKz"_j;
}

jboolean java_text_DateFormatSymbols::equals(java_lang_Object* other) {
  return jInstanceOf(other, &classRecord);
}

jint java_text_DateFormatSymbols::hashCode() {
  jStringArray* row = zoneStrings->data[0];
  jint hash = 0;
  for (jint i = 0; i < 5; i++) hash ^= row->data[i]->hashCode();
  return hash;
}

jint java_text_DateFormatSymbols::getZoneIndex(java_lang_String* id) {
  for (jint i = 0; i < zoneStrings->length; i++) {
    if (zoneStrings->data[i]->data[0]->equalsIgnoreCase(id)) return i;
  }
  return -1;
}
