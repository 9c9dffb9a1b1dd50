// Arrays: one instance type per element type. Layout: table pointer, signed
// 32-bit length, then the elements inline from byte 16. Arrays compare by
// identity and hash by address; their getClass answers the array record.
//
// Indexes are not checked: every index the system uses is valid. Code that
// indexes with values read from outside data checks them itself.
#pragma once
#include <cstring>
#include <type_traits>

#include "runtime/Class.h"

// The record of the array type T[]; one explicit specialisation per array
// record (J_DECLARE_ARRAY / J_DEFINE_ARRAY).
template <class T>
java_lang_Class* jArrayRecordOf();

// Table pointer and length; the elements start 8-aligned behind them.
constexpr size_t jArrayHeaderBytes = 16;

// What every array shares, whatever its element type.
class jArrayBase : public java_lang_Object {
public:
  jint length;
  char* elementBytes() { return reinterpret_cast<char*>(this) + jArrayHeaderBytes; }

protected:
  explicit jArrayBase(jint n) : length(n) {}
};

template <class T>
class jArray final : public jArrayBase {
public:
  using Element = T;
  static constexpr bool pointerFree = std::is_arithmetic_v<T>;

  java_lang_Class* getClass() override { return jArrayRecordOf<T>(); }

  alignas(8) T data[];

  T& operator[](jint i) { return data[i]; }
  T* begin() { return data; }
  T* end() { return data + length; }

  static size_t bytesFor(jint n) { return jArrayHeaderBytes + size_t(n) * sizeof(T); }

private:
  explicit jArray(jint n) : jArrayBase(n) {}

  template <class U>
  friend jArray<U>* jNewArray(jint n);
};

// A new array of n zeroed elements (0, 0.0, false or null).
template <class T>
jArray<T>* jNewArray(jint n) {
  size_t bytes = jArray<T>::bytesFor(n < 0 ? 0 : n);
  void* mem = jArray<T>::pointerFree ? jAllocAtomic(bytes) : jAllocObject(bytes);
  return ::new (mem) jArray<T>(n);
}

// Array literals: the given values as elements 0, 1, ... (low bits for char
// and byte arrays).
template <class T, class... V>
jArray<T>* jArrayOf(V... values) {
  jArray<T>* a = jNewArray<T>(jint(sizeof...(values)));
  jint i = 0;
  ((a->data[i++] = T(values)), ...);
  return a;
}

// Declares the array record of T[] (in the header that declares T).
#define J_DECLARE_ARRAY(T) \
  template <>              \
  java_lang_Class* jArrayRecordOf<T>()

// Defines the array record of T[] with its fixed code; component is the
// element type's record.
#define J_DEFINE_ARRAY(code, T, component)                                              \
  static java_lang_Class* const J_CONCAT(jArrayItems_, code)[1] = {component};           \
  static constinit java_lang_Class J_CONCAT(jArrayRecord_, code)(                        \
      #code, #code, -jint(sizeof(T)), nullptr, &java_lang_Object::classRecord, 1,        \
      J_CONCAT(jArrayItems_, code));                                                      \
  J_REGISTER_RECORD(J_CONCAT(jArrayRecord_, code));                                       \
  template <>                                                                             \
  java_lang_Class* jArrayRecordOf<T>() {                                                  \
    return &J_CONCAT(jArrayRecord_, code);                                                \
  }

class java_lang_String;
J_DECLARE_ARRAY(jbyte);
J_DECLARE_ARRAY(jchar);
J_DECLARE_ARRAY(jshort);
J_DECLARE_ARRAY(jint);
J_DECLARE_ARRAY(jlong);
J_DECLARE_ARRAY(jfloat);
J_DECLARE_ARRAY(jdouble);
J_DECLARE_ARRAY(jboolean);
J_DECLARE_ARRAY(java_lang_Object*);
J_DECLARE_ARRAY(java_lang_String*);
J_DECLARE_ARRAY(jArray<jbyte>*);
J_DECLARE_ARRAY(jArray<jchar>*);
J_DECLARE_ARRAY(jArray<jshort>*);
J_DECLARE_ARRAY(jArray<jint>*);
J_DECLARE_ARRAY(jArray<jArray<jint>*>*);
J_DECLARE_ARRAY(jArray<jfloat>*);
J_DECLARE_ARRAY(jArray<jArray<jfloat>*>*);
J_DECLARE_ARRAY(jArray<jArray<jArray<jfloat>*>*>*);
J_DECLARE_ARRAY(jArray<java_lang_String*>*);

using jbyteArray = jArray<jbyte>;
using jcharArray = jArray<jchar>;
using jshortArray = jArray<jshort>;
using jintArray = jArray<jint>;
using jlongArray = jArray<jlong>;
using jfloatArray = jArray<jfloat>;
using jdoubleArray = jArray<jdouble>;
using jbooleanArray = jArray<jboolean>;
using jObjectArray = jArray<java_lang_Object*>;
using jStringArray = jArray<java_lang_String*>;

// Storage of a byte[] or char[] of n elements; the table pointer is in place.
jbyteArray* jAllocByteArray(jint n);
jcharArray* jAllocCharArray(jint n);

// Multi-dimensional levels: store a new inner array into every element of
// outer, from the last element to the first, and return outer.
jArray<jfloatArray*>* jFillFloatArrays(jArray<jfloatArray*>* outer, jint n);
jArray<jArray<jfloatArray*>*>* jFillFloatArrayArrays(jArray<jArray<jfloatArray*>*>* outer, jint n);
jArray<jArray<jArray<jfloatArray*>*>*>* jFillFloatArrayArrayArrays(
    jArray<jArray<jArray<jfloatArray*>*>*>* outer, jint n, jint m);
jArray<jintArray*>* jFillIntArrays(jArray<jintArray*>* outer, jint n);
jArray<jStringArray*>* jFillStringArrays(jArray<jStringArray*>* outer, jint n);

// Array literals of the classic helpers.
template <class... V>
jintArray* jInitIntArray(jintArray* a, V... values) {
  jint i = 0;
  ((a->data[i++] = jint(values)), ...);
  return a;
}
template <class... V>
jcharArray* jInitCharArray(jcharArray* a, V... values) {
  jint i = 0;
  ((a->data[i++] = jchar(values & 0xffff)), ...);
  return a;
}
template <class... V>
jbyteArray* jInitByteArray(jbyteArray* a, V... values) {
  jint i = 0;
  ((a->data[i++] = jbyte(values & 0xff)), ...);
  return a;
}

// Moves length elements of src from srcPos to dst at dstPos (the body of
// System.arraycopy); nothing is checked, overlap is safe.
void jArrayCopy(java_lang_Object* src, jint srcPos, java_lang_Object* dst, jint dstPos, jint length);
