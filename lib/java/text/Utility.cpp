#include "lib/java/text/Utility.h"

J_DEFINE_CLASS(java_text_Utility, java_lang_Object, nullptr)

namespace {

bool isObjectArray(java_lang_Object* o) {
  return o != nullptr && o->getClass()->isArray() && !o->getClass()->items[0]->isPrimitive();
}

bool isIntArray(java_lang_Object* o) {
  return o != nullptr && o->getClass() == jArrayRecordOf<jint>();
}

}  // namespace

jboolean java_text_Utility::objectEquals(java_lang_Object* a, java_lang_Object* b) {
  if (a == nullptr || b == nullptr) return a == b;
  if (isObjectArray(a)) {
    if (!isObjectArray(b)) return false;
    auto* x = static_cast<jObjectArray*>(a);
    auto* y = static_cast<jObjectArray*>(b);
    return x->length == y->length && arrayRegionMatches(x, 0, y, 0, x->length);
  }
  if (isIntArray(a)) {
    if (!isIntArray(b)) return false;
    auto* x = static_cast<jintArray*>(a);
    auto* y = static_cast<jintArray*>(b);
    return x->length == y->length && arrayRegionMatches(x, 0, y, 0, x->length);
  }
  return a->equals(b);
}

jboolean java_text_Utility::arrayRegionMatches(jObjectArray* a, jint aStart, jObjectArray* b,
                                               jint bStart, jint length) {
  for (jint i = 0; i < length; i++) {
    if (!objectEquals(a->data[aStart + i], b->data[bStart + i])) return false;
  }
  return true;
}

jboolean java_text_Utility::arrayRegionMatches(jintArray* a, jint aStart, jintArray* b, jint bStart,
                                               jint length) {
  for (jint i = 0; i < length; i++) {
    if (a->data[aStart + i] != b->data[bStart + i]) return false;
  }
  return true;
}
