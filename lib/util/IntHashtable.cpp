#include "lib/util/IntHashtable.h"

#include "lib/java/lang/Number.h"

J_DEFINE_CLASS(util_IntHashtable_HashtableEntry, java_lang_Object, nullptr)
J_DEFINE_CLASS(util_IntHashtable, java_lang_Object, nullptr)
J_DEFINE_ARRAY(A13, util_IntHashtable_HashtableEntry*, &util_IntHashtable_HashtableEntry::classRecord)

namespace {

jint bucketOf(jint key, jint capacity) { return (key & 0x7FFFFFFF) % capacity; }

}  // namespace

util_IntHashtable::util_IntHashtable(jint capacity, jfloat loadFactor)
    : count(0),
      threshold(jDoubleToInt(jfloat(capacity) * loadFactor)),
      loadFactor(loadFactor),
      table(jNewArray<util_IntHashtable_HashtableEntry*>(capacity)) {}

java_lang_Object* util_IntHashtable::get(jint key) {
  for (util_IntHashtable_HashtableEntry* e = table->data[bucketOf(key, table->length)]; e != nullptr; e = e->next) {
    if (e->key == key) return e->value;
  }
  return nullptr;
}

java_lang_Object* util_IntHashtable::put(jint key, java_lang_Object* value) {
  jint index = bucketOf(key, table->length);
  for (util_IntHashtable_HashtableEntry* e = table->data[index]; e != nullptr; e = e->next) {
    if (e->key == key) {
      java_lang_Object* old = e->value;
      e->value = value;
      return old;
    }
  }
  if (count >= threshold) {
    rehash();
    return put(key, value);
  }
  table->data[index] = jnew<util_IntHashtable_HashtableEntry>(key, value, table->data[index]);
  count++;
  return nullptr;
}

java_lang_Object* util_IntHashtable::remove(jint key) {
  util_IntHashtable_HashtableEntry** link = &table->data[bucketOf(key, table->length)];
  for (util_IntHashtable_HashtableEntry* e = *link; e != nullptr; link = &e->next, e = e->next) {
    if (e->key == key) {
      *link = e->next;
      count--;
      return e->value;
    }
  }
  return nullptr;
}

void util_IntHashtable::rehash() {
  jArray<util_IntHashtable_HashtableEntry*>* old = table;
  jint capacity = old->length * 2 + 1;
  table = jNewArray<util_IntHashtable_HashtableEntry*>(capacity);
  threshold = jDoubleToInt(jfloat(capacity) * loadFactor);
  for (jint i = old->length - 1; i >= 0; i--) {
    for (util_IntHashtable_HashtableEntry* e = old->data[i]; e != nullptr;) {
      util_IntHashtable_HashtableEntry* following = e->next;
      jint index = bucketOf(e->key, capacity);
      e->next = table->data[index];
      table->data[index] = e;
      e = following;
    }
  }
}
