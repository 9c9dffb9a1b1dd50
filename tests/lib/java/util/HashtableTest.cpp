// Hashtable: bucket order, rehash points and text against Java 17's
// Hashtable(101, 0.75f) with Integer keys, and the table's own rules.
#include <gtest/gtest.h>

#include <sstream>

#include "lib/java/lang/Integer.h"
#include "lib/java/util/Hashtable.h"
#include "tests/lib/java/lang/JavaOracle.h"

namespace {

// Integer keys with repeats, negative values and the lowest int (whose
// bucket hash is 0).
std::vector<jint> testKeys() {
  std::vector<jint> keys;
  for (jint i = 0; i < 420; i++) keys.push_back((i * 7919) % 1009 - 300);
  keys.push_back(-2147483647 - 1);
  keys.push_back(2147483647);
  keys.push_back(5);
  return keys;
}

std::string enumerate(java_util_Enumeration* e) {
  std::string out;
  while (e->hasMoreElements()) out += oracleText(e->nextElement()->toString()) + " ";
  return out;
}

java_lang_Integer* boxed(jint i) { return jnew<java_lang_Integer>(i); }

}  // namespace

JAVA_ORACLE_PROGRAM(HashOrder) {
  std::vector<jint> keys = testKeys();
  std::ostringstream java;
  java << "import java.util.*;\n"
          "public class HashOrder { public static void main(String[] a) throws Exception {\n"
          " int[] keys = {";
  for (jint k : keys) java << k << ",";
  java << "};\n"
          " Hashtable<Integer, Integer> h = new Hashtable<>(101, 0.75f);\n"
          " java.lang.reflect.Field table = Hashtable.class.getDeclaredField(\"table\");\n"
          " table.setAccessible(true);\n"
          " StringBuilder sizes = new StringBuilder();\n"
          " for (int i = 0; i < keys.length; i++) {\n"
          "  h.put(keys[i], i);\n"
          "  sizes.append(((Object[]) table.get(h)).length).append(' ');\n"
          "  if (i % 60 == 0 || i == keys.length - 1) {\n"
          "   StringBuilder k = new StringBuilder(), v = new StringBuilder();\n"
          "   for (Enumeration<Integer> e = h.keys(); e.hasMoreElements();) k.append(e.nextElement()).append(' ');\n"
          "   for (Enumeration<Integer> e = h.elements(); e.hasMoreElements();) v.append(e.nextElement()).append(' ');\n"
          "   System.out.println(k); System.out.println(v); System.out.println(h.size());\n"
          "  }\n"
          " }\n"
          " System.out.println(sizes);\n"
          " System.out.println(h);\n"
          "}}\n";
  return java.str();
}

TEST(Hashtable, OrderAndRehashPointsMatchJava) {
  REQUIRE_ORACLE(expected, "HashOrder");
  std::vector<jint> keys = testKeys();

  auto* h = jnew<java_util_Hashtable>(101, 0.75f);
  std::vector<std::string> actual;
  std::string sizes;
  for (size_t i = 0; i < keys.size(); i++) {
    h->put(boxed(keys[i]), boxed(jint(i)));
    sizes += std::to_string(h->table->length) + " ";
    if (i % 60 == 0 || i == keys.size() - 1) {
      actual.push_back(enumerate(h->keys()));
      actual.push_back(enumerate(h->elements()));
      actual.push_back(std::to_string(h->size()));
    }
  }
  actual.push_back(sizes);
  actual.push_back(oracleText(h->toString()));
  EXPECT_EQ(actual, *expected);
}

TEST(Hashtable, DefaultTableRehashesOnThe76thPut) {
  auto* h = jnew<java_util_Hashtable>();
  EXPECT_EQ(h->table->length, 101);
  EXPECT_EQ(oracleText(h->table->getClass()->getName()), "A48");
  EXPECT_EQ(h->threshold, 75);
  for (jint i = 0; i < 75; i++) h->put(boxed(i), boxed(i));
  EXPECT_EQ(h->table->length, 101);
  h->put(boxed(75), boxed(75));
  EXPECT_EQ(h->table->length, 203);
  EXPECT_EQ(h->threshold, 152);
  EXPECT_EQ(h->size(), 76);
  // Replacing a value neither grows the table nor counts.
  EXPECT_EQ(static_cast<java_lang_Integer*>(h->put(boxed(3), boxed(-3)))->value, 3);
  EXPECT_EQ(h->size(), 76);
  EXPECT_EQ(static_cast<java_lang_Integer*>(h->get(boxed(3)))->value, -3);
  EXPECT_EQ(h->get(boxed(1000)), nullptr);
}

TEST(Hashtable, TextOfSmallTables) {
  auto* h = jnew<java_util_Hashtable>();
  EXPECT_EQ(oracleText(h->toString()), "{}");
  h->put("k"_j, "v"_j);
  EXPECT_EQ(oracleText(h->toString()), "{k=v}");
  EXPECT_EQ(h->get(jnew<java_lang_String>("k"_j)), "v"_j);
}

TEST(Hashtable, CloneCopiesChainsButSharesKeysAndValues) {
  auto* h = jnew<java_util_Hashtable>(3, 10.0f);  // long chains
  for (jint i = 0; i < 20; i++) h->put(boxed(i), boxed(i * i));
  auto* copy = static_cast<java_util_Hashtable*>(h->clone());
  EXPECT_EQ(copy->getClass(), &java_util_Hashtable::classRecord);
  EXPECT_NE(copy->table, h->table);
  EXPECT_EQ(oracleText(copy->toString()), oracleText(h->toString()));
  EXPECT_EQ(copy->table->data[1]->key, h->table->data[1]->key);
  EXPECT_NE(copy->table->data[1]->next, h->table->data[1]->next);
  copy->put(boxed(4), boxed(0));
  copy->put(boxed(100), boxed(1));
  EXPECT_EQ(static_cast<java_lang_Integer*>(h->get(boxed(4)))->value, 16);
  EXPECT_EQ(h->get(boxed(100)), nullptr);
  EXPECT_EQ(h->size(), 20);
  EXPECT_EQ(copy->size(), 21);
}

TEST(Hashtable, ArgumentAndEnumerationFailures) {
  EXPECT_THROW(jnew<java_util_Hashtable>(0, 0.75f), java_lang_IllegalArgumentException*);
  EXPECT_THROW(jnew<java_util_Hashtable>(10, 0.0f), java_lang_IllegalArgumentException*);
  EXPECT_THROW(jnew<java_util_Hashtable>(10, -1.0f), java_lang_IllegalArgumentException*);
  auto* h = jnew<java_util_Hashtable>(10, 0.75f);
  EXPECT_EQ(h->threshold, 7);
  EXPECT_THROW(h->put(boxed(1), nullptr), java_lang_NullPointerException*);
  EXPECT_EQ(h->size(), 0);
  h->put(boxed(1), boxed(2));
  java_util_Enumeration* e = h->keys();
  EXPECT_EQ(jCastToInterface<java_util_Enumeration>(jObjectOf(e)), e);
  EXPECT_EQ(static_cast<java_lang_Integer*>(e->nextElement())->value, 1);
  EXPECT_FALSE(e->hasMoreElements());
  try {
    e->nextElement();
    ADD_FAILURE() << "no exception";
  } catch (java_util_NoSuchElementException* ex) {
    EXPECT_EQ(oracleText(ex->getMessage()), "HashtableEnumerator");
  }
}
