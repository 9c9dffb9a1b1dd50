#include "lib/java/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "lib/java/io/FileDescriptor.h"
#include "lib/java/lang/System.h"
#include "lib/java/util/Properties.h"

J_DEFINE_CLASS(java_io_File, java_lang_Object, java_io_File::clinit)

java_lang_String* java_io_File::separator;
jchar java_io_File::separatorChar;
java_lang_String* java_io_File::pathSeparator;
jchar java_io_File::pathSeparatorChar;

namespace {

// The separator of the other family of systems, turned into ours.
jchar otherSeparatorOf(jchar separatorChar) { return separatorChar == u'/' ? u'\\' : u'/'; }
// renameTo converts its source in a buffer of its own.
constexpr jint kRenameSourceBuffer = 1024;

}  // namespace

// The separators come from the system properties; a missing or empty
// property falls back to this system's own.
java_lang_String* java_io_File::separatorProperty(java_lang_String* key, java_lang_String* fallback) {
  jInitClass(&java_lang_System::classRecord);
  java_lang_String* value = nullptr;
  if (java_lang_System::props != nullptr) value = java_lang_System::getProperty(key);
  return value != nullptr && value->count > 0 ? value : fallback;
}

void java_io_File::clinit() {
  separator = separatorProperty("file.separator"_j, "/"_j);
  separatorChar = separator->charAt(0);
  pathSeparator = separatorProperty("path.separator"_j, ":"_j);
  pathSeparatorChar = pathSeparator->charAt(0);
}

java_io_File::java_io_File(java_lang_String* path) : path(nullptr), prefixLength(0) {
  if (path == nullptr) jThrow(jnew<java_lang_NullPointerException>());
  normalise(path);
}

java_io_File::java_io_File(java_lang_String* parent, java_lang_String* child) : path(nullptr), prefixLength(0) {
  if (child == nullptr) jThrow(jnew<java_lang_NullPointerException>());
  if (parent == nullptr) {
    normalise(child);
    return;
  }
  auto* joined = jnew<java_lang_StringBuffer>(parent->count + child->count + 1)->append(parent);
  if (!parent->endsWith(separator)) joined->append(separator);
  normalise(joined->append(child)->toString());
}

java_io_File::java_io_File(java_io_File* dir, java_lang_String* name)
    : java_io_File(dir == nullptr ? nullptr : dir->path, name) {}

void java_io_File::normalise(java_lang_String* given) {
  path = given->replace(otherSeparatorOf(separatorChar), separatorChar);
  prefixLength = prefixLengthOf(path);
}

// A leading separator (1), a network prefix "//host" (up to the next
// separator), a drive "x:" (2) or "x:/" (3), or nothing (0).
jint java_io_File::prefixLengthOf(java_lang_String* p) {
  jint n = p->count;
  if (n == 0) return 0;
  if (p->charAt(0) == separatorChar) {
    if (n < 2 || p->charAt(1) != separatorChar) return 1;
    jint next = p->indexOf(separatorChar, 2);
    return next < 0 ? n : next;
  }
  if (n >= 2 && p->charAt(1) == u':') return n >= 3 && p->charAt(2) == separatorChar ? 3 : 2;
  return 0;
}

jboolean java_io_File::equals(java_lang_Object* other) {
  if (!jInstanceOf(other, &classRecord)) return false;
  return path->equals(static_cast<java_io_File*>(other)->path);
}

jint java_io_File::hashCode() { return path->hashCode() ^ 0x12d591; }

java_lang_String* java_io_File::getParent() {
  jint i = path->lastIndexOf(separatorChar);
  if (i >= prefixLength) return path->substring(0, i);
  if (prefixLength > 0 && prefixLength < path->count) return path->substring(0, prefixLength);
  return nullptr;
}

const char* java_io_File::nativePath() {
  return java_io_FileDescriptor::nativeName(path, jAnsiBuffer, jint(sizeof(jAnsiBuffer)));
}

jboolean java_io_File::exists() {
  struct stat info;
  return ::stat(nativePath(), &info) == 0;
}

jboolean java_io_File::isDirectory() {
  struct stat info;
  return ::stat(nativePath(), &info) == 0 && S_ISDIR(info.st_mode);
}

jlong java_io_File::length() {
  struct stat info;
  if (::stat(nativePath(), &info) != 0 || S_ISDIR(info.st_mode)) return 0;
  return jlong(info.st_size);
}

jboolean java_io_File::delete0() { return ::unlink(nativePath()) == 0; }

jboolean java_io_File::rmdir0() { return ::rmdir(nativePath()) == 0; }

jboolean java_io_File::delete_() { return isDirectory() ? rmdir0() : delete0(); }

// Moving onto an existing name fails, as the callers expect (they delete
// the target first). File systems without RENAME_NOREPLACE get a check
// before a plain rename.
jboolean java_io_File::renameTo(java_io_File* dest) {
  char source[kRenameSourceBuffer];
  java_io_FileDescriptor::nativeName(path, source, kRenameSourceBuffer);
  const char* target = dest->nativePath();
  if (::renameat2(AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat info;
  if (source[0] == 0 || ::lstat(target, &info) == 0) return false;
  return ::rename(source, target) == 0;
}

jboolean java_io_File::mkdir() { return ::mkdir(nativePath(), 0700) == 0; }

jboolean java_io_File::mkdirs() {
  if (exists()) return false;
  if (mkdir()) return true;
  java_lang_String* parent = getParent();
  if (parent == nullptr) return false;
  return jnew<java_io_File>(parent)->mkdirs() && mkdir();
}
