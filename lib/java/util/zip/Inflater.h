// Decompression of raw deflate data (zip entries, nowrap) or zlib-wrapped
// data (PNG image data) on zlib.
//
// Use: setInput with a range of compressed bytes, then inflate into an
// output array until it answers -1 or sets `finished`. More input is needed
// when `len` (the input bytes not yet read) is 0 and `finished` is not set;
// set `finish` once the last input has been given. A stream that asks for a
// preset dictionary sets `needsDictionary` and makes no further progress:
// there is no way to supply one, so callers treat it as corrupt data.
// end() frees zlib's state at once; otherwise it goes with the object.
#pragma once
#include "lib/java/util/zip/ZLIB.h"

class java_util_zip_Inflater : public java_util_zip_ZLIB {
  J_CLASS(java_util_zip_Inflater)

public:
  // A zlib-format inflater.
  java_util_zip_Inflater();
  // nowrap: raw deflate data without the zlib header and trailer.
  explicit java_util_zip_Inflater(jboolean nowrap);

  // Hands over b[off .. off + len) as the next input; the bytes are not
  // copied, so b must stay unchanged while they are consumed. Throws
  // NullPointerException for a null b, ArrayIndexOutOfBoundsException for a
  // range outside b.
  void setInput(jbyteArray* b, jint off, jint len);

  // Inflates into b[off .. off + len): the bytes produced, or -1 when the end
  // of the stream was reached and this call produced nothing. Corrupt or
  // malformed data throws java_util_zip_DataFormatException with zlib's
  // message; zlib running out of memory throws OutOfMemoryError.
  jint inflate(jbyteArray* b, jint off, jint len);

  // Back to fresh input with the same format; keeps zlib's state.
  void reset();

  // Frees zlib's state now. The inflater is unusable afterwards (inflate and
  // reset throw NullPointerException); ending twice does nothing.
  void end();

  // The stream needs a preset dictionary (see above).
  jboolean needsDictionary;

private:
  void init(jboolean nowrap);
  jint resultOf(int zlibResult, jint produced, jboolean progressed);
  [[noreturn]] void throwDataFormat(int zlibResult);
  void ensureOpen();
};
