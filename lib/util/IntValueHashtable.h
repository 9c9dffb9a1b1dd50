// A String-to-int hash table with a default value for absent keys. Keys
// compare with String equals and hash with String hashCode; same scheme and
// order as util_AsynHashtable.
#pragma once
#include "runtime/J.h"

class util_IntValueHashtable_Entry : public java_lang_Object {
  J_CLASS(util_IntValueHashtable_Entry)

public:
  util_IntValueHashtable_Entry(jint hash, java_lang_String* key, jint value, util_IntValueHashtable_Entry* next)
      : hash(hash), key(key), value(value), next(next) {}

  jint hash;
  java_lang_String* key;
  jint value;
  util_IntValueHashtable_Entry* next;
};
J_DECLARE_ARRAY(util_IntValueHashtable_Entry*);

class util_IntValueHashtable : public java_lang_Object {
  J_CLASS(util_IntValueHashtable)

public:
  util_IntValueHashtable(jint capacity, jfloat loadFactor, jint defaultValue);

  // The stored value, or defaultValue when the key is absent.
  jint get(java_lang_String* key);
  // The key's previous value, or defaultValue for a new key.
  jint put(java_lang_String* key, jint value);
  void rehash();

  jArray<util_IntValueHashtable_Entry*>* table;
  jint count;
  jint threshold;
  jfloat loadFactor;
  jint defaultValue;
};
