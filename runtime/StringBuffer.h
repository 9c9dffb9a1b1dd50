// Growable text, used for all string building. toString shares the buffer
// with the new String; only setLength, which may rewrite units the String
// sees, copies a shared buffer first. Appends write behind count only, so
// they never disturb an earlier String.
#pragma once
#include "runtime/String.h"

class java_lang_StringBuffer : public java_lang_Object {
  J_CLASS(java_lang_StringBuffer)

public:
  java_lang_StringBuffer() : java_lang_StringBuffer(16) {}
  explicit java_lang_StringBuffer(jint capacity);

  java_lang_String* toString() override { return makeSharedString(); }

  java_lang_StringBuffer* append(java_lang_String* s);
  java_lang_StringBuffer* append(jchar c);
  java_lang_StringBuffer* append(jint i);
  java_lang_StringBuffer* append(jlong v);
  java_lang_StringBuffer* append(java_lang_Object* obj);
  java_lang_StringBuffer* append(const char* ascii);

  void setLength(jint newLength);
  jint length() const { return count; }
  jint capacity() const { return value->length; }
  jchar charAt(jint i) const { return value->data[i]; }
  java_lang_String* makeSharedString();

  jcharArray* value;
  jint count;
  jboolean shared;

private:
  void expandCapacity(jint minimumCapacity);
  void copy();
  void appendUnits(const jchar* units, jint n);
};

// Decimal and unsigned-radix digits shared by the string buffer and the
// number classes.
java_lang_String* jIntToString(jint i);
java_lang_String* jLongToString(jlong v, jint radix);
java_lang_String* jUnsignedToString(uint64_t value, jint shift);
