// A registry key seen as a parameter set: the preferences of the shell and
// the game. Numbers written through setInt are 32-bit number values;
// everything else, booleans included, is stored as text.
#pragma once
#include "platform/Parameters.h"
#include "platform/RegistryKey.h"

class rt_RegistryParameters : public rt_Parameters {
  J_CLASS(rt_RegistryParameters)

public:
  // A null key gives a set without a key, on which every read throws
  // "RegistryNoKey".
  explicit rt_RegistryParameters(win32_RegistryKey* key);

  // The current user's key "Software\Pellorin\" + programName, made when
  // missing. When it cannot be made, a volatile key of that name (its
  // changes are kept in memory only; isSaved() is false).
  static rt_RegistryParameters* forProgram(java_lang_String* programName);

  using rt_Parameters::get;
  using rt_Parameters::getInt;
  jint getInt(java_lang_String* key, jint defaultValue) override;
  void setInt(java_lang_String* key, jint value) override;
  java_lang_String* get(java_lang_String* key) override;
  // A null value deletes the value, after the write access is checked.
  void set(java_lang_String* key, java_lang_String* value) override;

  // Changes reach the stored preferences (the key is not volatile).
  jboolean isSaved();

  win32_RegistryKey* key;
};
