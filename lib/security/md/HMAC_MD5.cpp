#include "lib/security/md/HMAC_MD5.h"

#include "lib/security/md/MD5.h"

J_DEFINE_CLASS(security_md_HMAC_MD5, security_md_MessageDigest, nullptr)

namespace {

constexpr jint kBlockBytes = 64;
constexpr jint kInnerPad = 0x36;
constexpr jint kOuterPad = 0x5C;

}  // namespace

security_md_HMAC_MD5::security_md_HMAC_MD5(jbyteArray* key) : key(key) {
  if (key->length > kBlockBytes) this->key = jnew<security_md_MD5>()->digest(key, 0, key->length);
}

// The key filled with zeros to one block, every byte combined with pad.
jbyteArray* security_md_HMAC_MD5::paddedKey(jint pad) {
  jbyteArray* block = jNewArray<jbyte>(kBlockBytes);
  for (jint i = 0; i < kBlockBytes; i++) block->data[i] = jbyte((i < key->length ? key->data[i] : 0) ^ pad);
  return block;
}

jbyteArray* security_md_HMAC_MD5::digest(jbyteArray* data, jint off, jint len) {
  auto* inner = jnew<security_md_MD5>();
  inner->update(paddedKey(kInnerPad), 0, kBlockBytes);
  jbyteArray* innerDigest = inner->digest(data, off, len);
  auto* outer = jnew<security_md_MD5>();
  outer->update(paddedKey(kOuterPad), 0, kBlockBytes);
  return outer->digest(innerDigest, 0, innerDigest->length);
}
