// One open registry key with typed reads and writes. The keys live in the
// program's preferences files (os/Registry.h); a key object is never
// closed. Value names and strings are 8-bit text, one byte a character.
#pragma once
#include "runtime/J.h"

class win32_RegistryKey : public java_lang_Object {
  J_CLASS(win32_RegistryKey)

public:
  // The predefined roots' handles.
  static constexpr jint HKEY_CLASSES_ROOT = jint(0x80000000u);
  static constexpr jint HKEY_CURRENT_USER = jint(0x80000001u);
  static constexpr jint HKEY_LOCAL_MACHINE = jint(0x80000002u);

  // Value types as the registry numbers them.
  static constexpr jint REG_SZ = 1;
  static constexpr jint REG_EXPAND_SZ = 2;
  static constexpr jint REG_DWORD = 4;
  static constexpr jint REG_DWORD_BIG_ENDIAN = 5;

  // Bits of flags.
  static constexpr jint WRITTEN = 1;
  static constexpr jint PREDEFINED = 2;
  static constexpr jint WRITABLE = 4;
  // The key keeps its values in memory only (see createVolatileSubKey).
  static constexpr jint VOLATILE = 8;

  // Writable unless read-only; the path is empty.
  win32_RegistryKey(jint handle, jboolean readOnly);

  // One of the three predefined roots; another handle throws
  // IllegalArgumentException "hKey = " and the handle.
  static win32_RegistryKey* getRootKey(jint handle);

  // Null when the key does not exist or cannot be opened.
  win32_RegistryKey* openSubKey(java_lang_String* path, jboolean readOnly);
  // Makes the key when it is missing (needs write access); null when the
  // system refuses.
  win32_RegistryKey* createSubKey(java_lang_String* path);
  // A writable key that starts with the key's stored values (when they can
  // be read) and keeps every change in memory until the program ends; for
  // a key that cannot be created. Null when the path is malformed.
  win32_RegistryKey* createVolatileSubKey(java_lang_String* path);
  // No handle throws RuntimeException "RegistryNoKey"; a write on a key
  // that is not writable throws "RegistryNoWriteAccess".
  void checkAccess(jboolean write);

  // The value's data, or null when it does not exist; type (when given)
  // receives the value's type in its first element.
  jbyteArray* queryValue(java_lang_String* name, jintArray* type);
  // The data as text without its last byte (the terminator), whatever the
  // value's type.
  java_lang_String* getString(java_lang_String* name);
  // Strings parsed as decimal numbers (NumberFormatException when they are
  // not), 32-bit numbers in their byte order; the default for a missing
  // value or another type.
  jint getInt(java_lang_String* name, jint defaultValue);
  // The setters return the system's result (0 on success) and flag the key
  // as written; they leave the access check to the system.
  jint setInt(java_lang_String* name, jint value);
  // A null value writes nothing and gives EINVAL.
  jint setString(java_lang_String* name, java_lang_String* value);
  // The name goes through the ANSI code page.
  jint deleteValue(java_lang_String* name);

  // The low byte of each character and a terminating zero; null for null.
  static jbyteArray* toCString(java_lang_String* text);

  static jStringArray* rootNames;
  static win32_RegistryKey* currentUser;
  static win32_RegistryKey* localMachine;
  static win32_RegistryKey* classesRoot;
  static void clinit();

  // 0: no key.
  jint handle;
  jint flags;
  // The root's name and "\" and each sub-key path opened on the way.
  java_lang_String* path;

private:
  static win32_RegistryKey* makeRoot(jint handle);
  win32_RegistryKey* withSubPath(win32_RegistryKey* key, java_lang_String* subPath);
  jint setValue(java_lang_String* name, jint type, jbyteArray* data, jint length);
};
