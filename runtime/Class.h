// The class record: one static object for every class, interface, array type
// and primitive type. Records are constant-initialised static data and are
// collected into one list at start-up (see Startup.cpp); their short name
// codes ("C12", "I3", "A44", "jlS", ...) are the only class names the system
// keeps at run time.
#pragma once
#include "runtime/Object.h"

using jClinit = void (*)();

class java_lang_Class : public java_lang_Object {
public:
  static java_lang_Class classRecord;

  // A count with the top bit set (but not -1) marks an interface record.
  static constexpr jint interfaceCount(jint n) { return jint(uint32_t(n) | 0x80000000u); }

  // items holds `count` records (implemented interfaces, or an array's
  // component); as in the classic layout the first given record sits in the
  // last slot, which callers arrange when they pass more than one.
  constexpr java_lang_Class(const char* fullName, const char* fixedCode, jint instanceSize,
                            jClinit clinit, java_lang_Class* superclass, jint count,
                            java_lang_Class* const* items)
      : name(fixedCode ? fixedCode : generatedName),
        superclass(superclass),
        isInterface(count != -1 && (uint32_t(count) & 0x80000000u) ? 1 : 0),
        instanceSize(instanceSize),
        count(count != -1 && (uint32_t(count) & 0x80000000u) ? (count & 0x7fffffff) : count),
        items(items),
        next(nullptr),
        clinit(clinit),
        initialised(0),
        fullName(fullName),
        hasFixedCode(fixedCode != nullptr),
        generatedName{} {}

  java_lang_Class* getClass() override { return &classRecord; }
  java_lang_String* toString() override { return getName(); }

  java_lang_String* getName();
  jboolean isAssignableFrom(java_lang_Class* other);
  jboolean isArray() const { return instanceSize < 0; }
  jboolean isPrimitive() const { return count == -1; }
  static java_lang_Class* getPrimitiveClass(java_lang_String* name);

  const char* name;
  java_lang_Class* superclass;
  jbyte isInterface;
  jint instanceSize;
  jint count;
  java_lang_Class* const* items;
  java_lang_Class* next;
  jClinit clinit;
  jbyte initialised;

  // Start-up bookkeeping: the full name orders the records and numbers the
  // classes; generatedName holds the code handed out for records without a
  // fixed one.
  const char* fullName;
  bool hasFixedCode;
  char generatedName[16];
};

// The records of the primitive types.
extern java_lang_Class jByteClass, jCharClass, jShortClass, jIntClass, jLongClass,
    jFloatClass, jDoubleClass, jBooleanClass;

// The head of the list of all records, newest first (valid after start-up).
extern java_lang_Class* jAllClasses;

// Places a record into the table of records that start-up links together.
#define J_REGISTER_RECORD(rec)                                                 \
  __attribute__((used, section("jrecords"))) static java_lang_Class* const    \
      J_CONCAT(jRecordEntry_, __COUNTER__) = &(rec)

#define J_DEFINE_RECORD_(Self, fixedCode, size, clinit, super, count, items) \
  constinit java_lang_Class Self::classRecord(#Self, fixedCode, size, clinit, super, count, items); \
  J_REGISTER_RECORD(Self::classRecord);

// A class with no interfaces.
#define J_DEFINE_CLASS(Self, Super, clinit) \
  J_DEFINE_RECORD_(Self, nullptr, jint(sizeof(Self)), clinit, &Super::classRecord, 0, nullptr)

// A class implementing one interface directly.
#define J_DEFINE_CLASS_IMPLEMENTING(Self, Super, Iface, clinit)                               \
  static java_lang_Class* const J_CONCAT(jItems_, Self)[1] = {&Iface::classRecord};            \
  J_DEFINE_RECORD_(Self, nullptr, jint(sizeof(Self)), clinit, &Super::classRecord, 1,          \
                   J_CONCAT(jItems_, Self))

// An interface record.
#define J_DEFINE_INTERFACE(Self, clinit) \
  J_DEFINE_RECORD_(Self, nullptr, 4, clinit, nullptr, java_lang_Class::interfaceCount(0), nullptr)
