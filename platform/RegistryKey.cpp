#include "platform/RegistryKey.h"

#include <string>

#include "lib/java/lang/Integer.h"
#include "os/Registry.h"

J_DEFINE_CLASS(win32_RegistryKey, java_lang_Object, win32_RegistryKey::clinit)

jStringArray* win32_RegistryKey::rootNames;
win32_RegistryKey* win32_RegistryKey::currentUser;
win32_RegistryKey* win32_RegistryKey::localMachine;
win32_RegistryKey* win32_RegistryKey::classesRoot;

namespace {

// A value name as the system call sees it: the low bytes up to the first
// zero byte. A null name is the key's unnamed value.
std::string nameBytes(java_lang_String* name) {
  std::string bytes;
  if (name == nullptr) return bytes;
  for (jint i = 0; i < name->count && (name->chars[i] & 0xff) != 0; i++) bytes += char(name->chars[i]);
  return bytes;
}

// A key path, the same way.
std::string pathBytes(java_lang_String* path) { return nameBytes(path); }

// Text made of the first length bytes, each one character.
java_lang_String* textOf(jbyteArray* data, jint length) {
  return jStringFromAnsi(reinterpret_cast<const char*>(data->data), length);
}

jint littleEndian(jbyteArray* data) {
  jint n = 0;
  for (int i = 3; i >= 0; i--) n = n << 8 | (data->data[i] & 0xff);
  return n;
}

jint bigEndian(jbyteArray* data) {
  jint n = 0;
  for (int i = 0; i < 4; i++) n = n << 8 | (data->data[i] & 0xff);
  return n;
}

[[noreturn]] void throwRegistryError(java_lang_String* text) { jThrow(jnew<java_lang_RuntimeException>(text)); }

}  // namespace

void win32_RegistryKey::clinit() {
  rootNames = jArrayOf<java_lang_String*>("HKEY_CLASSES_ROOT"_j, "HKEY_CURRENT_USER"_j, "HKEY_LOCAL_MACHINE"_j);
  currentUser = makeRoot(HKEY_CURRENT_USER);
  localMachine = makeRoot(HKEY_LOCAL_MACHINE);
  classesRoot = makeRoot(HKEY_CLASSES_ROOT);
}

win32_RegistryKey* win32_RegistryKey::makeRoot(jint handle) {
  auto* root = jnew<win32_RegistryKey>(handle, false);
  root->flags = WRITABLE | PREDEFINED;
  root->path = rootNames->data[handle & 3];
  return root;
}

win32_RegistryKey::win32_RegistryKey(jint handle, jboolean readOnly)
    : handle(handle), flags(readOnly ? 0 : WRITABLE), path(""_j) {}

win32_RegistryKey* win32_RegistryKey::getRootKey(jint handle) {
  switch (handle) {
    case HKEY_CURRENT_USER: return currentUser;
    case HKEY_LOCAL_MACHINE: return localMachine;
    case HKEY_CLASSES_ROOT: return classesRoot;
  }
  jThrow(jnew<java_lang_IllegalArgumentException>(
      jnew<java_lang_StringBuffer>()->append("hKey = "_j)->append(handle)->toString()));
}

void win32_RegistryKey::checkAccess(jboolean write) {
  if (handle == 0) throwRegistryError("RegistryNoKey"_j);
  if (write && (flags & WRITABLE) == 0) throwRegistryError("RegistryNoWriteAccess"_j);
}

win32_RegistryKey* win32_RegistryKey::withSubPath(win32_RegistryKey* key, java_lang_String* subPath) {
  key->path = jnew<java_lang_StringBuffer>()->append(path)->append("\\"_j)->append(subPath)->toString();
  return key;
}

win32_RegistryKey* win32_RegistryKey::openSubKey(java_lang_String* subPath, jboolean readOnly) {
  checkAccess(false);
  int opened = 0;
  if (os::registry::openKey(handle, pathBytes(subPath), !readOnly, &opened) != 0) return nullptr;
  return withSubPath(jnew<win32_RegistryKey>(opened, readOnly), subPath);
}

