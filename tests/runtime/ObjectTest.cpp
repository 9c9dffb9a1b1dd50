#include <gtest/gtest.h>

#include "runtime/J.h"

namespace {

std::string text(java_lang_String* s) {
  std::string out;
  for (jint i = 0; i < s->count; i++) out += char(s->chars[i]);
  return out;
}

}  // namespace

// A small interface hierarchy for view and cast tests.
class test_Shape : public java_lang_Interface {
  J_RECORD(test_Shape)
public:
  virtual jint corners() = 0;
};
class test_Named : public java_lang_Interface {
  J_RECORD(test_Named)
public:
  virtual java_lang_String* label() = 0;
};
class test_Square : public java_lang_Object, public test_Shape {
  J_CLASS(test_Square)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_lang_Object, test_Shape)
public:
  jint corners() override { return 4; }
  jint side = 3;
};
// Inherits one view and implements another.
class test_NamedSquare : public test_Square, public test_Named {
  J_CLASS(test_NamedSquare)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(test_Square, test_Named)
public:
  java_lang_String* label() override { return "square"_j; }
};

J_DEFINE_INTERFACE(test_Shape, nullptr)
J_DEFINE_INTERFACE(test_Named, nullptr)
J_DEFINE_CLASS_IMPLEMENTING(test_Square, java_lang_Object, test_Shape, nullptr)
J_DEFINE_CLASS_IMPLEMENTING(test_NamedSquare, test_Square, test_Named, nullptr)

TEST(Object, SharedOperationsOfAPlainObject) {
  auto* a = jnew<test_Square>();
  auto* b = jnew<test_Square>();
  EXPECT_EQ(a->toString(), nullptr);
  EXPECT_EQ(java_lang_String::valueOf(a), nullptr);
  EXPECT_NE(a->hashCode(), b->hashCode());
  EXPECT_TRUE(a->equals(a));
  java_lang_Object* copy = a->clone();
  EXPECT_FALSE(a->equals(copy));
  EXPECT_EQ(copy->getClass(), &test_Square::classRecord);
  EXPECT_EQ(static_cast<test_Square*>(copy)->side, 3);
  auto* sb = jnew<java_lang_StringBuffer>();
  EXPECT_EQ(text(sb->append(static_cast<java_lang_Object*>(a))->toString()), "null");
}

TEST(Object, CloneOfArrays) {
  jintArray* ints = jArrayOf<jint>(1, 2, 3);
  auto* copy = static_cast<jintArray*>(ints->clone());
  ASSERT_NE(copy, ints);
  ASSERT_EQ(copy->length, 3);
  EXPECT_EQ(copy->data[0], 1);
  EXPECT_EQ(copy->data[2], 3);
  EXPECT_EQ(copy->getClass(), jArrayRecordOf<jint>());
  EXPECT_EQ(reinterpret_cast<char*>(copy->data), copy->elementBytes());
  jbyteArray* bytes = jNewArray<jbyte>(1);
  EXPECT_EQ(reinterpret_cast<char*>(bytes->data) - reinterpret_cast<char*>(bytes), 16);

  jStringArray* strings = jArrayOf<java_lang_String*>("x"_j, "y"_j);
  auto* shared = static_cast<jStringArray*>(strings->clone());
  EXPECT_EQ(shared->data[1], strings->data[1]);
}

TEST(Object, InterfaceViews) {
  auto* square = jnew<test_NamedSquare>();
  test_Shape* shape = jCastToInterface<test_Shape>(square);
  test_Named* named = jCastToInterface<test_Named>(square);
  ASSERT_NE(shape, nullptr);
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(shape, jCastToInterface<test_Shape>(square));
  EXPECT_EQ(shape->corners(), 4);
  EXPECT_EQ(text(named->label()), "square");
  EXPECT_EQ(jObjectOf(shape), square);
  EXPECT_EQ(jObjectOf(named), square);
  EXPECT_EQ(shape->getClass(), &test_NamedSquare::classRecord);
  EXPECT_TRUE(jInstanceOf(square, &test_Named::classRecord));
  EXPECT_FALSE(jInstanceOf(nullptr, &java_lang_Object::classRecord));
}

TEST(Object, FailedInterfaceCastNamesBothCodes) {
  auto* square = jnew<test_Square>();
  try {
    jCastToInterface<test_Named>(square);
    FAIL() << "no exception";
  } catch (java_lang_ClassCastException* e) {
    std::string expected = std::string(test_Square::classRecord.name) + "->" + test_Named::classRecord.name;
    EXPECT_EQ(text(e->getMessage()), expected);
    EXPECT_EQ(expected.substr(0, 1), "C");
    EXPECT_EQ(std::string(test_Named::classRecord.name).substr(0, 1), "I");
  }
}

