// An unsynchronised Object-to-Object hash table: the classic chained table.
// New entries go to the head of their bucket, rehashing doubles the capacity
// plus one and moves the buckets from the last to the first, and keys()
// enumerates from the last bucket; so the order callers see is fixed by the
// keys' hash codes and the order of insertion. Nothing is checked: keys and
// values must not be null.
#pragma once
#include "lib/java/util/Enumeration.h"
#include "lib/util/Debuggable.h"

class util_AsynHashtable_Entry : public java_lang_Object {
  J_CLASS(util_AsynHashtable_Entry)

public:
  util_AsynHashtable_Entry(jint hash, java_lang_Object* key, java_lang_Object* value,
                           util_AsynHashtable_Entry* next)
      : hash(hash), key(key), value(value), next(next) {}

  jint hash;  // the key's hashCode
  java_lang_Object* key;
  java_lang_Object* value;
  util_AsynHashtable_Entry* next;
};
J_DECLARE_ARRAY(util_AsynHashtable_Entry*);

class util_AsynHashtable : public util_Debuggable {
  J_CLASS(util_AsynHashtable)

public:
  util_AsynHashtable(jint capacity, jfloat loadFactor);
  explicit util_AsynHashtable(jint capacity) : util_AsynHashtable(capacity, 0.75f) {}

  java_lang_Object* get(java_lang_Object* key);
  // Returns the value the key had, or null for a new key.
  java_lang_Object* put(java_lang_Object* key, java_lang_Object* value);
  java_lang_Object* remove(java_lang_Object* key);
  // Keeps the capacity.
  void clear();
  java_util_Enumeration* keys();
  void rehash();

  jArray<util_AsynHashtable_Entry*>* table;
  jint count;
  jint threshold;  // (int)(capacity * loadFactor)
  jfloat loadFactor;
};
J_DECLARE_ARRAY(util_AsynHashtable*);

// Walks the buckets from the last to the first, each chain from its head.
// It works on the bucket array it was given and does not notice changes.
class util_AsynHashtable_Enumerator : public java_lang_Object, public java_util_Enumeration {
  J_CLASS(util_AsynHashtable_Enumerator)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_lang_Object, java_util_Enumeration)

public:
  util_AsynHashtable_Enumerator(jArray<util_AsynHashtable_Entry*>* table, jboolean keys)
      : keys(keys), index(table->length), table(table), entry(nullptr) {}

  java_lang_Object* nextElement() override;
  jboolean hasMoreElements() override;

  jboolean keys;  // yield keys, else values
  jint index;     // the bucket to look at next, counting down
  jArray<util_AsynHashtable_Entry*>* table;
  util_AsynHashtable_Entry* entry;  // the current entry
};
