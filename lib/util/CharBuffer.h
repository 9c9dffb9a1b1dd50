// A character sequence used as a hash key, with a cached hash. Its hash runs
// from the first character to the last (String's runs the other way), and it
// is never equal to a String.
#pragma once
#include "runtime/J.h"

class util_CharBuffer : public java_lang_Object {
  J_CLASS(util_CharBuffer)

public:
  // Copies data[offset .. offset + count - 1]; count <= 0 gives an empty
  // buffer without an array.
  util_CharBuffer(jcharArray* data, jint offset, jint count);

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override;

  // A buffer with its own copy of the characters and the same cached hash.
  util_CharBuffer* copy();

  jcharArray* value;
  jint offset;
  jint count;
  jint hash;  // 0: not computed yet

protected:
  // For subclasses that manage value, offset and count themselves.
  util_CharBuffer() : value(nullptr), offset(0), count(0), hash(0) {}
};
