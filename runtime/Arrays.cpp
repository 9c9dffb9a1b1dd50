// The array records of the runtime's own element types, and the helpers that
// build arrays.
#include <cstring>

#include "runtime/J.h"

J_DEFINE_ARRAY(A5, jArray<jArray<jfloatArray*>*>*, jArrayRecordOf<jArray<jfloatArray*>*>())
J_DEFINE_ARRAY(A8, jshortArray*, jArrayRecordOf<jshort>())
J_DEFINE_ARRAY(A11, jintArray*, jArrayRecordOf<jint>())
J_DEFINE_ARRAY(A15, jArray<jfloatArray*>*, jArrayRecordOf<jfloatArray*>())
J_DEFINE_ARRAY(A16, jbyteArray*, jArrayRecordOf<jbyte>())
J_DEFINE_ARRAY(A18, jcharArray*, jArrayRecordOf<jchar>())
J_DEFINE_ARRAY(A19, jfloatArray*, jArrayRecordOf<jfloat>())
J_DEFINE_ARRAY(A20, jArray<jintArray*>*, jArrayRecordOf<jintArray*>())
J_DEFINE_ARRAY(A26, jStringArray*, jArrayRecordOf<java_lang_String*>())
J_DEFINE_ARRAY(A27, java_lang_Object*, &java_lang_Object::classRecord)
J_DEFINE_ARRAY(A31, java_lang_String*, &java_lang_String::classRecord)
J_DEFINE_ARRAY(A38, jbyte, &jByteClass)
J_DEFINE_ARRAY(A40, jfloat, &jFloatClass)
J_DEFINE_ARRAY(A41, jchar, &jCharClass)
J_DEFINE_ARRAY(A43, jdouble, &jDoubleClass)
J_DEFINE_ARRAY(A44, jint, &jIntClass)
J_DEFINE_ARRAY(A45, jlong, &jLongClass)
J_DEFINE_ARRAY(A47, jshort, &jShortClass)
J_DEFINE_ARRAY(A49, jboolean, &jBooleanClass)

jbyteArray* jAllocByteArray(jint n) { return jNewArray<jbyte>(n); }

jcharArray* jAllocCharArray(jint n) { return jNewArray<jchar>(n); }

jArray<jfloatArray*>* jFillFloatArrays(jArray<jfloatArray*>* outer, jint n) {
  for (jint i = outer->length - 1; i >= 0; i--) outer->data[i] = jNewArray<jfloat>(n);
  return outer;
}

jArray<jArray<jfloatArray*>*>* jFillFloatArrayArrays(jArray<jArray<jfloatArray*>*>* outer, jint n) {
  for (jint i = outer->length - 1; i >= 0; i--) outer->data[i] = jNewArray<jfloatArray*>(n);
  return outer;
}

jArray<jArray<jArray<jfloatArray*>*>*>* jFillFloatArrayArrayArrays(
    jArray<jArray<jArray<jfloatArray*>*>*>* outer, jint n, jint m) {
  for (jint i = outer->length - 1; i >= 0; i--) {
    outer->data[i] = jFillFloatArrayArrays(jNewArray<jArray<jfloatArray*>*>(n), m);
  }
  return outer;
}

jArray<jintArray*>* jFillIntArrays(jArray<jintArray*>* outer, jint n) {
  for (jint i = outer->length - 1; i >= 0; i--) outer->data[i] = jNewArray<jint>(n);
  return outer;
}

jArray<jStringArray*>* jFillStringArrays(jArray<jStringArray*>* outer, jint n) {
  for (jint i = outer->length - 1; i >= 0; i--) outer->data[i] = jNewArray<java_lang_String*>(n);
  return outer;
}

// Element size from the source's record; overlapping ranges are safe.
void jArrayCopy(java_lang_Object* src, jint srcPos, java_lang_Object* dst, jint dstPos, jint length) {
  size_t size = size_t(-src->getClass()->instanceSize);
  char* from = static_cast<jArrayBase*>(src)->elementBytes();
  char* to = static_cast<jArrayBase*>(dst)->elementBytes();
  if (length > 0) memmove(to + size_t(dstPos) * size, from + size_t(srcPos) * size, size_t(length) * size);
}
