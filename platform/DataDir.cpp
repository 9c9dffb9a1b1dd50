#include "platform/DataDir.h"

#include "lib/java/io/FileInputStream.h"
#include "lib/java/io/FileOutputStream.h"
#include "os/DataDirectory.h"

J_DEFINE_CLASS(rt_DataDir, java_lang_Object, nullptr)

namespace {

constexpr jlong kLargestArray = 0x7fffffff;

// Reads until data is full; false when the file ends before.
bool readFully(java_io_FileInputStream* in, jbyteArray* data) {
  for (jint done = 0; done < data->length;) {
    jint n = in->read(data, done, data->length - done);
    if (n < 0) return false;
    done += n;
  }
  return true;
}

}  // namespace

rt_DataDir* rt_DataDir::choose(java_io_File* directory) {
  bool usable = directory != nullptr && (directory->isDirectory() || (!directory->exists() && directory->mkdirs()));
  return jnew<rt_DataDir>(usable ? directory : jnew<java_io_File>("."_j));
}

java_io_File* rt_DataDir::defaultDirectory(java_lang_String* programName) {
  std::string path = os::programDataDirectory(programName->toAnsi(), true);
  if (path.empty()) return nullptr;
  return jnew<java_io_File>(jStringFromAnsi(path.data(), jint(path.size())));
}

java_io_File* rt_DataDir::file(java_lang_String* name) { return jnew<java_io_File>(directory, name); }

java_io_File* rt_DataDir::withSuffix(java_lang_String* name, java_lang_String* suffix) {
  return file(jnew<java_lang_StringBuffer>()->append(name)->append(suffix)->toString());
}

java_io_File* rt_DataDir::dataFile(java_lang_String* name) { return withSuffix(name, ".dat"_j); }

java_io_File* rt_DataDir::backupFile(java_lang_String* name) { return withSuffix(name, ".bak"_j); }

jbyteArray* rt_DataDir::read(java_io_File* file) {
  jlong length = file->length();
  // A file too large for one array cannot be a file of ours.
  if (length < 1 || length > kLargestArray) return nullptr;
  java_io_FileInputStream* in = nullptr;
  jbyteArray* data = nullptr;
  try {
    in = jnew<java_io_FileInputStream>(file);
    data = jNewArray<jbyte>(jint(length));
    if (!readFully(in, data)) data = nullptr;
  } catch (java_lang_Exception*) {
    data = nullptr;
  }
  if (in != nullptr) {
    try {
      in->close();
    } catch (java_lang_Exception*) {
    }
  }
  return data;
}

jboolean rt_DataDir::write(java_io_File* file, jbyteArray* data) {
  java_io_FileOutputStream* out = nullptr;
  bool written = false;
  try {
    out = jnew<java_io_FileOutputStream>(file);
    if (data != nullptr) {
      out->write(data, 0, data->length);
      written = true;
    }
  } catch (java_lang_Exception*) {
  }
  if (out != nullptr) {
    try {
      out->close();
    } catch (java_lang_Exception*) {
      written = false;
    }
  }
  if (!written) file->delete_();
  return written;
}

jboolean rt_DataDir::rename(java_io_File* from, java_io_File* to) {
  if (!from->exists()) return true;
  if (to->exists() && !to->delete_()) return false;
  return from->renameTo(to);
}
