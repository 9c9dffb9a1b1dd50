#include "runtime/Class.h"

#include "runtime/J.h"

J_DEFINE_RECORD_(java_lang_Class, nullptr, jint(sizeof(java_lang_Class)), nullptr,
                 &java_lang_Object::classRecord, 0, nullptr)

#define J_PRIMITIVE(var, fullName, code, size)                                    \
  constinit java_lang_Class var(fullName, code, size, nullptr, nullptr, -1, nullptr); \
  J_REGISTER_RECORD(var);

J_PRIMITIVE(jByteClass, "byte", "B", 1);
J_PRIMITIVE(jCharClass, "char", "C", 2);
J_PRIMITIVE(jShortClass, "short", "S", 2);
J_PRIMITIVE(jIntClass, "int", "I", 4);
J_PRIMITIVE(jLongClass, "long", "J", 8);
J_PRIMITIVE(jFloatClass, "float", "F", 4);
J_PRIMITIVE(jDoubleClass, "double", "D", 8);
J_PRIMITIVE(jBooleanClass, "boolean", "Z", 1);

java_lang_String* java_lang_Class::getName() { return jStringFromAnsi(name, -1); }

jboolean java_lang_Class::isAssignableFrom(java_lang_Class* other) {
  if (isInterface) {
    for (java_lang_Class* c = other; c != nullptr; c = c->superclass) {
      if (c == this) return true;
      // An array's items hold its component, searched like an interface list.
      for (jint i = c->count - 1; i >= 0; i--) {
        if (isAssignableFrom(c->items[i])) return true;
      }
    }
    return false;
  }
  if (other->isInterface) return false;
  for (java_lang_Class* c = other; c != nullptr; c = c->superclass) {
    if (c == this) return true;
  }
  return false;
}

java_lang_Class* java_lang_Class::getPrimitiveClass(java_lang_String* name) {
  switch (name->count > 0 ? name->chars[0] : 0) {
    case 'b': return name->count <= 4 ? &jByteClass : &jBooleanClass;
    case 'c': return &jCharClass;
    case 'd': return &jDoubleClass;
    case 'f': return &jFloatClass;
    case 'i': return &jIntClass;
    case 'l': return &jLongClass;
    case 's': return &jShortClass;
    default: return nullptr;
  }
}
