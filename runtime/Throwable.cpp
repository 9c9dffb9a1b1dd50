#include "runtime/Throwable.h"

#include <cerrno>
#include <cstring>

#include "runtime/J.h"

java_lang_Throwable* volatile jThrowableInFlight;
java_lang_OutOfMemoryError* jOutOfMemoryError;

J_DEFINE_RECORD_(java_lang_Throwable, "jlT", jint(sizeof(java_lang_Throwable)), nullptr,
                 &java_lang_Object::classRecord, 0, nullptr)
J_DEFINE_CLASS(java_lang_Exception, java_lang_Throwable, nullptr)
J_DEFINE_CLASS(java_lang_Error, java_lang_Throwable, nullptr)
J_DEFINE_CLASS(java_lang_RuntimeException, java_lang_Exception, nullptr)
J_DEFINE_CLASS(java_lang_IllegalArgumentException, java_lang_RuntimeException, nullptr)
J_DEFINE_CLASS(java_lang_NumberFormatException, java_lang_IllegalArgumentException, nullptr)
J_DEFINE_CLASS(java_lang_IndexOutOfBoundsException, java_lang_RuntimeException, nullptr)
J_DEFINE_CLASS(java_lang_ArrayIndexOutOfBoundsException, java_lang_IndexOutOfBoundsException, nullptr)
J_DEFINE_CLASS(java_lang_StringIndexOutOfBoundsException, java_lang_IndexOutOfBoundsException, nullptr)
J_DEFINE_CLASS(java_lang_NullPointerException, java_lang_RuntimeException, nullptr)
J_DEFINE_CLASS(java_lang_ArithmeticException, java_lang_RuntimeException, nullptr)
J_DEFINE_CLASS(java_lang_ClassCastException, java_lang_RuntimeException, nullptr)
J_DEFINE_CLASS(java_util_NoSuchElementException, java_lang_RuntimeException, nullptr)
J_DEFINE_CLASS(java_lang_CloneNotSupportedException, java_lang_Exception, nullptr)
J_DEFINE_CLASS(java_lang_InterruptedException, java_lang_Exception, nullptr)
J_DEFINE_CLASS(java_io_IOException, java_lang_Exception, nullptr)
J_DEFINE_CLASS(java_io_EOFException, java_io_IOException, nullptr)
J_DEFINE_CLASS(java_io_FileNotFoundException, java_io_IOException, nullptr)
J_DEFINE_CLASS(java_io_UTFDataFormatException, java_io_IOException, nullptr)
J_DEFINE_CLASS(java_io_InterruptedIOException, java_io_IOException, nullptr)
J_DEFINE_CLASS(java_net_MalformedURLException, java_io_IOException, nullptr)
J_DEFINE_CLASS(java_net_UnknownHostException, java_io_IOException, nullptr)
J_DEFINE_CLASS(java_util_zip_ZipException, java_io_IOException, nullptr)
J_DEFINE_CLASS(java_util_zip_DataFormatException, java_lang_Exception, nullptr)
J_DEFINE_CLASS(java_lang_LinkageError, java_lang_Error, nullptr)
J_DEFINE_CLASS(java_lang_IncompatibleClassChangeError, java_lang_LinkageError, nullptr)
J_DEFINE_CLASS(java_lang_NoSuchMethodError, java_lang_IncompatibleClassChangeError, nullptr)
J_DEFINE_CLASS(java_lang_AbstractMethodError, java_lang_IncompatibleClassChangeError, nullptr)
J_DEFINE_CLASS(java_lang_ThreadDeath, java_lang_Error, nullptr)
J_DEFINE_CLASS(java_lang_VirtualMachineError, java_lang_Error, nullptr)
J_DEFINE_CLASS(java_lang_InternalError, java_lang_VirtualMachineError, nullptr)
J_DEFINE_CLASS(java_lang_OutOfMemoryError, java_lang_VirtualMachineError, nullptr)
J_DEFINE_CLASS(java_lang_StackOverflowError, java_lang_VirtualMachineError, nullptr)

java_lang_String* java_lang_Throwable::toString() {
  java_lang_String* name = getClass()->getName();
  if (message == nullptr) return name;
  auto* text = jnew<java_lang_StringBuffer>();
  return text->append(name)->append(": ")->append(message)->toString();
}

java_lang_StringIndexOutOfBoundsException::java_lang_StringIndexOutOfBoundsException(jint index)
    : java_lang_IndexOutOfBoundsException(
          jnew<java_lang_StringBuffer>()->append("String index out of range: ")->append(index)->toString()) {}

void jThrowErrnoIOException() { jThrowErrnoIOException(errno); }

void jThrowErrnoIOException(int error) {
  jThrow(jnew<java_io_IOException>(jStringFromAnsi(strerror(error), -1)));
}

// Allocates nothing: the instance is made at start-up.
void* jThrowOutOfMemory(size_t) { jThrow(jOutOfMemoryError); }
