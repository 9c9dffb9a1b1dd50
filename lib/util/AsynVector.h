// An unsynchronised growable Object vector, with binary insertion under the
// util_Sortable contract: an element goes behind every element that compares
// true against it, so equal elements keep the order of arrival. No
// operation checks an index or the count.
#pragma once
#include "lib/util/Debuggable.h"
#include "lib/util/Sortable.h"

class util_AsynVector : public util_Debuggable {
  J_CLASS(util_AsynVector)

public:
  util_AsynVector(jint initialCapacity, jint capacityIncrement);

  // Makes room for at least minCapacity elements.
  void grow(jint minCapacity);
  void addElement(java_lang_Object* obj);
  void insertElementAt(java_lang_Object* obj, jint index);
  java_lang_Object* elementAt(jint index) { return elementData->data[index]; }
  void setElementAt(java_lang_Object* obj, jint index) { elementData->data[index] = obj; }
  java_lang_Object* lastElement() { return elementData->data[elementCount - 1]; }
  void removeElementAt(jint index);
  java_lang_Object* removeFirst();
  java_lang_Object* removeLast();
  void removeAllElements();
  // The first index >= from whose element elem equals, else -1.
  jint indexOf(java_lang_Object* elem, jint from);
  jint indexOf(java_lang_Object* elem) { return indexOf(elem, 0); }
  void copyInto(jObjectArray* dst);

  // The place among elements lo .. hi behind every element that compares
  // true against obj.
  jint findInsertIndex(util_Sortable* obj, jint mode, jint lo, jint hi);
  void insertSorted(util_Sortable* obj, jint mode);
  // Binary insertion sort; stable.
  void sort(jint mode);
  // Moves the element at index, whose key has changed, to its sorted place
  // among the others, which must be sorted.
  void resortElementAt(jint index, jint mode);
  // obj must be in the vector.
  void resortElement(java_lang_Object* obj, jint mode) { resortElementAt(indexOf(obj), mode); }

  jObjectArray* elementData;  // its length is the capacity
  jint elementCount;
  jint capacityIncrement;  // below 1: double

private:
  util_Sortable* sortableAt(jint index) { return jCastToInterface<util_Sortable>(elementData->data[index]); }
  // Moves element `from` to `to`, shifting those between by one place.
  void moveElement(jint from, jint to);
};
