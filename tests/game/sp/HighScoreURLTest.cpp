#include "game/sp/HighScoreURL.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

#include "tests/game/sp/UserFilesFixture.h"

using namespace userfiles;

namespace {

const char* const kTemplate = "http://scores.example/hs?g=v.02x-d.00112233445566778899aabbccddeeff";
// 2026-12-19 13:05:09.007 GMT: "hh" is 01.
constexpr jlong kTime = 1797685509007LL;

java_lang_String* text(const std::string& s) { return jStringFromAnsi(s.data(), jint(s.size())); }

std::string ascii(java_lang_String* s) { return s == nullptr ? "<null>" : std::string(s->toAnsi()); }

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[256];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Standard Base64 turned into the link's alphabet: '_' and '*' for '+'
// and '/', no padding.
std::string linkBase64(std::string standard) {
  std::string out;
  for (char c : standard) {
    if (c == '=') continue;
    out += c == '+' ? '_' : c == '/' ? '*' : c;
  }
  return out;
}

// openssl's HMAC-MD5 of the file's bytes in the link's Base64.
std::string opensslMac(const ScratchDir& dir, const Bytes& message, const std::string& hexKey) {
  writeFile(dir.file("signed"), message);
  return linkBase64(run("openssl dgst -md5 -mac HMAC -macopt hexkey:" + hexKey + " -binary " + dir.file("signed") +
                        " | openssl base64 -A"));
}

std::string opensslBase64(const ScratchDir& dir, const Bytes& bytes) {
  writeFile(dir.file("plain"), bytes);
  return linkBase64(run("openssl base64 -A -in " + dir.file("plain")));
}

java_lang_String* makeLink(const std::string& pattern, java_lang_String* name, java_lang_String* key = nullptr) {
  return sp_HighScoreURL::linkText(text(pattern), key, 0, 12, 34567, 3, name, 19088743, kTime);
}

}  // namespace

TEST(HighScoreURL, SignedLinkCheckedWithOpenssl) {
  ScratchDir dir;
  java_lang_String* name = text("Zo\xEB");  // ë: C3 AB in modified UTF-8
  std::string encodedName = opensslBase64(dir, Bytes{'Z', 'o', 0xC3, 0xAB});

  std::string built = ascii(makeLink(kTemplate, name));
  std::string signedText =
      "v.02x-r.0-l.12-s.34567-f.3-n." + encodedName + "-t.20261219010509007-m.19088743-c.100512";
  std::string prefix = "http://scores.example/hs?g=";
  ASSERT_EQ(built.substr(0, prefix.size() + signedText.size() + 3), prefix + signedText + "-d.");
  std::string mac = built.substr(prefix.size() + signedText.size() + 3);
  EXPECT_EQ(mac, opensslMac(dir, Bytes(signedText.begin(), signedText.end()), "00112233445566778899aabbccddeeff"));
  EXPECT_EQ(mac.size(), 22u);  // 16 bytes

  // Without a name there is no name field; a key from the setting signs
  // instead of the template's.
  std::string unnamed = ascii(makeLink(kTemplate, nullptr, "0a0B"_j));
  std::string unnamedSigned = "v.02x-r.0-l.12-s.34567-f.3-t.20261219010509007-m.19088743-c.100512";
  ASSERT_EQ(unnamed.substr(0, prefix.size() + unnamedSigned.size() + 3), prefix + unnamedSigned + "-d.");
  EXPECT_EQ(unnamed.substr(prefix.size() + unnamedSigned.size() + 3),
            opensslMac(dir, Bytes(unnamedSigned.begin(), unnamedSigned.end()), "0a0b"));
  EXPECT_EQ(ascii(makeLink(kTemplate, nullptr, "0a0"_j)), "<null>");  // half a byte: no link

  // A window target stays at the end and is not part of the key.
  std::string targeted = ascii(makeLink(std::string(kTemplate) + ",_popup", nullptr));
  EXPECT_EQ(targeted.substr(targeted.size() - 7), ",_popup");
  EXPECT_EQ(targeted.substr(0, targeted.size() - 7), ascii(makeLink(kTemplate, nullptr)));
}

TEST(HighScoreURL, TheVersionMarkDecidesTheCField) {
  const struct {
    char mark;
    bool field;
  } cases[] = {{'2', true}, {'9', true}, {'a', true}, {'1', false}, {'0', false}, {'.', false}, {'-', false}, {':', false}};
  for (auto c : cases) {
    std::string pattern = "https://h/x=v.0" + std::string(1, c.mark) + "-d.ab";
    std::string built = ascii(makeLink(pattern, nullptr));
    ASSERT_NE(built, "<null>") << c.mark;
    EXPECT_EQ(built.find("-c.100512") != std::string::npos, c.field) << c.mark;
  }
}

TEST(HighScoreURL, InvalidTemplatesOfferNoLink) {
  const char* invalid[] = {
      "",
      "http://h/x?v.02-d.ab",           // no "=v."
      "http://h/x=v.02",                // no "-d."
      "http://h/x-d.ab=v.02",           // the key before the version
      "http://h/x=v.02-d.",             // no key
      "http://h/x=v.02-d.abc",          // half a byte
      "http://h/x=v.02-d.zz",           // not hexadecimal
      "ftp://h/x=v.02-d.ab",            // not a web address
      "javascript:alert(1)//=v.02-d.ab",
      "file:///etc/x=v.02-d.ab",
      "http://h/a,b=v.02-d.ab",         // a comma would split the link
      "http://h/x=v.-d.ab",             // no room for the version
  };
  for (const char* pattern : invalid) {
    EXPECT_FALSE(sp_HighScoreURL::isValidTemplate(text(pattern))) << pattern;
    EXPECT_EQ(ascii(makeLink(pattern, nullptr)), "<null>") << pattern;
  }
  EXPECT_FALSE(sp_HighScoreURL::isValidTemplate(nullptr));
  EXPECT_TRUE(sp_HighScoreURL::isValidTemplate(text(kTemplate)));
  EXPECT_TRUE(sp_HighScoreURL::isValidTemplate(text("HTTPS://h/x=v.1-d.AB,_blank")));
}
