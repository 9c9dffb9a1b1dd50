#include "lib/util/AsynHashtable.h"

#include "lib/java/lang/Number.h"

J_DEFINE_CLASS(util_AsynHashtable_Entry, java_lang_Object, nullptr)
J_DEFINE_CLASS(util_AsynHashtable, util_Debuggable, nullptr)
J_DEFINE_CLASS_IMPLEMENTING(util_AsynHashtable_Enumerator, java_lang_Object, java_util_Enumeration, nullptr)
J_DEFINE_ARRAY(A3, util_AsynHashtable_Entry*, &util_AsynHashtable_Entry::classRecord)
J_DEFINE_ARRAY(A12, util_AsynHashtable*, &util_AsynHashtable::classRecord)

namespace {

jint bucketOf(jint hash, jint capacity) { return (hash & 0x7FFFFFFF) % capacity; }

}  // namespace

util_AsynHashtable::util_AsynHashtable(jint capacity, jfloat loadFactor)
    : table(jNewArray<util_AsynHashtable_Entry*>(capacity)),
      count(0),
      threshold(jDoubleToInt(jfloat(capacity) * loadFactor)),
      loadFactor(loadFactor) {}

java_lang_Object* util_AsynHashtable::get(java_lang_Object* key) {
  if (count <= 0) return nullptr;
  jint hash = key->hashCode();
  for (util_AsynHashtable_Entry* e = table->data[bucketOf(hash, table->length)]; e != nullptr; e = e->next) {
    if (e->hash == hash && e->key->equals(key)) return e->value;
  }
  return nullptr;
}

java_lang_Object* util_AsynHashtable::put(java_lang_Object* key, java_lang_Object* value) {
  jint hash = key->hashCode();
  jint index = bucketOf(hash, table->length);
  for (util_AsynHashtable_Entry* e = table->data[index]; e != nullptr; e = e->next) {
    if (e->hash == hash && e->key->equals(key)) {
      java_lang_Object* old = e->value;
      e->value = value;
      return old;
    }
  }
  if (count >= threshold) {
    rehash();
    return put(key, value);
  }
  table->data[index] = jnew<util_AsynHashtable_Entry>(hash, key, value, table->data[index]);
  count++;
  return nullptr;
}

java_lang_Object* util_AsynHashtable::remove(java_lang_Object* key) {
  jint hash = key->hashCode();
  util_AsynHashtable_Entry** link = &table->data[bucketOf(hash, table->length)];
  for (util_AsynHashtable_Entry* e = *link; e != nullptr; link = &e->next, e = e->next) {
    if (e->hash == hash && e->key->equals(key)) {
      *link = e->next;
      count--;
      return e->value;
    }
  }
  return nullptr;
}

void util_AsynHashtable::clear() {
  if (count <= 0) return;
  for (jint i = 0; i < table->length; i++) table->data[i] = nullptr;
  count = 0;
}

java_util_Enumeration* util_AsynHashtable::keys() {
  return jnew<util_AsynHashtable_Enumerator>(table, true);
}

void util_AsynHashtable::rehash() {
  jArray<util_AsynHashtable_Entry*>* old = table;
  jint capacity = old->length * 2 + 1;
  table = jNewArray<util_AsynHashtable_Entry*>(capacity);
  threshold = jDoubleToInt(jfloat(capacity) * loadFactor);
  for (jint i = old->length - 1; i >= 0; i--) {
    for (util_AsynHashtable_Entry* e = old->data[i]; e != nullptr;) {
      util_AsynHashtable_Entry* following = e->next;
      jint index = bucketOf(e->hash, capacity);
      e->next = table->data[index];
      table->data[index] = e;
      e = following;
    }
  }
}

jboolean util_AsynHashtable_Enumerator::hasMoreElements() {
  while (entry == nullptr && index > 0) entry = table->data[--index];
  return entry != nullptr;
}

java_lang_Object* util_AsynHashtable_Enumerator::nextElement() {
  if (!hasMoreElements()) jThrow(jnew<java_util_NoSuchElementException>());
  util_AsynHashtable_Entry* current = entry;
  entry = current->next;
  return keys ? current->key : current->value;
}
