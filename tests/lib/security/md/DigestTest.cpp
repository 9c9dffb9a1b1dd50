#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "lib/security/md/HMAC_MD5.h"
#include "lib/security/md/MD5.h"

namespace {

jbyteArray* bytesOf(const std::string& s) {
  jbyteArray* a = jNewArray<jbyte>(jint(s.size()));
  memcpy(a->data, s.data(), s.size());
  return a;
}

std::string hexOf(jbyteArray* a) {
  std::string out;
  char two[3];
  for (jint i = 0; i < a->length; i++) {
    snprintf(two, sizeof two, "%02x", unsigned(uint8_t(a->data[i])));
    out += two;
  }
  return out;
}

std::string md5(const std::string& message) {
  return hexOf(jnew<security_md_MD5>()->digest(bytesOf(message), 0, jint(message.size())));
}

std::string hmac(const std::string& key, const std::string& message) {
  return hexOf(jnew<security_md_HMAC_MD5>(bytesOf(key))->digest(bytesOf(message), 0, jint(message.size())));
}

std::string randomBytes(std::mt19937& rng, size_t n) {
  std::string s(n, '\0');
  for (char& c : s) c = char(rng());
  return s;
}

// openssl's answer for the message (and key, for HMAC), through a file.
std::string openssl(const std::string& message, const std::string* key) {
  std::string path = (std::filesystem::temp_directory_path() / ("digest-" + std::to_string(getpid()))).string();
  FILE* f = fopen(path.c_str(), "wb");
  fwrite(message.data(), 1, message.size(), f);
  fclose(f);
  std::string command = "openssl dgst -md5 -r";
  if (key != nullptr) {
    // An empty key pads to the same block as one zero byte.
    command += " -mac HMAC -macopt hexkey:" + (key->empty() ? std::string("00") : hexOf(bytesOf(*key)));
  }
  command += " " + path + " 2>/dev/null";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  char chunk[256];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
  pclose(pipe);
  std::filesystem::remove(path);
  return out.substr(0, 32);
}

}  // namespace

TEST(MD5, Rfc1321TestSuite) {
  EXPECT_EQ(md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5("a"), "0cc175b9c0f1b6a831c399e269772661");
  EXPECT_EQ(md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(md5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(md5("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b");
  EXPECT_EQ(md5("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
            "d174ab98d277d9f5a5611c2c9f419d9f");
  EXPECT_EQ(md5("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
            "57edf4a22be3c955ac49da2e2107b67a");
}

// Lengths around the padding boundary (55 fits one block, 56 needs two)
// and the block size, then random messages, all against openssl.
TEST(MD5, AgreesWithOpenssl) {
  if (system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl";
  std::mt19937 rng(1321);
  for (size_t n : {55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 100000}) {
    std::string m = randomBytes(rng, n);
    EXPECT_EQ(md5(m), openssl(m, nullptr)) << n;
  }
}

TEST(MD5, DigestTakesARangeAfterEarlierUpdates) {
  auto* d = jnew<security_md_MD5>();
  d->update(bytesOf("message "), 0, 8);
  EXPECT_EQ(hexOf(d->digest(bytesOf("xxdigestyy"), 2, 6)), md5("message digest"));
}

TEST(HMAC_MD5, Rfc2202TestCases) {
  EXPECT_EQ(hmac(std::string(16, '\x0b'), "Hi There"), "9294727a3638bb1c13f48ef8158bfc9d");
  EXPECT_EQ(hmac("Jefe", "what do ya want for nothing?"), "750c783e6ab0b503eaa86e310a5db738");
  EXPECT_EQ(hmac(std::string(16, '\xaa'), std::string(50, '\xdd')), "56be34521d144c88dbb8c733f0e8b3f6");
  std::string key4;
  for (int i = 1; i <= 25; i++) key4 += char(i);
  EXPECT_EQ(hmac(key4, std::string(50, '\xcd')), "697eaf0aca3a3aea3a75164746ffaa79");
  EXPECT_EQ(hmac(std::string(16, '\x0c'), "Test With Truncation"), "56461ef2342edc00f9bab995690efd4c");
  EXPECT_EQ(hmac(std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First"),
            "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd");
  EXPECT_EQ(hmac(std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"),
            "6f630fad67cda0ee1fb1f562db3aa53e");
}

TEST(HMAC_MD5, AgreesWithOpensslAndIsReusable) {
  if (system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl";
  std::mt19937 rng(2104);
  for (size_t keyLength : {0, 1, 16, 63, 64, 65, 200}) {
    std::string key = randomBytes(rng, keyLength);
    std::string m = randomBytes(rng, rng() % 3000);
    auto* mac = jnew<security_md_HMAC_MD5>(bytesOf(key));
    std::string first = hexOf(mac->digest(bytesOf(m), 0, jint(m.size())));
    EXPECT_EQ(first, openssl(m, &key)) << keyLength;
    EXPECT_EQ(hexOf(mac->digest(bytesOf(m), 0, jint(m.size()))), first);
  }
  jbyteArray* key64 = bytesOf(std::string(64, 'k'));
  EXPECT_EQ(jnew<security_md_HMAC_MD5>(key64)->key, key64);
  EXPECT_EQ(jnew<security_md_HMAC_MD5>(bytesOf(std::string(65, 'k')))->key->length, 16);
}
