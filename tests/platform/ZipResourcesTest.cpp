#include "platform/ZipResources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "os/EmbeddedResources.h"
#include "platform/ArchiveScramble.h"
#include "tests/platform/ZipBuilder.h"
#include "tests/runtime/TestText.h"

namespace fs = std::filesystem;

namespace {

java_lang_String* str(const std::string& s) { return jStringFromAnsi(s.c_str(), jint(s.size())); }

std::string bytesOf(rt_Resource* r) {
  return std::string(reinterpret_cast<const char*>(r->data->data) + r->offset, size_t(r->length));
}

rt_ZipResources* open(const std::vector<ZipEntrySpec>& specs) {
  auto* set = jnew<rt_ZipResources>();
  set->addArchive(toByteArray(buildZip(specs)), nullptr);
  return set;
}

std::string zipFailure(const std::vector<uint8_t>& zip) {
  try {
    jnew<rt_ZipResources>()->addArchive(toByteArray(zip), nullptr);
  } catch (java_io_IOException* e) {
    return ascii(e->getClass()->getName()) + " " + ascii(e->getMessage());
  }
  return "no failure";
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& p, const std::string& content) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

int run(const std::string& command) { return system(command.c_str()); }

}  // namespace

TEST(ZipResources, EntriesAreFoundWithoutRegardToCase) {
  rt_ZipResources* set = open({{"Gfx/A.png", "png bytes"}, {"gfx/a.jpg", "jpg bytes", true}});
  rt_Resource* png = set->getResource("GFX/a.PNG"_j);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(bytesOf(png), "png bytes");
  EXPECT_EQ(ascii(png->name), "Gfx/A.png");
  // The later entry with the same stem takes the alias over.
  rt_Resource* alias = set->getResource("gfx/a.?"_j);
  ASSERT_NE(alias, nullptr);
  EXPECT_TRUE(alias->isAlias());
  EXPECT_EQ(alias->length, rt_Resource::extensionCode("x.jpg"_j));
  EXPECT_EQ(bytesOf(set->getResource("gfx/a.jpg"_j)), "jpg bytes");
}

TEST(ZipResources, AliasesSkipFontsAnimationsAndMasks) {
  rt_ZipResources* set = open({{"font.fmc", "f"}, {"walk.anm", "w"}, {"door+.png", "m"}, {"door!.png", "d"},
                               {"levels/one", "l"}});
  EXPECT_EQ(set->getResource("font.?"_j), nullptr);
  EXPECT_EQ(set->getResource("walk.?"_j), nullptr);
  EXPECT_EQ(set->getResource("door+.?"_j), nullptr);
  rt_Resource* alias = set->getResource("door.?"_j);
  ASSERT_NE(alias, nullptr);
  EXPECT_EQ(alias->length, 1893409);
  EXPECT_EQ(set->getResource("levels/one.?"_j), nullptr);
}

TEST(ZipResources, NestedArchivesAddTheirEntries) {
  std::vector<uint8_t> inner = buildZip({{"inner/x.txt", "inside"}});
  std::string innerBytes(inner.begin(), inner.end());
  rt_ZipResources* set = open({{"a.txt", "outside"}, {"extra.zip", innerBytes, true}, {"b.txt", "after"}});
  EXPECT_EQ(set->getResource("extra.zip"_j), nullptr);
  ASSERT_NE(set->getResource("inner/x.txt"_j), nullptr);
  EXPECT_EQ(bytesOf(set->getResource("inner/x.txt"_j)), "inside");
  EXPECT_EQ(bytesOf(set->getResource("b.txt"_j)), "after");
}

// level-1.zip holds level-2.zip ... down to level-<depth>.zip, which holds
// deep.txt; alternately deflated and stored.
std::vector<uint8_t> nestedChain(int depth) {
  std::vector<uint8_t> zip = buildZip({{"deep.txt", "bottom"}});
  for (int level = depth; level >= 1; level--) {
    std::string bytes(zip.begin(), zip.end());
    zip = buildZip({{"level-" + std::to_string(level) + ".zip", bytes, level % 2 == 0}});
  }
  return zip;
}

TEST(ZipResources, NestingEndsAtEightArchivesDeep) {
  ASSERT_EQ(rt_ZipResources::kMaxNesting, 8);
  auto* set = jnew<rt_ZipResources>();
  set->addArchive(toByteArray(nestedChain(8)), nullptr);
  EXPECT_EQ(bytesOf(set->getResource("deep.txt"_j)), "bottom");
  EXPECT_EQ(set->nesting, 0);
  EXPECT_EQ(zipFailure(nestedChain(9)), ascii(java_util_zip_ZipException::classRecord.getName()) +
                                            " level-9.zip: nested too deep");
  // A failure deep inside leaves the count as it was.
  auto* reused = jnew<rt_ZipResources>();
  EXPECT_THROW(reused->addArchive(toByteArray(nestedChain(12)), nullptr), java_util_zip_ZipException*);
  EXPECT_EQ(reused->nesting, 0);
}

