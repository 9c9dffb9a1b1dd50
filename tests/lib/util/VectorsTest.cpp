#include <gtest/gtest.h>

#include <algorithm>

#include "lib/util/AsynVector.h"
#include "lib/util/CharBuffer.h"
#include "lib/util/IntVector.h"
#include "tests/runtime/TestText.h"

// A sortable element: mode 0 orders by key ascending, mode 1 descending;
// serial tells equal keys apart.
class test_util_Item : public java_lang_Object, public util_Sortable {
  J_CLASS(test_util_Item)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_lang_Object, util_Sortable)

public:
  test_util_Item(jint key, jint serial) : key(key), serial(serial) {}
  jboolean compare(util_Sortable* other, jint mode) override {
    jint otherKey = static_cast<test_util_Item*>(jObjectOf(other))->key;
    compares++;
    return mode == 0 ? key <= otherKey : key >= otherKey;
  }
  jint key;
  jint serial;
  static int compares;
};
int test_util_Item::compares;
J_DEFINE_CLASS_IMPLEMENTING(test_util_Item, java_lang_Object, util_Sortable, nullptr)

namespace {

test_util_Item* item(jint key, jint serial = 0) { return jnew<test_util_Item>(key, serial); }
test_util_Item* at(util_AsynVector* v, jint i) { return static_cast<test_util_Item*>(v->elementAt(i)); }

// (key, serial) of every element.
std::vector<std::pair<jint, jint>> contents(util_AsynVector* v) {
  std::vector<std::pair<jint, jint>> out;
  for (jint i = 0; i < v->elementCount; i++) out.emplace_back(at(v, i)->key, at(v, i)->serial);
  return out;
}

uint32_t nextRandom(uint32_t& state) {
  state = state * 1664525 + 1013904223;
  return state >> 8;
}

}  // namespace

TEST(AsynVector, GrowthDoublesOrAddsTheIncrement) {
  auto* doubling = jnew<util_AsynVector>(4, 0);
  auto* stepping = jnew<util_AsynVector>(4, 3);
  for (jint i = 0; i < 5; i++) {
    doubling->addElement(item(i));
    stepping->addElement(item(i));
  }
  EXPECT_EQ(doubling->elementData->length, 8);
  EXPECT_EQ(stepping->elementData->length, 7);
  auto* empty = jnew<util_AsynVector>(0, 0);
  empty->addElement(item(1));
  EXPECT_EQ(empty->elementData->length, 1);
  EXPECT_EQ(at(doubling, 4)->key, 4);
  empty->grow(10);
  EXPECT_EQ(empty->elementData->length, 10);
  EXPECT_EQ(at(empty, 0)->key, 1);
}

TEST(AsynVector, InsertRemoveAndSearch) {
  auto* v = jnew<util_AsynVector>(2, 0);
  for (jint i = 0; i < 4; i++) v->addElement(item(i));
  v->insertElementAt(item(9), 1);
  EXPECT_EQ(contents(v), (std::vector<std::pair<jint, jint>>{{0, 0}, {9, 0}, {1, 0}, {2, 0}, {3, 0}}));
  java_lang_Object* nine = v->elementAt(1);
  EXPECT_EQ(v->indexOf(nine), 1);
  EXPECT_EQ(v->indexOf(nine, 2), -1);
  EXPECT_EQ(v->indexOf(item(9)), -1);  // identity: the items do not override equals
  v->removeElementAt(1);
  EXPECT_EQ(v->elementData->data[4], nullptr);  // the freed slot is cleared
  EXPECT_EQ(static_cast<test_util_Item*>(v->removeFirst())->key, 0);
  EXPECT_EQ(at(v, 0)->key, 1);
  EXPECT_EQ(static_cast<test_util_Item*>(v->removeLast())->key, 3);
  EXPECT_EQ(v->elementData->data[2], nullptr);
  EXPECT_EQ(static_cast<test_util_Item*>(v->lastElement())->key, 2);
  v->setElementAt(nine, 0);
  jObjectArray* copy = jNewArray<java_lang_Object*>(3);
  v->copyInto(copy);
  EXPECT_EQ(copy->data[0], nine);
  EXPECT_EQ(copy->data[1], v->elementAt(1));
  EXPECT_EQ(copy->data[2], nullptr);
  v->removeAllElements();
  EXPECT_EQ(v->elementCount, 0);
  EXPECT_EQ(v->elementData->data[0], nullptr);
  EXPECT_EQ(v->elementData->data[1], nullptr);
}

