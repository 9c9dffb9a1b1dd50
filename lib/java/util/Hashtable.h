// The class library's hash table: chained buckets, a head-inserted chain per
// bucket, growth to 2n + 1 buckets, and enumeration from the last bucket to
// the first. Nothing locks. Keys must not be null; values must not be null.
#pragma once
#include "lib/java/util/Enumeration.h"

class java_util_HashtableEntry : public java_lang_Object {
  J_CLASS(java_util_HashtableEntry)

public:
  java_util_HashtableEntry(jint hash, java_lang_Object* key, java_lang_Object* value, java_util_HashtableEntry* next)
      : hash(hash), key(key), value(value), next(next) {}

  // A copy of this entry and of the rest of its chain; keys and values are
  // shared.
  java_lang_Object* clone() override;

  jint hash;
  java_lang_Object* key;
  java_lang_Object* value;
  java_util_HashtableEntry* next;
};

J_DECLARE_ARRAY(java_util_HashtableEntry*);
using java_util_HashtableEntryArray = jArray<java_util_HashtableEntry*>;

class java_util_Hashtable : public java_lang_Object {
  J_CLASS(java_util_Hashtable)

public:
  // 101 buckets, load factor 0.75.
  java_util_Hashtable();
  // A capacity or load factor not above 0 throws IllegalArgumentException.
  java_util_Hashtable(jint capacity, jfloat loadFactor);

  java_lang_String* toString() override;
  java_lang_Object* clone() override;

  virtual java_lang_Object* get(java_lang_Object* key);
  virtual java_lang_Object* put(java_lang_Object* key, java_lang_Object* value);
  virtual java_util_Enumeration* elements();
  virtual jint size() { return count; }
  virtual java_util_Enumeration* keys();

  void rehash();

  java_util_HashtableEntryArray* table;
  jint count;
  jint threshold;
  jfloat loadFactor;

private:
  static jint bucketOf(jint hash, jint capacity) { return (hash & 0x7FFFFFFF) % capacity; }
};

// Walks a bucket array from the last bucket to the first, each chain from
// its head, yielding keys or values.
class java_util_HashtableEnumerator : public java_lang_Object, public java_util_Enumeration {
  J_CLASS(java_util_HashtableEnumerator)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_lang_Object, java_util_Enumeration)

public:
  java_util_HashtableEnumerator(java_util_HashtableEntryArray* table, jboolean keys)
      : keys(keys), index(table->length), table(table), entry(nullptr) {}

  java_lang_Object* nextElement() override;
  jboolean hasMoreElements() override;

  jboolean keys;
  jint index;
  java_util_HashtableEntryArray* table;
  java_util_HashtableEntry* entry;

private:
  void findEntry();
};
