#include "lib/java/awt/Dimension.h"

J_DEFINE_CLASS(java_awt_Dimension, java_lang_Object, nullptr)

jboolean java_awt_Dimension::equals(java_lang_Object* other) {
  if (!jInstanceOf(other, &classRecord)) return false;
  auto* d = static_cast<java_awt_Dimension*>(other);
  return d->width == width && d->height == height;
}
