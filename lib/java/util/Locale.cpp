#include "lib/java/util/Locale.h"

#include "lib/java/lang/System.h"
#include "runtime/CharAttributes.h"

J_DEFINE_CLASS(java_util_Locale, java_lang_Object, java_util_Locale::clinit)

java_util_Locale* java_util_Locale::ENGLISH;
java_util_Locale* java_util_Locale::US;
java_util_Locale* java_util_Locale::defaultLocale;

// The system sets none of the properties read here, so the defaults hold.
java_lang_String* java_util_Locale::systemProperty(java_lang_String* key) {
  jInitClass(&java_lang_System::classRecord);
  return java_lang_System::getProperty(key);
}

void java_util_Locale::clinit() {
  ENGLISH = jnew<java_util_Locale>("en"_j, ""_j, ""_j);
  US = jnew<java_util_Locale>("en"_j, "US"_j, ""_j);

  java_lang_String* language = systemProperty("user.language"_j);
  if (language == nullptr) language = "EN"_j;
  java_lang_String* region = systemProperty("user.region"_j);
  java_lang_String* country = ""_j;
  java_lang_String* variant = ""_j;
  if (region != nullptr) {
    jint separator = region->indexOf('_');
    if (separator >= 0) {
      country = region->substring(0, separator);
      variant = region->substring(separator + 1);
    } else {
      country = region;
    }
  }
  defaultLocale = jnew<java_util_Locale>(language, country, variant);
}

java_util_Locale::java_util_Locale(java_lang_String* language, java_lang_String* country,
                                   java_lang_String* variant)
    : language(language), country(upperCase(country)), variant(upperCase(variant)) {}

// One unit at a time by its own case form: U+00DF stays, and there are no
// locale-specific cases.
java_lang_String* java_util_Locale::upperCase(java_lang_String* s) {
  jcharArray* units = jNewArray<jchar>(s->count);
  for (jint i = 0; i < s->count; i++) units->data[i] = jCharUpperCase(s->chars[i]);
  return jnew<java_lang_String>(units, 0, s->count);
}

java_lang_String* java_util_Locale::toString() {
  auto* sb = jnew<java_lang_StringBuffer>();
  sb->append(language);
  if (country->count > 0) {
    sb->append(jchar('_'))->append(country);
    if (variant->count > 0) sb->append(jchar('_'))->append(variant);
  }
  return sb->toString();
}

jint java_util_Locale::hashCode() {
  if (hashCodeCache == -1) hashCodeCache = language->hashCode() ^ country->hashCode() ^ variant->hashCode();
  return hashCodeCache;
}

jboolean java_util_Locale::equals(java_lang_Object* other) {
  if (this == other) return true;
  if (!jInstanceOf(other, &classRecord)) return false;
  auto* that = static_cast<java_util_Locale*>(other);
  return hashCode() == that->hashCode() && language->equals(that->language) && country->equals(that->country) &&
         variant->equals(that->variant);
}
