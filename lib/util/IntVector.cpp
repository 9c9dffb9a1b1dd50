#include "lib/util/IntVector.h"

J_DEFINE_CLASS(util_IntVector, util_Debuggable, nullptr)

util_IntVector::util_IntVector(jint initialCapacity, jint capacityIncrement)
    : elementData(jNewArray<jint>(initialCapacity)), elementCount(0), capacityIncrement(capacityIncrement) {}

void util_IntVector::ensureCapacity(jint minCapacity) {
  jint oldCapacity = elementData->length;
  if (oldCapacity >= minCapacity) return;
  jint capacity = capacityIncrement <= 0 ? oldCapacity * 2 : oldCapacity + capacityIncrement;
  if (capacity < minCapacity) capacity = minCapacity;
  jintArray* grown = jNewArray<jint>(capacity);
  jArrayCopy(elementData, 0, grown, 0, elementCount);
  elementData = grown;
}

void util_IntVector::addElement(jint value) {
  ensureCapacity(elementCount + 1);
  elementData->data[elementCount++] = value;
}

void util_IntVector::insertElementAt(jint value, jint index) {
  ensureCapacity(elementCount + 1);
  jArrayCopy(elementData, index, elementData, index + 1, elementCount - index);
  elementData->data[index] = value;
  elementCount++;
}

jint util_IntVector::indexOf(jint value, jint from) {
  for (jint i = from; i < elementCount; i++) {
    if (elementData->data[i] == value) return i;
  }
  return -1;
}

jintArray* util_IntVector::toArray() {
  jintArray* copy = jNewArray<jint>(elementCount);
  jArrayCopy(elementData, 0, copy, 0, elementCount);
  return copy;
}
