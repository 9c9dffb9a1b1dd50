// The root of every collected object, interface views, and the allocation
// helpers that place objects on the collected heap.
//
// Every class derives from java_lang_Object. Its six virtual operations come
// first, in this order, in every class: getClass, equals, hashCode, toString,
// clone, castToInterface. Collected objects are never destroyed, so no class
// has a virtual destructor, and members of collected objects are raw pointers
// and primitives only (the collector cannot see malloc-backed storage).
#pragma once
#include <new>
#include <utility>

#include "runtime/Types.h"

class java_lang_Class;
class java_lang_String;
class java_lang_Interface;

// The empty base of every collected object.
class GCObj {};

class java_lang_Object : public GCObj {
public:
  static java_lang_Class classRecord;

  virtual java_lang_Class* getClass();
  virtual jboolean equals(java_lang_Object* other);
  virtual jint hashCode();
  virtual java_lang_String* toString();
  virtual java_lang_Object* clone();
  virtual java_lang_Interface* castToInterface(java_lang_Class* iface);

  constexpr java_lang_Object() = default;
};

// An interface is a sub-object (a view) inside the implementing object. A
// reference of an interface type is the view's address; getObject leads back
// to the object, getClass answers the object's class.
class java_lang_Interface {
public:
  virtual java_lang_Object* getObject() = 0;
  virtual java_lang_Class* getClass() = 0;
};

// Declares the class record of a class and its getClass. Every class with
// instances puts this first in its body.
#define J_CLASS(Self)                                         \
public:                                                       \
  static java_lang_Class classRecord;                         \
  java_lang_Class* getClass() override { return &classRecord; }

// Declares a class record only (abstract classes, catch types, interfaces
// that carry static data).
#define J_RECORD(Self) \
public:                \
  static java_lang_Class classRecord;

// In a class implementing interfaces: the way back from a view.
#define J_IMPLEMENTS()                                          \
public:                                                         \
  java_lang_Object* getObject() override { return this; }

// Raw collector memory. Both clear what they return; atomic memory is never
// scanned for pointers.
void* jAllocObject(size_t bytes);
void* jAllocAtomic(size_t bytes);

// Creates a collected object of class T.
template <class T, class... Args>
T* jnew(Args&&... args) {
  return ::new (jAllocObject(sizeof(T))) T(std::forward<Args>(args)...);
}

// A checked conversion of an object reference to the interface I (slot 5).
template <class I>
I* jCastToInterface(java_lang_Object* obj) {
  if (obj == nullptr) return nullptr;
  return static_cast<I*>(obj->castToInterface(&I::classRecord));
}

// Converts an interface reference back to its object.
inline java_lang_Object* jObjectOf(java_lang_Interface* view) {
  return view == nullptr ? nullptr : view->getObject();
}

// Shared bodies of table slots: nothing to do, left unimplemented, abstract.
void jNoOp();
[[noreturn]] void jThrowNoSuchMethodError();
[[noreturn]] void jThrowAbstractMethodError();

// obj is not null and cls is assignable from obj's class.
jboolean jInstanceOf(java_lang_Object* obj, java_lang_Class* cls);

// In a class that implements the interface Iface: slot 5 answers Iface's view
// for every record Iface is assignable to, and asks the base class otherwise
// (so a class that inherits one view and implements another answers both).
#define J_CAST_TO_INTERFACE(Base, Iface)                                     \
  java_lang_Interface* castToInterface(java_lang_Class* target) override {   \
    if (target->isAssignableFrom(&Iface::classRecord))                       \
      return static_cast<Iface*>(this);                                      \
    return Base::castToInterface(target);                                    \
  }
