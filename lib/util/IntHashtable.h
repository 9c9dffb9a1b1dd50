// An int-to-Object hash table; the int key is its own hash. Same scheme and
// order as util_AsynHashtable.
#pragma once
#include "runtime/J.h"

class util_IntHashtable_HashtableEntry : public java_lang_Object {
  J_CLASS(util_IntHashtable_HashtableEntry)

public:
  util_IntHashtable_HashtableEntry(jint key, java_lang_Object* value, util_IntHashtable_HashtableEntry* next)
      : key(key), value(value), next(next) {}

  jint key;
  java_lang_Object* value;
  util_IntHashtable_HashtableEntry* next;
};
J_DECLARE_ARRAY(util_IntHashtable_HashtableEntry*);

class util_IntHashtable : public java_lang_Object {
  J_CLASS(util_IntHashtable)

public:
  util_IntHashtable(jint capacity, jfloat loadFactor);

  java_lang_Object* get(jint key);
  // Returns the value the key had, or null for a new key.
  java_lang_Object* put(jint key, java_lang_Object* value);
  java_lang_Object* remove(jint key);
  void rehash();

  jint count;
  jint threshold;
  jfloat loadFactor;
  jArray<util_IntHashtable_HashtableEntry*>* table;
};
