#include <gtest/gtest.h>

#include "tests/runtime/TestText.h"

TEST(Throwable, TextIsTheNameCodeAndMessage) {
  java_lang_String* code = java_lang_NumberFormatException::classRecord.getName();
  EXPECT_EQ(ascii(jnew<java_lang_NumberFormatException>("abc"_j)->toString()), ascii(code) + ": abc");
  EXPECT_EQ(ascii(jnew<java_lang_NumberFormatException>()->toString()), ascii(code));
  EXPECT_EQ(ascii(jnew<java_lang_Throwable>("m"_j)->toString()), "jlT: m");
}

TEST(Throwable, CaughtByClassThroughItsBases) {
  auto throwAs = [](java_lang_Throwable* t) { t->throwSelf(); };
  EXPECT_THROW(throwAs(jnew<java_io_EOFException>()), java_io_IOException*);
  EXPECT_THROW(throwAs(jnew<java_io_EOFException>()), java_lang_Exception*);
  EXPECT_THROW(throwAs(jnew<java_lang_OutOfMemoryError>()), java_lang_Error*);
  // An Exception handler does not catch errors.
  bool reachedThrowableHandler = false;
  try {
    try {
      throwAs(jOutOfMemoryError);
    } catch (java_lang_Exception*) {
      FAIL();
    }
  } catch (java_lang_Throwable* t) {
    reachedThrowableHandler = t == jOutOfMemoryError;
  }
  EXPECT_TRUE(reachedThrowableHandler);
}

TEST(Throwable, ErrnoTextBecomesTheMessage) {
  try {
    jThrowErrnoIOException(ENOENT);
    FAIL();
  } catch (java_io_IOException* e) {
    EXPECT_EQ(ascii(e->getMessage()), strerror(ENOENT));
  }
}

TEST(Throwable, OutOfMemoryArrivesAsThePreallocatedError) {
  EXPECT_NE(jOutOfMemoryError, nullptr);
  try {
    jAllocAtomic(size_t(1) << 60);
    FAIL() << "an exabyte was handed out";
  } catch (java_lang_OutOfMemoryError* e) {
    EXPECT_EQ(e, jOutOfMemoryError);
    EXPECT_EQ(e->getMessage(), nullptr);
  }
}
