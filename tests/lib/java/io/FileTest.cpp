#include "lib/java/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "lib/java/io/FileInputStream.h"
#include "lib/java/io/FileOutputStream.h"
#include "tests/lib/java/io/IoTestSupport.h"

using namespace iotest;

namespace {

java_io_File* fileOf(const std::string& path) { return jnew<java_io_File>(str(path)); }

// A path of about `bytes` bytes naming dir/name through "/." steps.
std::string paddedPath(const std::string& dir, const std::string& name, size_t bytes) {
  std::string p = dir;
  while (p.size() + name.size() + 1 < bytes) p += "/.";
  return p + "/" + name;
}

// The descriptors this process has open.
int openDescriptorCount() {
  int n = 0;
  for (auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    n++;
  }
  return n;
}

}  // namespace

TEST(File, NormalisesSeparatorsAndFindsTheRoot) {
  struct Case {
    const char* given;
    const char* path;
    jint prefixLength;
    const char* parent;
  };
  const Case cases[] = {
      {"a\\b\\c.dat", "a/b/c.dat", 0, "a/b"},
      {"a/b\\c", "a/b/c", 0, "a/b"},
      {"//host/share/x", "//host/share/x", 6, "//host/share"},
      {"\\\\host", "//host", 6, "<null>"},
      {"/data/x", "/data/x", 1, "/data"},
      {"/data", "/data", 1, "/"},
      {"/", "/", 1, "<null>"},
      {"C:\\data\\x", "C:/data/x", 3, "C:/data"},
      {"C:\\data", "C:/data", 3, "C:/"},
      {"C:\\", "C:/", 3, "<null>"},
      {"C:x", "C:x", 2, "C:"},
      {"x", "x", 0, "<null>"},
      {"", "", 0, "<null>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    java_io_File* f = fileOf(c.given);
    EXPECT_EQ(ascii(f->path), c.path);
    EXPECT_EQ(ascii(f->toString()), c.path);
    EXPECT_EQ(f->prefixLength, c.prefixLength);
    EXPECT_EQ(ascii(f->getParent()), c.parent);
  }
}

TEST(File, JoinsParentAndChild) {
  EXPECT_EQ(ascii(jnew<java_io_File>(str("C:\\d"), str("f"))->path), "C:/d/f");
  EXPECT_EQ(ascii(jnew<java_io_File>(str("C:\\d/"), str("f"))->path), "C:/d/f");
  EXPECT_EQ(ascii(jnew<java_io_File>(static_cast<java_lang_String*>(nullptr), str("f"))->path), "f");
  EXPECT_EQ(ascii(jnew<java_io_File>(fileOf("dir"), str("f\\g"))->path), "dir/f/g");
  EXPECT_EQ(ascii(jnew<java_io_File>(static_cast<java_io_File*>(nullptr), str("f"))->path), "f");
  EXPECT_THROW(jnew<java_io_File>(str("d"), static_cast<java_lang_String*>(nullptr)), java_lang_NullPointerException*);
  EXPECT_THROW(jnew<java_io_File>(static_cast<java_lang_String*>(nullptr)), java_lang_NullPointerException*);
}

TEST(File, EqualityAndHash) {
  java_io_File* a = fileOf("a\\b");
  EXPECT_TRUE(a->equals(fileOf("a/b")));
  EXPECT_FALSE(a->equals(fileOf("A/b")));
  EXPECT_FALSE(a->equals(str("a/b")));
  EXPECT_FALSE(a->equals(nullptr));
  EXPECT_EQ(a->hashCode(), str("a/b")->hashCode() ^ 0x12d591);
}

TEST(File, FileSystemOperationsReportByResult) {
  TempDir dir;
  java_io_File* file = fileOf(dir / "f.dat");
  EXPECT_FALSE(file->exists());
  EXPECT_EQ(file->length(), 0);
  EXPECT_FALSE(file->delete_());
  writeFile(dir / "f.dat", "12345");
  EXPECT_TRUE(file->exists());
  EXPECT_FALSE(file->isDirectory());
  EXPECT_EQ(file->length(), 5);

  java_io_File* other = fileOf(dir / "g.dat");
  writeFile(dir / "g.dat", "x");
  EXPECT_FALSE(file->renameTo(other));  // the target exists
  EXPECT_TRUE(other->delete_());
  EXPECT_TRUE(file->renameTo(other));
  EXPECT_FALSE(file->exists());
  EXPECT_EQ(other->length(), 5);

  java_io_File* sub = fileOf(dir / "sub");
  EXPECT_TRUE(sub->mkdir());
  EXPECT_TRUE(sub->isDirectory());
  EXPECT_EQ(sub->length(), 0);
  EXPECT_FALSE(sub->mkdir());
  struct stat info;
  ASSERT_EQ(stat((dir / "sub").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(sub->delete_());
  EXPECT_FALSE(sub->exists());
}

TEST(File, MkdirsCreatesMissingParents) {
  TempDir dir;
  EXPECT_FALSE(fileOf(dir.path())->mkdirs());
  java_io_File* deep = fileOf(dir / "a\\b\\c");
  EXPECT_TRUE(deep->mkdirs());
  EXPECT_TRUE(fileOf(dir / "a/b")->isDirectory());
  EXPECT_TRUE(deep->isDirectory());
  EXPECT_FALSE(deep->mkdirs());
  writeFile(dir / "plain", "");
  EXPECT_FALSE(fileOf(dir / "plain/x")->mkdirs());
}

// A path that does not fit the conversion buffer, or that holds a NUL,
// reaches the system as an empty name, so the call fails.
TEST(File, UnconvertiblePathsFail) {
  TempDir dir;
  writeFile(dir / "f", "1");
  EXPECT_FALSE(jnew<java_io_File>(jnew<java_lang_StringBuffer>()->append(str(dir / "f"))->append(jchar(0))->append("g")->toString())->exists());
  EXPECT_TRUE(fileOf(paddedPath(dir.path(), "f", 2000))->exists());
  EXPECT_FALSE(fileOf(paddedPath(dir.path(), "f", 2100))->exists());
  EXPECT_FALSE(fileOf(paddedPath(dir.path(), "f", 1100))->renameTo(fileOf(dir / "g")));
  EXPECT_TRUE(fileOf(paddedPath(dir.path(), "f", 1000))->renameTo(fileOf(dir / "g")));
}

TEST(FileStreams, WriteCreatesPrivateTruncatedFileAndReadBack) {
  TempDir dir;
  writeFile(dir / "out.dat", "old contents that are longer");
  chmod((dir / "out.dat").c_str(), 0644);
  auto* out = jnew<java_io_FileOutputStream>(str(dir / "out.dat"));
  out->write('A');
  out->write(arrayOf({'b', 'c', 'd'}), 1, 2);
  out->flush();
  out->close();
  EXPECT_EQ(readFile(dir / "out.dat"), std::vector<uint8_t>({'A', 'c', 'd'}));

  auto* created = jnew<java_io_FileOutputStream>(fileOf(dir / "new.dat"));
  created->close();
  struct stat info;
  ASSERT_EQ(stat((dir / "new.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  auto* in = jnew<java_io_FileInputStream>(fileOf(dir / "out.dat"));
  EXPECT_EQ(in->read(), 'A');
  jbyteArray* into = jNewArray<jbyte>(10);
  EXPECT_EQ(in->read(into, 0, 0), 0);
  EXPECT_EQ(in->read(into, 3, 10 - 3), 2);
  EXPECT_EQ(into->data[3], 'c');
  EXPECT_EQ(in->read(into, 0, 10), -1);
  EXPECT_EQ(in->read(), -1);
  in->close();
}

TEST(FileStreams, OpenFailuresNameTheFile) {
  TempDir dir;
  std::string missing = dir / "no\\such.dat";
  try {
    jnew<java_io_FileInputStream>(str(missing));
    FAIL();
  } catch (java_io_FileNotFoundException* e) {
    EXPECT_EQ(messageOf(e), missing);
  }
  try {
    jnew<java_io_FileInputStream>(fileOf(missing));
    FAIL();
  } catch (java_io_FileNotFoundException* e) {
    EXPECT_EQ(messageOf(e), dir / "no/such.dat");
  }
  try {
    jnew<java_io_FileOutputStream>(str(dir.path()));
    FAIL();
  } catch (java_io_FileNotFoundException* e) {
    EXPECT_EQ(messageOf(e), dir.path());
  }
  EXPECT_THROW(jnew<java_io_FileInputStream>(static_cast<java_io_FileDescriptor*>(nullptr)),
               java_lang_NullPointerException*);
}

// Descriptors are not inherited by started programs, and close gives the
// descriptor back even when used twice.
TEST(FileStreams, DescriptorsCloseOnExecAndAreReleased) {
  TempDir dir;
  int before = openDescriptorCount();
  auto* out = jnew<java_io_FileOutputStream>(str(dir / "x"));
  auto* in = jnew<java_io_FileInputStream>(str(dir / "x"));
  EXPECT_EQ(openDescriptorCount(), before + 2);
  EXPECT_TRUE(fcntl(out->fd->fd, F_GETFD) & FD_CLOEXEC);
  EXPECT_TRUE(fcntl(in->fd->fd, F_GETFD) & FD_CLOEXEC);
  out->close();
  in->close();
  EXPECT_EQ(out->fd->fd, -1);
  EXPECT_EQ(openDescriptorCount(), before);
  out->close();
  in->close();
}

// The system call would touch memory outside the array.
TEST(FileStreams, RangesOutsideTheArrayThrow) {
  TempDir dir;
  writeFile(dir / "x", "0123456789");
  auto* in = jnew<java_io_FileInputStream>(str(dir / "x"));
  EXPECT_THROW(in->read(jNewArray<jbyte>(4), 1, 4), java_lang_ArrayIndexOutOfBoundsException*);
  EXPECT_THROW(in->read(jNewArray<jbyte>(4), 0, -1), java_lang_ArrayIndexOutOfBoundsException*);
  in->close();
  auto* out = jnew<java_io_FileOutputStream>(str(dir / "y"));
  EXPECT_THROW(out->write(jNewArray<jbyte>(4), -1, 2), java_lang_ArrayIndexOutOfBoundsException*);
  out->close();
  EXPECT_TRUE(readFile(dir / "y").empty());
}

TEST(FileStreams, ClosedStreamsFailWithTheSystemText) {
  TempDir dir;
  auto* out = jnew<java_io_FileOutputStream>(str(dir / "x"));
  out->close();
  try {
    out->write(1);
    FAIL();
  } catch (java_io_IOException* e) {
    EXPECT_EQ(messageOf(e), strerror(EBADF));
  }
  EXPECT_THROW(out->flush(), java_io_IOException*);
  auto* in = jnew<java_io_FileInputStream>(str(dir / "x"));
  in->close();
  EXPECT_THROW(in->read(), java_io_IOException*);
}

// Standard descriptors are never committed; a file on a device without a
// disk behind it has nothing to commit either.
TEST(FileStreams, FlushCommitsFilesOnly) {
  jnew<java_io_FileOutputStream>(java_io_FileDescriptor::out)->flush();
  auto* devnull = jnew<java_io_FileOutputStream>(str("/dev/null"));
  devnull->write(1);
  devnull->flush();
  devnull->close();
}

// A pipe takes a large write in many pieces; all of it arrives.
TEST(FileStreams, LargeWritesArriveWhole) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const jint size = 3 << 20;
  std::vector<uint8_t> received;
  std::thread reader([&] {
    uint8_t chunk[65536];
    ssize_t n;
    while ((n = read(fds[0], chunk, sizeof chunk)) > 0) received.insert(received.end(), chunk, chunk + n);
  });
  jbyteArray* data = jNewArray<jbyte>(size);
  for (jint i = 0; i < size; i++) data->data[i] = jbyte(i * 7);
  auto* out = jnew<java_io_FileOutputStream>(jnew<java_io_FileDescriptor>(fds[1]));
  out->write(data, 0, size);
  out->close();
  reader.join();
  close(fds[0]);
  EXPECT_EQ(received, bytesOf(data));
}
