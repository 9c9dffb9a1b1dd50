#include "platform/RegistryParameters.h"

J_DEFINE_CLASS(rt_RegistryParameters, rt_Parameters, nullptr)

rt_RegistryParameters::rt_RegistryParameters(win32_RegistryKey* key)
    : key(key != nullptr ? key : jnew<win32_RegistryKey>(0, true)) {}

rt_RegistryParameters* rt_RegistryParameters::forProgram(java_lang_String* programName) {
  java_lang_String* path =
      jnew<java_lang_StringBuffer>()->append("Software\\Pellorin\\"_j)->append(programName)->toString();
  win32_RegistryKey* key = win32_RegistryKey::currentUser->createSubKey(path);
  // Preferences that cannot be stored still work for this run.
  if (key == nullptr) key = win32_RegistryKey::currentUser->createVolatileSubKey(path);
  return jnew<rt_RegistryParameters>(key);
}

jboolean rt_RegistryParameters::isSaved() { return key->handle != 0 && (key->flags & win32_RegistryKey::VOLATILE) == 0; }

jint rt_RegistryParameters::getInt(java_lang_String* name, jint defaultValue) {
  return key->getInt(name, defaultValue);
}

// Write failures are the system's result codes, which preferences ignore.
void rt_RegistryParameters::setInt(java_lang_String* name, jint value) { key->setInt(name, value); }

java_lang_String* rt_RegistryParameters::get(java_lang_String* name) { return key->getString(name); }

void rt_RegistryParameters::set(java_lang_String* name, java_lang_String* value) {
  if (value != nullptr) {
    key->setString(name, value);
    return;
  }
  key->checkAccess(true);
  key->deleteValue(name);
}
