#include "runtime/Object.h"

#include <cstring>

#include "runtime/Collector.h"
#include "runtime/J.h"

J_DEFINE_RECORD_(java_lang_Object, nullptr, jint(sizeof(java_lang_Object)), nullptr, nullptr, 0,
                 nullptr)

void* jAllocObject(size_t bytes) {
  void* mem = GC_malloc(bytes);
  if (mem == nullptr) jThrowOutOfMemory(bytes);
  return mem;
}

void* jAllocAtomic(size_t bytes) {
  void* mem = GC_malloc_atomic(bytes);
  if (mem == nullptr) jThrowOutOfMemory(bytes);
  memset(mem, 0, bytes);
  return mem;
}

java_lang_Class* java_lang_Object::getClass() { return &classRecord; }

jboolean java_lang_Object::equals(java_lang_Object* other) { return this == other; }

// The address; on this 64-bit system the low 32 bits.
jint java_lang_Object::hashCode() { return jint(reinterpret_cast<uintptr_t>(this)); }

java_lang_String* java_lang_Object::toString() { return nullptr; }

// A shallow copy: references are shared, not cloned.
java_lang_Object* java_lang_Object::clone() {
  java_lang_Class* cls = getClass();
  size_t bytes;
  bool pointerFree;
  if (cls->isArray()) {
    auto* array = static_cast<jArrayBase*>(this);
    bytes = jArrayHeaderBytes + size_t(array->length) * size_t(-cls->instanceSize);
    pointerFree = cls->items[0]->isPrimitive();
  } else {
    bytes = size_t(cls->instanceSize);
    pointerFree = false;
  }
  void* copy = pointerFree ? jAllocAtomic(bytes) : jAllocObject(bytes);
  memcpy(copy, static_cast<void*>(this), bytes);
  return static_cast<java_lang_Object*>(copy);
}

java_lang_Interface* java_lang_Object::castToInterface(java_lang_Class* iface) {
  auto* message = jnew<java_lang_StringBuffer>();
  message->append(getClass()->name)->append("->")->append(iface->name);
  jThrow(jnew<java_lang_ClassCastException>(message->toString()));
}

jboolean jInstanceOf(java_lang_Object* obj, java_lang_Class* cls) {
  return obj != nullptr && cls->isAssignableFrom(obj->getClass());
}

void jNoOp() {}

void jThrowNoSuchMethodError() { jThrow(jnew<java_lang_NoSuchMethodError>()); }

void jThrowAbstractMethodError() { jThrow(jnew<java_lang_AbstractMethodError>()); }
