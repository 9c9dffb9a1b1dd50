#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "lib/java/util/zip/Adler32.h"
#include "lib/java/util/zip/CRC32.h"

namespace {

jbyteArray* bytesOf(const char* text) {
  jint n = jint(strlen(text));
  jbyteArray* a = jNewArray<jbyte>(n);
  memcpy(a->data, text, size_t(n));
  return a;
}

jbyteArray* randomBytes(jint n, unsigned seed) {
  std::mt19937 rng(seed);
  jbyteArray* a = jNewArray<jbyte>(n);
  for (jint i = 0; i < n; i++) a->data[i] = jbyte(rng());
  return a;
}

}  // namespace

TEST(Checksum, KnownValuesAndStartValues) {
  java_util_zip_Checksum* crc = jCastToInterface<java_util_zip_Checksum>(jnew<java_util_zip_CRC32>());
  java_util_zip_Checksum* adler = jCastToInterface<java_util_zip_Checksum>(jnew<java_util_zip_Adler32>());
  EXPECT_EQ(crc->getValue(), 0);
  EXPECT_EQ(adler->getValue(), 1);
  jbyteArray* abc = bytesOf("abc");
  crc->update(abc, 0, 3);
  adler->update(abc, 0, 3);
  EXPECT_EQ(crc->getValue(), 0x352441C2);
  EXPECT_EQ(adler->getValue(), 0x024D0127);
  crc->reset();
  adler->reset();
  EXPECT_EQ(crc->getValue(), 0);
  EXPECT_EQ(adler->getValue(), 1);
}

// Values with the top bit set come out zero-extended, and a sum built up
// range by range equals zlib's over the whole.
TEST(Checksum, PiecewiseUpdatesEqualZlib) {
  jbyteArray* data = randomBytes(100000, 7);
  auto* crc = jnew<java_util_zip_CRC32>();
  auto* adler = jnew<java_util_zip_Adler32>();
  jint pieces[] = {0, 1, 17, 5551, 5552, 40000, 100000};
  for (size_t i = 0; i + 1 < std::size(pieces); i++) {
    crc->update(data, pieces[i], pieces[i + 1] - pieces[i]);
    adler->update(data, pieces[i], pieces[i + 1] - pieces[i]);
  }
  auto* raw = reinterpret_cast<const Bytef*>(data->data);
  EXPECT_EQ(crc->getValue(), jlong(crc32(0, raw, 100000)));
  EXPECT_EQ(adler->getValue(), jlong(adler32(1, raw, 100000)));

  auto* top = jnew<java_util_zip_CRC32>();
  top->update(bytesOf("The quick brown fox jumps over the lazy dog"), 0, 43);
  EXPECT_EQ(top->getValue(), 0x414FA339LL);
  EXPECT_GT(top->getValue(), 0);
}
