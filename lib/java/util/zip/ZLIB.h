// The shared base of zlib-backed streams: zlib's state and the input the
// caller has handed over.
//
// zlib's stream record and every block zlib allocates come from pointer-free
// collector memory, which the collector does not scan, so the pointers zlib
// keeps inside its state cannot keep those blocks alive. The holder (ordinary,
// scanned collector memory referenced from the object) lists the stream record
// and every live block; the blocks therefore live exactly as long as the
// object is reachable or until zlib frees them.
#pragma once
#include "runtime/J.h"

struct z_stream_s;

class java_util_zip_ZLIB : public java_lang_Object {
  J_RECORD(java_util_zip_ZLIB)

public:
  // zlib's memory callbacks; opaque is the owning object.
  static void* zalloc(void* opaque, unsigned items, unsigned size);
  static void zfree(void* opaque, void* block);

  // The holder: entry 0 the stream record, 1 the list's capacity, 2 the
  // count of used entries (header included), then the blocks. Null once the
  // stream has been ended.
  void** stream;
  // The input given by setInput, its next unread byte and the bytes left.
  jbyteArray* buf;
  jint off;
  jint len;
  // The end of the compressed stream was reached.
  jboolean finished;
  // The caller has supplied all input.
  jboolean finish;

protected:
  // Clears the fields and sets up a cleared stream record with the
  // callbacks above.
  java_util_zip_ZLIB();

  void allocStream();
  void clearStream();
  // Releases the stream record and every block zlib has not freed.
  void releaseStream();
  z_stream_s* zstream();
};
