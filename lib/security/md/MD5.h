// The MD5 message digest of RFC 1321, for messages shorter than 2^29
// bytes (the byte count is kept in 32 bits). One digest per object.
#pragma once
#include "lib/security/md/MessageDigest.h"

class security_md_MD5 : public security_md_MessageDigest {
  J_CLASS(security_md_MD5)

public:
  security_md_MD5();

  // The 16-byte digest, after data[off .. off + len).
  jbyteArray* digest(jbyteArray* data, jint off, jint len) override;

  void update(jbyteArray* b, jint off, jint len);

  // The chaining values A, B, C, D.
  jintArray* state;
  // Bytes consumed so far.
  jint count;
  // The block being filled, and the same as 16 little-endian words during
  // a transform.
  jbyteArray* buffer;
  jintArray* block;

private:
  void update(jbyte b);
  void pad();
  void transform();
};
