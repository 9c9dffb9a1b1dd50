#include "lib/java/text/NumberFormat.h"

#include <algorithm>

#include "lib/java/text/DecimalFormat.h"

J_DEFINE_CLASS(java_text_NumberFormat, java_text_Format, java_text_NumberFormat::clinit)

jStringArray* java_text_NumberFormat::defaultPatterns;

void java_text_NumberFormat::clinit() {
  defaultPatterns = jArrayOf<java_lang_String*>("#,##0.###;-#,##0.###"_j, "$#,##0.00;($#,##0.00)"_j,
                                               "#,##0%"_j);
}

java_text_NumberFormat* java_text_NumberFormat::getInstance(jint choice) {
  return jnew<java_text_DecimalFormat>(defaultPatterns->data[choice], jnew<java_text_DecimalFormatSymbols>());
}

java_lang_String* java_text_NumberFormat::format(jlong number) {
  return format(number, jnew<java_lang_StringBuffer>(), jnew<java_text_FieldPosition>(0))->toString();
}

java_lang_String* java_text_NumberFormat::format(jdouble number) {
  return format(number, jnew<java_lang_StringBuffer>(), jnew<java_text_FieldPosition>(0))->toString();
}

namespace {

jbyte clampCount(jint n) { return jbyte(std::clamp(n, 0, 127)); }

}  // namespace

void java_text_NumberFormat::setMaximumIntegerDigits(jint n) {
  maximumIntegerDigits = clampCount(n);
  if (minimumIntegerDigits > maximumIntegerDigits) minimumIntegerDigits = maximumIntegerDigits;
}

void java_text_NumberFormat::setMinimumIntegerDigits(jint n) {
  minimumIntegerDigits = clampCount(n);
  if (minimumIntegerDigits > maximumIntegerDigits) maximumIntegerDigits = minimumIntegerDigits;
}

void java_text_NumberFormat::setMaximumFractionDigits(jint n) {
  maximumFractionDigits = clampCount(n);
  if (minimumFractionDigits > maximumFractionDigits) minimumFractionDigits = maximumFractionDigits;
}

void java_text_NumberFormat::setMinimumFractionDigits(jint n) {
  minimumFractionDigits = clampCount(n);
  if (minimumFractionDigits > maximumFractionDigits) maximumFractionDigits = minimumFractionDigits;
}