win32_RegistryKey* win32_RegistryKey::createSubKey(java_lang_String* subPath) {
  checkAccess(true);
  int created = 0;
  if (os::registry::createKey(handle, pathBytes(subPath), &created) != 0) return nullptr;
  return withSubPath(jnew<win32_RegistryKey>(created, false), subPath);
}

win32_RegistryKey* win32_RegistryKey::createVolatileSubKey(java_lang_String* subPath) {
  checkAccess(false);
  int created = 0;
  if (os::registry::createVolatileKey(handle, pathBytes(subPath), &created) != 0) return nullptr;
  win32_RegistryKey* key = withSubPath(jnew<win32_RegistryKey>(created, false), subPath);
  key->flags |= VOLATILE;
  return key;
}

jbyteArray* win32_RegistryKey::queryValue(java_lang_String* name, jintArray* type) {
  checkAccess(false);
  uint32_t valueType = 0;
  std::string data;
  if (os::registry::queryValue(handle, nameBytes(name), &valueType, &data) != 0) return nullptr;
  jbyteArray* bytes = jNewArray<jbyte>(jint(data.size()));
  if (!data.empty()) memcpy(bytes->data, data.data(), data.size());
  if (type != nullptr && type->length > 0) type->data[0] = jint(valueType);
  return bytes;
}

java_lang_String* win32_RegistryKey::getString(java_lang_String* name) {
  jbyteArray* data = queryValue(name, nullptr);
  if (data == nullptr) return nullptr;
  return textOf(data, data->length > 0 ? data->length - 1 : 0);
}

jint win32_RegistryKey::getInt(java_lang_String* name, jint defaultValue) {
  jintArray* type = jNewArray<jint>(1);
  jbyteArray* data = queryValue(name, type);
  if (data == nullptr) return defaultValue;
  switch (type->data[0]) {
    case REG_SZ:
    case REG_EXPAND_SZ: return java_lang_Integer::parseInt(textOf(data, data->length > 0 ? data->length - 1 : 0), 10);
    // A number value shorter than a number (made by another program) is
    // treated like a value of another type.
    case REG_DWORD: return data->length >= 4 ? littleEndian(data) : defaultValue;
    case REG_DWORD_BIG_ENDIAN: return data->length >= 4 ? bigEndian(data) : defaultValue;
  }
  return defaultValue;
}

jint win32_RegistryKey::setValue(java_lang_String* name, jint type, jbyteArray* data, jint length) {
  std::string_view bytes(reinterpret_cast<const char*>(data->data), size_t(length));
  int result = os::registry::setValue(handle, nameBytes(name), uint32_t(type), bytes);
  if (result == 0) flags |= WRITTEN;
  return result;
}

jint win32_RegistryKey::setInt(java_lang_String* name, jint value) {
  jbyteArray* data = jNewArray<jbyte>(4);
  for (int i = 0; i < 4; i++) data->data[i] = jbyte(value >> (8 * i));
  return setValue(name, REG_DWORD, data, 4);
}

jint win32_RegistryKey::setString(java_lang_String* name, java_lang_String* value) {
  jbyteArray* data = toCString(value);
  if (data == nullptr) return EINVAL;
  return setValue(name, REG_SZ, data, data->length);
}

jint win32_RegistryKey::deleteValue(java_lang_String* name) {
  std::string ansi = name == nullptr ? "" : name->toAnsi();
  return os::registry::deleteValue(handle, ansi);
}

jbyteArray* win32_RegistryKey::toCString(java_lang_String* text) {
  if (text == nullptr) return nullptr;
  jbyteArray* bytes = jNewArray<jbyte>(text->count + 1);
  for (jint i = 0; i < text->count; i++) bytes->data[i] = jbyte(text->chars[i]);
  return bytes;
}
