#include <gtest/gtest.h>

#include "lib/util/AsynHashtable.h"
#include "lib/util/IntHashtable.h"
#include "lib/util/IntValueHashtable.h"
#include "tests/lib/util/OracleFixture.h"
#include "tests/runtime/TestText.h"

// A key whose hash code is its number, as java.lang.Integer's is; it counts
// how often its hashCode is asked for.
class test_util_Key : public java_lang_Object {
  J_CLASS(test_util_Key)

public:
  explicit test_util_Key(jint number) : number(number) {}
  jint hashCode() override {
    hashCalls++;
    return number;
  }
  jboolean equals(java_lang_Object* other) override {
    return jInstanceOf(other, &classRecord) && static_cast<test_util_Key*>(other)->number == number;
  }
  jint number;
  static int hashCalls;
};
int test_util_Key::hashCalls;
J_DEFINE_CLASS(test_util_Key, java_lang_Object, nullptr)

namespace {

test_util_Key* key(jint n) { return jnew<test_util_Key>(n); }

std::vector<jint> enumerated(java_util_Enumeration* e) {
  std::vector<jint> out;
  while (e->hasMoreElements()) out.push_back(static_cast<test_util_Key*>(e->nextElement())->number);
  return out;
}

}  // namespace

// The enumeration order after any sequence of puts, rehashes included, must
// equal java.util.Hashtable's with the same capacity and integer keys.
TEST(AsynHashtable, KeyOrderMatchesJava17) {
  std::vector<OracleLine> lines = oracleLines("hashtable");
  ASSERT_EQ(lines.size(), 3u) << "run tests/lib/util/fixtures/make-fixtures.sh";
  for (const OracleLine& line : lines) {
    auto* table = jnew<util_AsynHashtable>(std::stoi(line.words[1]));
    size_t i = 2;
    for (; line.words[i] != "|"; i++) {
      jint n = jint(std::stoll(line.words[i]));
      table->put(key(n), key(n));
    }
    std::vector<jint> expected;
    for (i++; i < line.words.size(); i++) expected.push_back(jint(std::stoll(line.words[i])));
    EXPECT_EQ(enumerated(table->keys()), expected) << "capacity " << line.words[1];
    EXPECT_EQ(table->count, jint(expected.size()));
  }
}

TEST(AsynHashtable, RehashesOnThePutAfterTheThreshold) {
  auto* table = jnew<util_AsynHashtable>(10, 0.75f);
  EXPECT_EQ(table->threshold, 7);
  for (jint n = 0; n < 7; n++) table->put(key(n), key(n));
  EXPECT_EQ(table->table->length, 10);
  table->put(key(3), key(33));  // an existing key never rehashes
  EXPECT_EQ(table->table->length, 10);
  table->put(key(7), key(7));
  EXPECT_EQ(table->table->length, 21);
  EXPECT_EQ(table->threshold, 15);
  EXPECT_EQ(table->count, 8);
  for (jint n = 0; n < 8; n++) EXPECT_NE(table->get(key(n)), nullptr) << n;
  EXPECT_EQ(static_cast<test_util_Key*>(table->get(key(3)))->number, 33);
}

TEST(AsynHashtable, BucketOrderAndChains) {
  auto* table = jnew<util_AsynHashtable>(5, 1.0f);
  table->put(key(1), key(1));
  table->put(key(6), key(6));    // same bucket as 1, inserted later: first
  table->put(key(-4), key(-4));  // (-4 & 0x7FFFFFFF) % 5 = 4: the highest bucket
  table->put(key(3), key(3));
  EXPECT_EQ(enumerated(table->keys()), (std::vector<jint>{-4, 3, 6, 1}));
}

TEST(AsynHashtable, GetPutRemoveClear) {
  auto* table = jnew<util_AsynHashtable>(7);
  test_util_Key::hashCalls = 0;
  EXPECT_EQ(table->get(key(1)), nullptr);
  EXPECT_EQ(test_util_Key::hashCalls, 0);  // an empty table does not hash the key

  java_lang_Object* first = key(10);
  EXPECT_EQ(table->put(key(1), first), nullptr);
  java_lang_Object* second = key(20);
  EXPECT_EQ(table->put(key(1), second), first);
  EXPECT_EQ(table->get(key(1)), second);
  EXPECT_EQ(table->get(key(8)), nullptr);  // same bucket, other key
  table->put(key(8), first);
  table->put(key(15), first);
  EXPECT_EQ(table->remove(key(8)), first);  // from the middle of a chain
  EXPECT_EQ(table->remove(key(8)), nullptr);
  EXPECT_EQ(table->count, 2);
  EXPECT_EQ(enumerated(table->keys()), (std::vector<jint>{15, 1}));

  table->clear();
  EXPECT_EQ(table->count, 0);
  EXPECT_EQ(table->table->length, 7);
  EXPECT_EQ(table->get(key(1)), nullptr);
  EXPECT_FALSE(table->keys()->hasMoreElements());
}

