#include "lib/util/UnexpectedException.h"

#include <gtest/gtest.h>

#include "lib/java/io/PrintWriter.h"
#include "lib/java/lang/System.h"
#include "tests/runtime/TestText.h"

// Collects what a print stream writes.
class test_util_ByteSink : public java_io_OutputStream {
  J_CLASS(test_util_ByteSink)

public:
  void write(jint b) override { written += char(b); }
  static std::string written;  // outside the object: the collector does not scan malloc storage
};
std::string test_util_ByteSink::written;
J_DEFINE_CLASS(test_util_ByteSink, java_io_OutputStream, nullptr)

namespace {

// Runs body with System.err redirected into a sink; returns what it wrote.
template <class F>
std::string capturedErr(F body) {
  java_io_PrintStream* saved = java_lang_System::err;
  test_util_ByteSink::written.clear();
  java_lang_System::err = jnew<java_io_PrintStream>(jnew<test_util_ByteSink>(), true);
  body();
  java_lang_System::err = saved;
  return test_util_ByteSink::written;
}

template <class F>
std::string capturedWriter(F body) {
  test_util_ByteSink::written.clear();
  auto* w = jnew<java_io_PrintWriter>(jnew<test_util_ByteSink>(), false);
  body(w);
  w->flush();
  return test_util_ByteSink::written;
}

java_lang_Throwable* thrownBy(java_lang_Throwable* t) {
  try {
    util_UnexpectedException::rethrow(t);
  } catch (java_lang_Throwable* caught) {
    return caught;
  }
  return nullptr;
}

}  // namespace

TEST(UnexpectedException, RethrowPassesRuntimeExceptionsAndErrorsUnchanged) {
  auto* npe = jnew<java_lang_NullPointerException>();
  EXPECT_EQ(thrownBy(npe), npe);
  auto* oom = jnew<java_lang_OutOfMemoryError>();
  EXPECT_EQ(thrownBy(oom), oom);
  auto* nested = jnew<util_UnexpectedException>(npe, nullptr);
  EXPECT_EQ(thrownBy(nested), nested);
  // The dynamic type is kept, so a handler for the subclass catches it.
  EXPECT_THROW(util_UnexpectedException::rethrow(npe), java_lang_NullPointerException*);
}

TEST(UnexpectedException, RethrowWrapsCheckedExceptions) {
  auto* io = jnew<java_io_IOException>("disk gone"_j);
  java_lang_Throwable* thrown = thrownBy(io);
  ASSERT_EQ(thrown->getClass(), &util_UnexpectedException::classRecord);
  auto* wrapped = static_cast<util_UnexpectedException*>(thrown);
  EXPECT_EQ(wrapped->cause, io);
  EXPECT_EQ(wrapped->text, nullptr);
  EXPECT_EQ(wrapped->message, nullptr);
  EXPECT_EQ(ascii(wrapped->toString()), ascii(io->toString()));
  EXPECT_THROW(util_UnexpectedException::rethrow(io), java_lang_RuntimeException*);
}

TEST(UnexpectedException, TextIsShownInBrackets) {
  auto* io = jnew<java_io_IOException>("bad"_j);
  auto* e = jnew<util_UnexpectedException>(io, "img/a.png"_j);
  EXPECT_EQ(ascii(e->toString()), ascii(io->toString()) + " [img/a.png]");
}

// A wrapper of null (rethrow(null)) prints and converts without faulting.
TEST(UnexpectedException, NullCauseIsShownAsNull) {
  java_lang_Throwable* thrown = thrownBy(nullptr);
  ASSERT_EQ(thrown->getClass(), &util_UnexpectedException::classRecord);
  auto* e = static_cast<util_UnexpectedException*>(thrown);
  EXPECT_EQ(ascii(e->toString()), "null");
  e->text = "where"_j;
  EXPECT_EQ(ascii(e->toString()), "null [where]");
  EXPECT_EQ(capturedErr([&] { e->printStackTrace(); }), "where: null\r\nStacktrace_not_available\r\n");
}

TEST(UnexpectedException, PrintStackTraceOnSystemErr) {
  auto* io = jnew<java_io_IOException>("bad"_j);
  std::string causeLine = ascii(io->toString());
  auto* plain = jnew<util_UnexpectedException>(io, nullptr);
  EXPECT_EQ(capturedErr([&] { plain->printStackTrace(); }), causeLine + "\r\nStacktrace_not_available\r\n");
  auto* withText = jnew<util_UnexpectedException>(io, "res"_j);
  EXPECT_EQ(capturedErr([&] { withText->printStackTrace(); }),
            "res: " + causeLine + "\r\nStacktrace_not_available\r\n");
}

TEST(UnexpectedException, PrintStackTraceOnAWriter) {
  auto* io = jnew<java_io_IOException>("bad"_j);
  std::string causeLine = ascii(io->toString());
  auto* withText = jnew<util_UnexpectedException>(io, "res"_j);
  EXPECT_EQ(capturedWriter([&](java_io_PrintWriter* w) { withText->printStackTrace(w); }),
            "res: " + causeLine + "\r\nStacktrace_not_available\r\n");
  auto* ofNull = jnew<util_UnexpectedException>(nullptr, nullptr);
  EXPECT_EQ(capturedWriter([&](java_io_PrintWriter* w) { ofNull->printStackTrace(w); }),
            "null\r\nStacktrace_not_available\r\n");
  // Through a Throwable reference the class library's own printing runs.
  java_lang_Throwable* asThrowable = withText;
  EXPECT_EQ(capturedWriter([&](java_io_PrintWriter* w) { asThrowable->printStackTrace(w); }),
            causeLine + " [res]\r\nStacktrace_not_available\r\n");
}
