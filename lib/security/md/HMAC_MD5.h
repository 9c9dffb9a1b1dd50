// HMAC-MD5 (RFC 2104, 64-byte blocks). Each digest uses fresh MD5 objects,
// so one HMAC object signs any number of messages.
#pragma once
#include "lib/security/md/MessageDigest.h"

class security_md_HMAC_MD5 : public security_md_MessageDigest {
  J_CLASS(security_md_HMAC_MD5)

public:
  // A key of at most 64 bytes is kept as given (not copied); a longer one
  // is replaced by its MD5 digest.
  explicit security_md_HMAC_MD5(jbyteArray* key);

  jbyteArray* digest(jbyteArray* data, jint off, jint len) override;

  jbyteArray* key;

private:
  jbyteArray* paddedKey(jint pad);
};
