#include "lib/java/io/OutputStreamWriter.h"

J_DEFINE_CLASS(java_io_OutputStreamWriter, java_io_Writer, nullptr)

namespace {

constexpr jint kConversionBufferSize = 8192;

}  // namespace

java_io_OutputStreamWriter::java_io_OutputStreamWriter(java_io_OutputStream* out)
    : out(out), bb(jNewArray<jbyte>(kConversionBufferSize)) {}

void java_io_OutputStreamWriter::write(jcharArray* buf, jint off, jint len) {
  ensureOpen(out);
  while (len > 0) {
    jint n = len < bb->length ? len : bb->length;
    for (jint i = 0; i < n; i++) bb->data[i] = jbyte(buf->data[off + i]);
    out->write(bb, 0, n);
    off += n;
    len -= n;
  }
}

void java_io_OutputStreamWriter::write(java_lang_String* s, jint off, jint len) {
  jcharArray* chars = jNewArray<jchar>(len);
  memcpy(chars->data, s->chars + off, size_t(len > 0 ? len : 0) * sizeof(jchar));
  write(chars, 0, len);
}

// A closed writer has nothing to flush and says so rather than fault.
void java_io_OutputStreamWriter::flush() {
  ensureOpen(out);
  out->flush();
}

void java_io_OutputStreamWriter::close() {
  if (out == nullptr) return;
  flush();
  out->close();
  out = nullptr;
  bb = nullptr;
}
