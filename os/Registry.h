// Registry keys and typed values, kept in files.
//
// The current user's keys below "Software" are directories under the
// user's configuration folder: "Software\Pellorin\<program>" is
// <config>/Pellorin/<program>/. The values of a key live in one text file
// in its directory (kValuesFileName), one value a line:
//
//   name=type:data
//
// with the types sz and expand_sz (text; the stored data is the text and a
// terminating zero byte), dword and dword_be (eight hexadecimal digits, the
// number as the value's byte order reads it) and hex(N) for any other type
// number or data (the bytes in hexadecimal). Names and text escape '\',
// '=', '#', control characters, bytes above 0x7E and a final blank as \xHH
// and a backslash as "\\", so any bytes round-trip. Lines starting with '#'
// are comments. A line that does not parse is ignored (and not written
// back). Every change rewrites the file through a temporary file that is
// synced and renamed over it, so a failed write leaves the old file whole.
//
// Names of keys and values are compared without regard to ASCII case, as
// the Windows registry does. The key "Software" and the roots themselves
// hold no values here; the local-machine and classes roots have no keys.
//
// Keys are numbered handles that stay valid for the life of the process.
// Results are 0 on success, else an errno value:
//   EBADF   the handle is not an open key ("no key"),
//   EACCES  the key was opened read-only, or cannot hold values or keys here
//           ("no write access"),
//   ENOENT  the key or value does not exist,
//   EINVAL  a malformed key path.
// Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace os::registry {

// The predefined roots, numbered as the Windows handles.
constexpr int kClassesRoot = int(0x80000000u);
constexpr int kCurrentUser = int(0x80000001u);
constexpr int kLocalMachine = int(0x80000002u);

// Value types, numbered as in the Windows registry.
constexpr uint32_t kTypeString = 1;
constexpr uint32_t kTypeExpandString = 2;
constexpr uint32_t kTypeBinary = 3;
constexpr uint32_t kTypeDword = 4;
constexpr uint32_t kTypeDwordBigEndian = 5;

extern const char* const kValuesFileName;

bool isRootKey(int key);

// Opens the key at path below parent (segments separated by '\'; an empty
// path opens parent itself once more), for reading or for reading and
// writing. On success *key is the new handle.
int openKey(int parent, std::string_view path, bool write, int* key);
// The same, making missing keys (and folders) on the way; the key is
// writable.
int createKey(int parent, std::string_view path, int* key);

// A volatile key at path below parent (REG_OPTION_VOLATILE): it starts with
// the values stored for that key, when they can be read, and keeps every
// change in memory for the life of the process. Always writable; for keys
// that cannot be made (a configuration folder that is not writable).
int createVolatileKey(int parent, std::string_view path, int* key);

// The value's type and data.
int queryValue(int key, std::string_view name, uint32_t* type, std::string* data);
// Stores data under name with the given type, replacing any value of that
// name (the stored name keeps its first spelling).
int setValue(int key, std::string_view name, uint32_t type, std::string_view data);
int deleteValue(int key, std::string_view name);

// The directory of a key that holds values; empty for others.
std::string keyDirectory(int key);

}  // namespace os::registry
