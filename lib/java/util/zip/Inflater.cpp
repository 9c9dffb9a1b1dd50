#include "lib/java/util/zip/Inflater.h"

#include <zlib.h>

J_DEFINE_CLASS(java_util_zip_Inflater, java_util_zip_ZLIB, nullptr)

namespace {

// Where zlib's input points when there is none; zlib never reads it.
Bytef noInput;

// Raw deflate (zip entries) or the zlib format with header and trailer.
constexpr int kRawWindowBits = -MAX_WBITS;
constexpr int kZlibWindowBits = MAX_WBITS;

jboolean rangeOutside(jbyteArray* b, jint off, jint len) {
  return off < 0 || len < 0 || int64_t(off) + len > b->length;
}

java_lang_String* zlibMessage(z_stream* z) { return z->msg ? jStringFromAnsi(z->msg, -1) : nullptr; }

}  // namespace

java_util_zip_Inflater::java_util_zip_Inflater() : java_util_zip_Inflater(false) {}

java_util_zip_Inflater::java_util_zip_Inflater(jboolean nowrap) : needsDictionary(false) { init(nowrap); }

// inflateInit2 passes this machine's zlib version and stream size, which
// zlib checks against its own.
void java_util_zip_Inflater::init(jboolean nowrap) {
  z_stream* z = zstream();
  int result = inflateInit2(z, nowrap ? kRawWindowBits : kZlibWindowBits);
  if (result != Z_OK) jThrow(jnew<java_lang_InternalError>(zlibMessage(z)));
}

void java_util_zip_Inflater::ensureOpen() {
  if (stream == nullptr) jThrow(jnew<java_lang_NullPointerException>());
}

void java_util_zip_Inflater::setInput(jbyteArray* b, jint inOff, jint inLen) {
  if (b == nullptr) jThrow(jnew<java_lang_NullPointerException>());
  if (rangeOutside(b, inOff, inLen)) jThrow(jnew<java_lang_ArrayIndexOutOfBoundsException>());
  buf = b;
  off = inOff;
  len = inLen;
}

// zlib writes straight into b, so the output range is checked although the
// callers always pass valid ones: a bad range must not corrupt memory.
jint java_util_zip_Inflater::inflate(jbyteArray* b, jint outOff, jint outLen) {
  if (outLen == 0) return 0;
  if (b == nullptr) jThrow(jnew<java_lang_NullPointerException>());
  if (rangeOutside(b, outOff, outLen)) jThrow(jnew<java_lang_ArrayIndexOutOfBoundsException>());
  ensureOpen();
  z_stream* z = zstream();
  z->next_out = reinterpret_cast<Bytef*>(b->data + outOff);
  z->avail_out = uInt(outLen);
  jboolean hadInput = len > 0;
  z->next_in = hadInput ? reinterpret_cast<Bytef*>(buf->data + off) : &noInput;
  z->avail_in = hadInput ? uInt(len) : 0;

  int result = ::inflate(z, finish ? Z_FINISH : Z_SYNC_FLUSH);

  jint produced = outLen - jint(z->avail_out);
  jint consumed = hadInput ? len - jint(z->avail_in) : 0;
  off += consumed;
  len -= consumed;
  z->next_in = nullptr;
  z->avail_in = 0;
  z->next_out = nullptr;
  z->avail_out = 0;
  return resultOf(result, produced, produced > 0 || consumed > 0);
}

// Z_BUF_ERROR only means that this call could not finish: with Z_FINISH
// zlib answers it whenever the output fills up before the end, so it is an
// error only when nothing moved although input was left.
jint java_util_zip_Inflater::resultOf(int zlibResult, jint produced, jboolean progressed) {
  switch (zlibResult) {
    case Z_STREAM_END:
      finished = true;
      return produced > 0 ? produced : -1;
    case Z_OK:
      return produced;
    case Z_NEED_DICT:
      needsDictionary = true;
      return produced;
    case Z_BUF_ERROR:
      if (len == 0 || progressed) return produced;
      throwDataFormat(zlibResult);
    case Z_MEM_ERROR:
      jThrow(jnew<java_lang_OutOfMemoryError>());
    default:
      throwDataFormat(zlibResult);
  }
}

void java_util_zip_Inflater::throwDataFormat(int zlibResult) {
  java_lang_String* message = zlibMessage(zstream());
  if (message == nullptr) message = jIntToString(zlibResult);
  jThrow(jnew<java_util_zip_DataFormatException>(message));
}

void java_util_zip_Inflater::reset() {
  ensureOpen();
  z_stream* z = zstream();
  inflateReset(z);
  z->next_in = nullptr;
  z->avail_in = 0;
  z->next_out = nullptr;
  z->avail_out = 0;
  buf = nullptr;
  off = 0;
  len = 0;
  finished = false;
  finish = false;
  needsDictionary = false;
}

void java_util_zip_Inflater::end() {
  if (stream == nullptr) return;
  inflateEnd(zstream());
  releaseStream();
}
