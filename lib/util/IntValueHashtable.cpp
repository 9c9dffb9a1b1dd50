#include "lib/util/IntValueHashtable.h"

#include "lib/java/lang/Number.h"

J_DEFINE_CLASS(util_IntValueHashtable_Entry, java_lang_Object, nullptr)
J_DEFINE_CLASS(util_IntValueHashtable, java_lang_Object, nullptr)
J_DEFINE_ARRAY(A24, util_IntValueHashtable_Entry*, &util_IntValueHashtable_Entry::classRecord)

namespace {

jint bucketOf(jint hash, jint capacity) { return (hash & 0x7FFFFFFF) % capacity; }

}  // namespace

util_IntValueHashtable::util_IntValueHashtable(jint capacity, jfloat loadFactor, jint defaultValue)
    : table(jNewArray<util_IntValueHashtable_Entry*>(capacity)),
      count(0),
      threshold(jDoubleToInt(jfloat(capacity) * loadFactor)),
      loadFactor(loadFactor),
      defaultValue(defaultValue) {}

jint util_IntValueHashtable::get(java_lang_String* key) {
  if (count <= 0) return defaultValue;
  jint hash = key->hashCode();
  for (util_IntValueHashtable_Entry* e = table->data[bucketOf(hash, table->length)]; e != nullptr; e = e->next) {
    if (e->hash == hash && e->key->equals(key)) return e->value;
  }
  return defaultValue;
}

jint util_IntValueHashtable::put(java_lang_String* key, jint value) {
  jint hash = key->hashCode();
  jint index = bucketOf(hash, table->length);
  for (util_IntValueHashtable_Entry* e = table->data[index]; e != nullptr; e = e->next) {
    if (e->hash == hash && e->key->equals(key)) {
      jint old = e->value;
      e->value = value;
      return old;
    }
  }
  if (count >= threshold) {
    rehash();
    return put(key, value);
  }
  table->data[index] = jnew<util_IntValueHashtable_Entry>(hash, key, value, table->data[index]);
  count++;
  return defaultValue;
}

void util_IntValueHashtable::rehash() {
  jArray<util_IntValueHashtable_Entry*>* old = table;
  jint capacity = old->length * 2 + 1;
  table = jNewArray<util_IntValueHashtable_Entry*>(capacity);
  threshold = jDoubleToInt(jfloat(capacity) * loadFactor);
  for (jint i = old->length - 1; i >= 0; i--) {
    for (util_IntValueHashtable_Entry* e = old->data[i]; e != nullptr;) {
      util_IntValueHashtable_Entry* following = e->next;
      jint index = bucketOf(e->hash, capacity);
      e->next = table->data[index];
      table->data[index] = e;
      e = following;
    }
  }
}