TEST(AsynVector, InsertSortedPlacesBehindEqualElements) {
  auto* v = jnew<util_AsynVector>(1, 0);
  for (jint serial = 0; serial < 3; serial++) v->insertSorted(item(5, serial), 0);
  v->insertSorted(item(7, 0), 0);
  v->insertSorted(item(1, 0), 0);
  v->insertSorted(item(5, 3), 0);
  EXPECT_EQ(contents(v), (std::vector<std::pair<jint, jint>>{{1, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {7, 0}}));
  v->insertSorted(item(6, 0), 1);  // another mode sees another order; binary search still ends somewhere valid
  EXPECT_EQ(v->elementCount, 7);
}

TEST(AsynVector, SortIsAStableBinaryInsertion) {
  uint32_t state = 77;
  for (int round = 0; round < 30; round++) {
    auto* v = jnew<util_AsynVector>(4, 0);
    std::vector<std::pair<jint, jint>> reference;
    jint n = jint(nextRandom(state) % 40);
    for (jint i = 0; i < n; i++) {
      jint k = jint(nextRandom(state) % 8);
      v->addElement(item(k, i));
      reference.emplace_back(k, i);
    }
    jint mode = round & 1;
    v->sort(mode);
    std::stable_sort(reference.begin(), reference.end(), [&](auto& a, auto& b) {
      return mode == 0 ? a.first < b.first : a.first > b.first;
    });
    ASSERT_EQ(contents(v), reference) << "round " << round;
  }
}

TEST(AsynVector, SortOfASortedVectorMovesNothing) {
  auto* v = jnew<util_AsynVector>(8, 0);
  for (jint i = 0; i < 8; i++) v->addElement(item(i / 2, i));
  std::vector<java_lang_Object*> before(v->elementData->data, v->elementData->data + 8);
  v->sort(0);
  EXPECT_EQ(std::vector<java_lang_Object*>(v->elementData->data, v->elementData->data + 8), before);
}

// Resorting one changed element gives what taking it out and inserting it
// sorted again gives.
TEST(AsynVector, ResortElementMatchesRemoveAndInsertSorted) {
  uint32_t state = 5;
  for (int round = 0; round < 200; round++) {
    auto* v = jnew<util_AsynVector>(4, 0);
    auto* reference = jnew<util_AsynVector>(4, 0);
    jint n = 1 + jint(nextRandom(state) % 12);
    for (jint i = 0; i < n; i++) {
      test_util_Item* e = item(jint(nextRandom(state) % 6), i);
      v->insertSorted(e, 0);
      reference->insertSorted(e, 0);
    }
    jint index = jint(nextRandom(state) % uint32_t(n));
    test_util_Item* changed = at(v, index);
    changed->key = jint(nextRandom(state) % 6);
    v->resortElement(changed, 0);
    reference->removeElementAt(reference->indexOf(changed));
    reference->insertSorted(changed, 0);
    ASSERT_EQ(contents(v), contents(reference)) << "round " << round;
  }
}

TEST(AsynVector, ResortOfTheLastElementInPlaceChangesNothing) {
  auto* v = jnew<util_AsynVector>(4, 0);
  for (jint i = 0; i < 4; i++) v->addElement(item(i, i));
  v->resortElementAt(3, 0);
  EXPECT_EQ(contents(v), (std::vector<std::pair<jint, jint>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
  at(v, 0)->key = 2;  // moves down, behind the equal one
  v->resortElementAt(0, 0);
  EXPECT_EQ(contents(v), (std::vector<std::pair<jint, jint>>{{1, 1}, {2, 2}, {2, 0}, {3, 3}}));
  at(v, 3)->key = -1;  // moves up to the front
  v->resortElementAt(3, 0);
  EXPECT_EQ(contents(v), (std::vector<std::pair<jint, jint>>{{-1, 3}, {1, 1}, {2, 2}, {2, 0}}));
}

TEST(IntVector, GrowInsertSearchCopy) {
  auto* v = jnew<util_IntVector>(2, 0);
  EXPECT_EQ(v->elementData->data[1], 0);
  for (jint i = 1; i <= 3; i++) v->addElement(i * 10);
  EXPECT_EQ(v->elementData->length, 4);
  v->insertElementAt(5, 0);
  v->insertElementAt(20, 4);
  EXPECT_EQ(v->elementCount, 5);
  EXPECT_EQ(v->elementData->length, 8);
  jintArray* copy = v->toArray();
  ASSERT_EQ(copy->length, 5);
  EXPECT_EQ(std::vector<jint>(copy->begin(), copy->end()), (std::vector<jint>{5, 10, 20, 30, 20}));
  EXPECT_EQ(v->indexOf(20, 0), 2);
  EXPECT_EQ(v->indexOf(20, 3), 4);
  EXPECT_EQ(v->indexOf(99, 0), -1);
  auto* stepping = jnew<util_IntVector>(2, 5);
  stepping->ensureCapacity(3);
  EXPECT_EQ(stepping->elementData->length, 7);
  stepping->ensureCapacity(20);
  EXPECT_EQ(stepping->elementData->length, 20);
  stepping->ensureCapacity(4);
  EXPECT_EQ(stepping->elementData->length, 20);
}

TEST(CharBuffer, EqualityAndHashIgnoreTheSourceOffset) {
  jcharArray* left = "xxabc"_j->toCharArray();
  jcharArray* right = "abcyy"_j->toCharArray();
  auto* a = jnew<util_CharBuffer>(left, 2, 3);
  auto* b = jnew<util_CharBuffer>(right, 0, 3);
  EXPECT_EQ(a->offset, 0);
  EXPECT_TRUE(a->equals(b));
  EXPECT_TRUE(b->equals(a));
  // From the first character to the last: ((97 * 31) + 98) * 31 + 99.
  EXPECT_EQ(a->hashCode(), (97 * 31 + 98) * 31 + 99);
  EXPECT_EQ(a->hashCode(), b->hashCode());
  EXPECT_NE(a->hashCode(), "abc"_j->hashCode());
  EXPECT_FALSE(a->equals("abc"_j));
  EXPECT_FALSE(a->equals(nullptr));
  EXPECT_FALSE(a->equals(jnew<util_CharBuffer>(right, 0, 2)));
  EXPECT_FALSE(a->equals(jnew<util_CharBuffer>("abd"_j->toCharArray(), 0, 3)));
  left->data[2] = 'z';  // the buffer holds its own copy
  EXPECT_TRUE(a->equals(b));

  util_CharBuffer* twin = a->copy();
  EXPECT_EQ(twin->hash, a->hash);
  EXPECT_NE(twin->value, a->value);
  EXPECT_TRUE(twin->equals(a));

  auto* empty = jnew<util_CharBuffer>(left, 0, 0);
  EXPECT_EQ(empty->value, nullptr);
  EXPECT_EQ(empty->hashCode(), 0);
  EXPECT_TRUE(empty->equals(jnew<util_CharBuffer>(right, 1, -4)));
  EXPECT_EQ(empty->copy()->count, 0);
}
