#include "lib/util/AsynVector.h"

J_DEFINE_CLASS(util_AsynVector, util_Debuggable, nullptr)

util_AsynVector::util_AsynVector(jint initialCapacity, jint capacityIncrement)
    : elementData(jNewArray<java_lang_Object*>(initialCapacity)), elementCount(0), capacityIncrement(capacityIncrement) {}

void util_AsynVector::grow(jint minCapacity) {
  jint oldCapacity = elementData->length;
  jint capacity = capacityIncrement < 1 ? oldCapacity * 2 : oldCapacity + capacityIncrement;
  if (capacity < minCapacity) capacity = minCapacity;
  jObjectArray* grown = jNewArray<java_lang_Object*>(capacity);
  jArrayCopy(elementData, 0, grown, 0, elementCount);
  elementData = grown;
}

void util_AsynVector::addElement(java_lang_Object* obj) {
  if (elementCount >= elementData->length) grow(elementCount + 1);
  elementData->data[elementCount++] = obj;
}

void util_AsynVector::insertElementAt(java_lang_Object* obj, jint index) {
  if (elementCount >= elementData->length) grow(elementCount + 1);
  jArrayCopy(elementData, index, elementData, index + 1, elementCount - index);
  elementData->data[index] = obj;
  elementCount++;
}

void util_AsynVector::removeElementAt(jint index) {
  jArrayCopy(elementData, index + 1, elementData, index, elementCount - index - 1);
  elementData->data[--elementCount] = nullptr;
}

java_lang_Object* util_AsynVector::removeFirst() {
  java_lang_Object* first = elementData->data[0];
  removeElementAt(0);
  return first;
}

java_lang_Object* util_AsynVector::removeLast() {
  java_lang_Object* last = elementData->data[--elementCount];
  elementData->data[elementCount] = nullptr;
  return last;
}

void util_AsynVector::removeAllElements() {
  for (jint i = 0; i < elementCount; i++) elementData->data[i] = nullptr;
  elementCount = 0;
}

jint util_AsynVector::indexOf(java_lang_Object* elem, jint from) {
  for (jint i = from; i < elementCount; i++) {
    if (elem->equals(elementData->data[i])) return i;
  }
  return -1;
}

void util_AsynVector::copyInto(jObjectArray* dst) { jArrayCopy(elementData, 0, dst, 0, elementCount); }

jint util_AsynVector::findInsertIndex(util_Sortable* obj, jint mode, jint lo, jint hi) {
  while (lo <= hi) {
    jint mid = (lo + hi) >> 1;
    if (sortableAt(mid)->compare(obj, mode))
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return lo;
}

void util_AsynVector::insertSorted(util_Sortable* obj, jint mode) {
  insertElementAt(jObjectOf(obj), findInsertIndex(obj, mode, 0, elementCount - 1));
}

void util_AsynVector::moveElement(jint from, jint to) {
  java_lang_Object* moving = elementData->data[from];
  if (to < from)
    jArrayCopy(elementData, to, elementData, to + 1, from - to);
  else
    jArrayCopy(elementData, from + 1, elementData, from, to - from);
  elementData->data[to] = moving;
}

void util_AsynVector::sort(jint mode) {
  for (jint i = 1; i < elementCount; i++) {
    jint index = findInsertIndex(sortableAt(i), mode, 0, i - 1);
    if (index != i) moveElement(i, index);
  }
}

void util_AsynVector::resortElementAt(jint index, jint mode) {
  util_Sortable* moving = sortableAt(index);
  if (index >= 1) {
    jint before = findInsertIndex(moving, mode, 0, index - 1);
    if (before != index) {
      moveElement(index, before);
      return;
    }
  }
  if (index >= elementCount - 1) return;
  jint behind = findInsertIndex(moving, mode, index + 1, elementCount - 1);
  if (behind - 1 != index) moveElement(index, behind - 1);
}