TEST(Class, IsAssignableFrom) {
  java_lang_Class* object = &java_lang_Object::classRecord;
  EXPECT_TRUE(object->isAssignableFrom(jArrayRecordOf<java_lang_String*>()));
  EXPECT_TRUE(object->isAssignableFrom(&java_lang_String::classRecord));
  EXPECT_FALSE(object->isAssignableFrom(&test_Shape::classRecord));
  EXPECT_FALSE(java_lang_String::classRecord.isAssignableFrom(&test_Shape::classRecord));
  EXPECT_TRUE(test_Shape::classRecord.isAssignableFrom(&test_NamedSquare::classRecord));
  EXPECT_TRUE(java_lang_Exception::classRecord.isAssignableFrom(&java_lang_NumberFormatException::classRecord));
  EXPECT_FALSE(java_lang_Exception::classRecord.isAssignableFrom(&java_lang_StackOverflowError::classRecord));
}

TEST(Class, NamesOfRecords) {
  EXPECT_EQ(text(jArrayRecordOf<jint>()->getName()), "A44");
  EXPECT_EQ(text(jArrayRecordOf<java_lang_String*>()->getName()), "A31");
  EXPECT_EQ(text(jIntClass.getName()), "I");
  EXPECT_EQ(text(java_lang_Object::classRecord.getName()), "jlO");
  EXPECT_EQ(text(java_lang_Class::classRecord.getName()), "jlC");
  EXPECT_EQ(text(java_lang_String::classRecord.getName()), "jlS");
  EXPECT_EQ(text(java_lang_Throwable::classRecord.getName()), "jlT");
  EXPECT_EQ(java_lang_Class::classRecord.getClass(), &java_lang_Class::classRecord);
  EXPECT_EQ(jArrayRecordOf<jlong>()->instanceSize, -8);
  EXPECT_EQ(jArrayRecordOf<jchar>()->instanceSize, -2);
  EXPECT_EQ(jArrayRecordOf<jint>()->items[0], &jIntClass);
  EXPECT_EQ(jArrayRecordOf<jArray<jint>*>()->items[0], jArrayRecordOf<jint>());
  EXPECT_EQ(test_Shape::classRecord.isInterface, 1);
  EXPECT_EQ(test_Shape::classRecord.count, 0);
  EXPECT_EQ(jIntClass.count, -1);
}

// Classes are numbered in case-insensitive order of their full names, and
// the list runs from the last registered record back to A1.
TEST(Class, NumberingFollowsCaseInsensitiveNameOrder) {
  java_lang_Class* last = nullptr;
  int previousNumber = 1 << 30;
  for (java_lang_Class* rec = jAllClasses; rec != nullptr; rec = rec->next) {
    if (rec->name[0] == 'C' && rec->name[1] >= '0' && rec->name[1] <= '9') {
      int number = atoi(rec->name + 1);
      EXPECT_EQ(number, previousNumber - 1 < (1 << 30) - 1 ? previousNumber - 1 : number);
      previousNumber = number;
    }
    last = rec;
  }
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->name, "A5");  // the lowest array record this build has
  EXPECT_EQ(previousNumber, 1);
}

TEST(Class, PrimitiveClassByName) {
  EXPECT_EQ(java_lang_Class::getPrimitiveClass("byte"_j), &jByteClass);
  EXPECT_EQ(java_lang_Class::getPrimitiveClass("boolean"_j), &jBooleanClass);
  EXPECT_EQ(java_lang_Class::getPrimitiveClass("int"_j), &jIntClass);
  EXPECT_EQ(java_lang_Class::getPrimitiveClass("xyz"_j), nullptr);
}

TEST(Array, FillHelpersAndLiterals) {
  auto* empty = jNewArray<jfloatArray*>(0);
  EXPECT_EQ(jFillFloatArrays(empty, 5), empty);
  auto* grid = jFillFloatArrayArrayArrays(jNewArray<jArray<jArray<jfloatArray*>*>*>(2), 3, 4);
  ASSERT_EQ(grid->data[1]->length, 3);
  EXPECT_EQ(grid->data[1]->data[2]->length, 4);
  EXPECT_EQ(grid->data[1]->data[2]->data[0], nullptr);
  jbyteArray* bytes = jInitByteArray(jNewArray<jbyte>(2), 0x1ff, 0x80);
  EXPECT_EQ(bytes->data[0], jbyte(-1));
  EXPECT_EQ(bytes->data[1], jbyte(-128));
}

TEST(Array, CopyHandlesOverlap) {
  jintArray* a = jArrayOf<jint>(1, 2, 3, 4, 5);
  jArrayCopy(a, 0, a, 1, 4);
  EXPECT_EQ(a->data[0], 1);
  EXPECT_EQ(a->data[1], 1);
  EXPECT_EQ(a->data[4], 4);
  jlongArray* wide = jArrayOf<jlong>(jlong(1) << 40, 7);
  jlongArray* target = jNewArray<jlong>(2);
  jArrayCopy(wide, 0, target, 0, 2);
  EXPECT_EQ(target->data[0], jlong(1) << 40);
}

TEST(Filler, BodiesThrowTheirErrors) {
  EXPECT_THROW(jThrowNoSuchMethodError(), java_lang_NoSuchMethodError*);
  EXPECT_THROW(jThrowAbstractMethodError(), java_lang_IncompatibleClassChangeError*);
  jNoOp();
}
