#include "lib/java/util/Hashtable.h"

#include "lib/java/lang/Number.h"

J_DEFINE_CLASS(java_util_HashtableEntry, java_lang_Object, nullptr)
J_DEFINE_ARRAY(A48, java_util_HashtableEntry*, &java_util_HashtableEntry::classRecord)
J_DEFINE_CLASS(java_util_Hashtable, java_lang_Object, nullptr)
J_DEFINE_CLASS_IMPLEMENTING(java_util_HashtableEnumerator, java_lang_Object, java_util_Enumeration, nullptr)

// Copies the chain in a loop rather than by recursion, so a long chain
// cannot exhaust the stack.
java_lang_Object* java_util_HashtableEntry::clone() {
  auto* head = jnew<java_util_HashtableEntry>(hash, key, value, nullptr);
  java_util_HashtableEntry* tail = head;
  for (java_util_HashtableEntry* e = next; e != nullptr; e = e->next) {
    tail->next = jnew<java_util_HashtableEntry>(e->hash, e->key, e->value, nullptr);
    tail = tail->next;
  }
  return head;
}

java_util_Hashtable::java_util_Hashtable() : java_util_Hashtable(101, 0.75f) {}

java_util_Hashtable::java_util_Hashtable(jint capacity, jfloat loadFactor) : loadFactor(loadFactor) {
  if (capacity <= 0 || !(loadFactor > 0)) jThrow(jnew<java_lang_IllegalArgumentException>());
  table = jNewArray<java_util_HashtableEntry*>(capacity);
  count = 0;
  threshold = jDoubleToInt(jfloat(capacity) * loadFactor);
}

java_lang_Object* java_util_Hashtable::get(java_lang_Object* key) {
  jint hash = key->hashCode();
  for (java_util_HashtableEntry* e = table->data[bucketOf(hash, table->length)]; e != nullptr; e = e->next) {
    if (e->hash == hash && e->key->equals(key)) return e->value;
  }
  return nullptr;
}

java_lang_Object* java_util_Hashtable::put(java_lang_Object* key, java_lang_Object* value) {
  if (value == nullptr) jThrow(jnew<java_lang_NullPointerException>());
  jint hash = key->hashCode();
  for (java_util_HashtableEntry* e = table->data[bucketOf(hash, table->length)]; e != nullptr; e = e->next) {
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
  jint index = bucketOf(hash, table->length);
  table->data[index] = jnew<java_util_HashtableEntry>(hash, key, value, table->data[index]);
  count++;
  return nullptr;
}

// The order of the moves fixes the order of every later enumeration.
void java_util_Hashtable::rehash() {
  java_util_HashtableEntryArray* old = table;
  jint newCapacity = old->length * 2 + 1;
  java_util_HashtableEntryArray* grown = jNewArray<java_util_HashtableEntry*>(newCapacity);
  threshold = jDoubleToInt(jfloat(newCapacity) * loadFactor);
  table = grown;
  for (jint i = old->length - 1; i >= 0; i--) {
    for (java_util_HashtableEntry* e = old->data[i]; e != nullptr;) {
      java_util_HashtableEntry* rest = e->next;
      jint index = bucketOf(e->hash, newCapacity);
      e->next = grown->data[index];
      grown->data[index] = e;
      e = rest;
    }
  }
}

java_util_Enumeration* java_util_Hashtable::keys() { return jnew<java_util_HashtableEnumerator>(table, true); }

java_util_Enumeration* java_util_Hashtable::elements() {
  return jnew<java_util_HashtableEnumerator>(table, false);
}

java_lang_Object* java_util_Hashtable::clone() {
  auto* copy = static_cast<java_util_Hashtable*>(java_lang_Object::clone());
  copy->table = jNewArray<java_util_HashtableEntry*>(table->length);
  for (jint i = table->length - 1; i >= 0; i--) {
    if (table->data[i] != nullptr) {
      copy->table->data[i] = static_cast<java_util_HashtableEntry*>(table->data[i]->clone());
    }
  }
  return copy;
}

java_lang_String* java_util_Hashtable::toString() {
  auto* text = jnew<java_lang_StringBuffer>();
  text->append(jchar('{'));
  java_util_Enumeration* k = keys();
  java_util_Enumeration* v = elements();
  for (jint i = 0; i < count; i++) {
    if (i > 0) text->append(", ");
    text->append(k->nextElement())->append(jchar('='))->append(v->nextElement());
  }
  return text->append(jchar('}'))->toString();
}

void java_util_HashtableEnumerator::findEntry() {
  while (entry == nullptr && index > 0) entry = table->data[--index];
}

jboolean java_util_HashtableEnumerator::hasMoreElements() {
  findEntry();
  return entry != nullptr;
}

java_lang_Object* java_util_HashtableEnumerator::nextElement() {
  findEntry();
  if (entry == nullptr) jThrow(jnew<java_util_NoSuchElementException>("HashtableEnumerator"_j));
  java_util_HashtableEntry* current = entry;
  entry = current->next;
  return keys ? current->key : current->value;
}
