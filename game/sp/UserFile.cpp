/*
 * Replaces files and sets damaged ones aside, making its disk changes mostly through the hooks
 * table. A replacement runs in a fixed order: write and flush a temporary file, rename the old
 * file to the backup if one is wanted, rename the temporary into place, then sync the folder.
 */
#include "game/sp/UserFile.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

J_DEFINE_CLASS(sp_UserFile, java_lang_Object, nullptr)

namespace {
int makeTemporary(char* pattern) { return mkostemp(pattern, O_CLOEXEC); }
}  // namespace

const sp_UserFile::Hooks sp_UserFile::systemHooks = {makeTemporary, ::write, ::fsync, ::rename};
sp_UserFile::Hooks sp_UserFile::hooks = sp_UserFile::systemHooks;

namespace {

std::string nativePath(java_io_File* file) { return file->path->toAnsi(); }

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", the current folder.
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// write may take fewer bytes than asked: with 10 to go and 4 taken, the loop goes on with 6. An
// interrupted call is repeated, while a return of 0 counts as failure, so the loop cannot spin.
bool writeAll(int fd, const jbyte* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = sp_UserFile::hooks.write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= size_t(n);
  }
  return true;
}

// The temporary file with the data on disk, or an empty path.
std::string writeTemporary(const std::string& path, jbyteArray* data) {
  // rename cannot cross file systems, hence the target's own folder. mkostemp overwrites the X
  // characters in place, so the string then holds the real name.
  std::string temporary = folderOf(path) + "/." + nameOf(path) + ".XXXXXX";
  int fd = sp_UserFile::hooks.makeTemporary(temporary.data());
  if (fd < 0) return std::string();
  bool ok = writeAll(fd, data->data, size_t(data->length)) && sp_UserFile::hooks.fsync(fd) == 0;
  // Runs even after a failed write, so the descriptor is released; an error reported by close also
  // rejects the file.
  if (close(fd) != 0) ok = false;
  if (!ok) {
    unlink(temporary.c_str());
    return std::string();
  }
  return temporary;
}

// Makes the renames in the folder durable; a failure here loses nothing.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  sp_UserFile::hooks.fsync(fd);
  close(fd);
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace

jboolean sp_UserFile::replace(java_io_File* file, java_io_File* backup, jbyteArray* data, jboolean* rotated) {
  if (rotated != nullptr) *rotated = false;
  if (data == nullptr) return false;
  std::string path = nativePath(file);
  std::string temporary = writeTemporary(path, data);
  // So far only the temporary was touched, so the file and its backup are unchanged.
  if (temporary.empty()) return false;
  // rename(2) replaces the old backup in the same step, so there is always
  // a backup or a file under the name.
  if (backup != nullptr && exists(path)) {
    if (hooks.rename(path.c_str(), nativePath(backup).c_str()) != 0) {
      unlink(temporary.c_str());
      return false;
    }
    if (rotated != nullptr) *rotated = true;
  }
  if (hooks.rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    // Puts the previous version back under the name when it can.
    if (rotated != nullptr && *rotated) *rotated = hooks.rename(nativePath(backup).c_str(), path.c_str()) != 0;
    return false;
  }
  syncFolder(folderOf(path));
  return true;
}

java_io_File* sp_UserFile::keepAside(java_io_File* file) {
  for (jint attempt = 1; attempt <= 100; attempt++) {
    auto* name = jnew<java_lang_StringBuffer>()->append(file->path)->append(".damaged");
    if (attempt > 1) name->append("-")->append(attempt);
    auto* aside = jnew<java_io_File>(name->toString());
    // rename would silently replace an existing file, so a taken name is skipped; after "-100" the
    // search gives up.
    if (aside->exists()) continue;
    std::string from = nativePath(file), to = nativePath(aside);
    if (hooks.rename(from.c_str(), to.c_str()) != 0) return nullptr;
    syncFolder(folderOf(from));
    return aside;
  }
  return nullptr;
}