TEST(AsynHashtable, EnumeratorYieldsValuesAndThrowsWhenDone) {
  auto* table = jnew<util_AsynHashtable>(3);
  table->put(key(2), "two"_j);
  table->put(key(0), "zero"_j);
  auto* values = jnew<util_AsynHashtable_Enumerator>(table->table, false);
  EXPECT_EQ(ascii(static_cast<java_lang_String*>(values->nextElement())), "two");
  EXPECT_TRUE(values->hasMoreElements());
  EXPECT_TRUE(values->hasMoreElements());  // asking twice moves nothing
  EXPECT_EQ(ascii(static_cast<java_lang_String*>(values->nextElement())), "zero");
  EXPECT_FALSE(values->hasMoreElements());
  try {
    values->nextElement();
    FAIL() << "no exception";
  } catch (java_util_NoSuchElementException* e) {
    EXPECT_EQ(e->getMessage(), nullptr);
  }
  java_util_Enumeration* keys = table->keys();
  EXPECT_EQ(jObjectOf(keys)->getClass(), &util_AsynHashtable_Enumerator::classRecord);
  EXPECT_EQ(jCastToInterface<java_util_Enumeration>(jObjectOf(keys)), keys);
}

TEST(AsynHashtable, ArrayRecords) {
  EXPECT_STREQ(jArrayRecordOf<util_AsynHashtable_Entry*>()->name, "A3");
  EXPECT_STREQ(jArrayRecordOf<util_AsynHashtable*>()->name, "A12");
  EXPECT_STREQ(jArrayRecordOf<util_IntHashtable_HashtableEntry*>()->name, "A13");
  EXPECT_STREQ(jArrayRecordOf<util_IntValueHashtable_Entry*>()->name, "A24");
  EXPECT_EQ(jArrayRecordOf<util_AsynHashtable*>()->items[0], &util_AsynHashtable::classRecord);
}

TEST(IntHashtable, SameSchemeWithTheKeyAsHash) {
  auto* table = jnew<util_IntHashtable>(3, 0.75f);
  EXPECT_EQ(table->threshold, 2);
  EXPECT_EQ(table->get(5), nullptr);
  table->put(1, "one"_j);
  table->put(22, "22"_j);  // bucket 1 of 3 and of 7; now the head
  EXPECT_EQ(table->table->data[1]->key, 22);
  EXPECT_EQ(table->table->data[1]->next->key, 1);
  EXPECT_EQ(ascii(static_cast<java_lang_String*>(table->put(22, "twenty-two"_j))), "22");
  table->put(-1, "m1"_j);  // count 2 >= threshold: rehash to 7 first
  EXPECT_EQ(table->table->length, 7);
  EXPECT_EQ(table->threshold, 5);
  // The old chain 22, 1 was moved from its head, each entry to the head of
  // its new bucket, so it is reversed; -1 & 0x7FFFFFFF lands in bucket 1 too.
  util_IntHashtable_HashtableEntry* chain = table->table->data[1];
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->key, -1);
  ASSERT_NE(chain->next, nullptr);
  EXPECT_EQ(chain->next->key, 1);
  ASSERT_NE(chain->next->next, nullptr);
  EXPECT_EQ(chain->next->next->key, 22);
  EXPECT_EQ(ascii(static_cast<java_lang_String*>(table->get(-1))), "m1");
  EXPECT_EQ(ascii(static_cast<java_lang_String*>(table->remove(1))), "one");
  EXPECT_EQ(table->get(1), nullptr);
  EXPECT_EQ(table->remove(1), nullptr);
  EXPECT_EQ(table->count, 2);
  EXPECT_EQ(ascii(static_cast<java_lang_String*>(table->get(22))), "twenty-two");
}

TEST(IntValueHashtable, DefaultValueForMissingKeys) {
  auto* table = jnew<util_IntValueHashtable>(2, 0.75f, -7);
  EXPECT_EQ(table->get("a"_j), -7);
  EXPECT_EQ(table->put("a"_j, 1), -7);
  EXPECT_EQ(table->put("a"_j, 2), 1);
  EXPECT_EQ(table->get(jnew<java_lang_String>("a"_j)), 2);  // equal text, other object
  EXPECT_EQ(table->get("b"_j), -7);
  for (jint i = 0; i < 50; i++) table->put(jnew<java_lang_StringBuffer>()->append("k")->append(i)->toString(), i);
  EXPECT_EQ(table->count, 51);
  EXPECT_GT(table->table->length, 50);
  for (jint i = 0; i < 50; i++)
    ASSERT_EQ(table->get(jnew<java_lang_StringBuffer>()->append("k")->append(i)->toString()), i);
  EXPECT_EQ(table->get("a"_j), 2);
}
