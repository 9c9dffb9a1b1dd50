// A one-shot message digest: an object produces one digest.
#pragma once
#include "runtime/J.h"

class security_md_MessageDigest : public java_lang_Object {
  J_RECORD(security_md_MessageDigest)

public:
  // The digest of everything given so far plus data[off .. off + len).
  // Arguments are not checked.
  virtual jbyteArray* digest(jbyteArray* data, jint off, jint len) = 0;
};
