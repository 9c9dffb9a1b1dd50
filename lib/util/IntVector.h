// An unsynchronised growable int vector. Callers read and write elementData
// directly; nothing is checked.
#pragma once
#include "lib/util/Debuggable.h"

class util_IntVector : public util_Debuggable {
  J_CLASS(util_IntVector)

public:
  util_IntVector(jint initialCapacity, jint capacityIncrement);

  void ensureCapacity(jint minCapacity);
  void addElement(jint value);
  void insertElementAt(jint value, jint index);
  // The first index >= from holding value, else -1.
  jint indexOf(jint value, jint from);
  // A copy of the elements.
  jintArray* toArray();

  jintArray* elementData;
  jint elementCount;
  jint capacityIncrement;  // 0 or below: double
};