TEST(ZipResources, DamagedArchivesFailNamingTheEntry) {
  EXPECT_EQ(zipFailure(buildZip({{"good.txt", "g"}, {"bad.txt", "data", false, 0, 1}})),
            ascii(java_util_zip_ZipException::classRecord.getName()) + " bad.txt: crc");
  EXPECT_EQ(zipFailure(buildZip({{"secret.txt", "s", false, 0x0009}})),
            ascii(java_util_zip_ZipException::classRecord.getName()) + " 9/10");

  std::vector<uint8_t> truncated = buildZip({{"long.txt", std::string(100, 'x')}}, false);
  truncated.resize(truncated.size() - 10);
  EXPECT_EQ(zipFailure(truncated), ascii(java_io_EOFException::classRecord.getName()) + " long.txt: 100>128");

  std::vector<uint8_t> corrupt = buildZip({{"c.txt", std::string(5000, 'y'), true}});
  for (size_t i = 40; i < corrupt.size() - 50; i += 7) corrupt[i] ^= 0x5a;
  std::string failure = zipFailure(corrupt);
  EXPECT_TRUE(failure.find(" c.txt") != std::string::npos) << failure;

  // A stated size beyond what deflate can give fails before allocating it.
  std::vector<uint8_t> inflated = buildZip({{"big.txt", "small", true}});
  for (int i = 0; i < 4; i++) inflated[22 + i] = i < 3 ? 0xff : 0x7f;
  EXPECT_EQ(zipFailure(inflated), ascii(java_io_EOFException::classRecord.getName()) + " big.txt");

  // Only the central directory follows the last entry: that is the end.
  EXPECT_EQ(zipFailure(buildZip({{"fine.txt", "f"}})), "no failure");
}

// A folder of mixed files, packed by the packer, opened again: every entry
// equals its file, and the plain archive is a valid zip for unzip.
TEST(ZipResources, PackerRoundTrip) {
  fs::path dir = fs::temp_directory_path() / ("packer-roundtrip-" + std::to_string(getpid()));
  fs::remove_all(dir);
  std::map<std::string, std::string> files = {
      {"params", "a=1\nb=2\n"},
      {"gfx/Tiles.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, '\x7f')},
      {"gfx/tiles!.jpg", "not really a jpeg, but stored or deflated"},
      {"Sound/Boom.WAV", std::string(20000, 'b')},
      {"levels/e1/l01.lev", "stones and diamonds"},
  };
  std::string random;
  for (int i = 0; i < 4096; i++) random += char((i * 7919 + i / 13) & 0xff);
  files["music/noise.ogg"] = random;
  for (auto& [name, content] : files) writeFile(dir / "data" / name, content);
  writeFile(dir / "nested" / "inner/deep.txt", "nested entry");
  ASSERT_EQ(run(std::string(PACKER_PATH) + " " + (dir / "nested").string() + " " + (dir / "data/extra.zip").string() +
                " --plain"),
            0);
  fs::path archive = dir / "dl.bin";
  ASSERT_EQ(run(std::string(PACKER_PATH) + " " + (dir / "data").string() + " " + archive.string()), 0);
  ASSERT_EQ(run(std::string(PACKER_PATH) + " " + (dir / "data").string() + " " + (dir / "plain.zip").string() +
                " --plain"),
            0);
  EXPECT_EQ(run("unzip -tq " + (dir / "plain.zip").string() + " >/dev/null"), 0);

  std::string scrambled = readFile(archive);
  std::vector<uint8_t> bytes(scrambled.begin(), scrambled.end());
  rt_ZipResources* set = rt_ZipResources::fromScrambledArchive(toByteArray(bytes));
  for (auto& [name, content] : files) {
    rt_Resource* entry = set->getResource(str(name));
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(bytesOf(entry), content) << name;
  }
  ASSERT_NE(set->getResource("INNER/DEEP.TXT"_j), nullptr);
  EXPECT_EQ(bytesOf(set->getResource("inner/deep.txt"_j)), "nested entry");
  EXPECT_EQ(set->getResource("extra.zip"_j), nullptr);
  EXPECT_NE(set->getResource("gfx/tiles.?"_j), nullptr);
  fs::remove_all(dir);
}

// The program's own archive is built into the test program too.
TEST(ZipResources, EmbeddedGameArchiveOpens) {
  const os::EmbeddedResource* embedded = os::findEmbeddedResource("dl.bin");
  ASSERT_NE(embedded, nullptr);
  jbyteArray* bytes = jNewArray<jbyte>(jint(embedded->size()));
  memcpy(bytes->data, embedded->begin, embedded->size());
  rt_ZipResources* set = rt_ZipResources::fromScrambledArchive(bytes);
  EXPECT_NE(set->getResource("readme.txt"_j), nullptr);
}
