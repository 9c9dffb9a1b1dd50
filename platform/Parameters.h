// Parameter sets: named string values with integer and boolean access.
// Files in the archive, the registry and views over other sets all share
// this base.
#pragma once
#include "lib/util/AsynHashtable.h"
#include "lib/util/Tools.h"

class rt_Resource;
class rt_Resources;

class rt_Parameters : public util_Tools {
  J_RECORD(rt_Parameters)

public:
  // The value as a decimal integer (an optional '-' and digits only), or
  // the default when there is none; other text throws NumberFormatException.
  virtual jint getInt(java_lang_String* key, jint defaultValue);
  virtual void setInt(java_lang_String* key, jint value);
  virtual java_lang_String* get(java_lang_String* key) = 0;
  // Read-only unless a set overrides it.
  virtual void set(java_lang_String* key, java_lang_String* value);

  jint getInt(java_lang_String* key) { return getInt(key, 0); }
  // The value, or the default when it is null or empty.
  java_lang_String* get(java_lang_String* key, java_lang_String* defaultValue);
  // Stored as numbers: 0 is false.
  jboolean getBoolean(java_lang_String* key, jboolean defaultValue);
  // Stored as the words "true" and "false" (read back as strings).
  void setBoolean(java_lang_String* key, jboolean value);

  // Decimal text as getInt reads it.
  static jint parseDecimal(java_lang_String* text);
};

// key=value text, parsed into a table.
class rt_FileParameters : public rt_Parameters {
  J_CLASS(rt_FileParameters)

public:
  rt_FileParameters();
  explicit rt_FileParameters(rt_Resource* entry);
  rt_FileParameters(rt_Resources* resources, java_lang_String* name);

  using rt_Parameters::get;
  java_lang_String* get(java_lang_String* key) override;
  // A null value removes the key.
  void set(java_lang_String* key, java_lang_String* value) override;
  virtual java_util_Enumeration* keys();

  // Adds the key=value lines of data[offset .. offset + length).
  void parse(jbyteArray* data, jint offset, jint length);
  // The file and at most one file named by its "include" key, whose values
  // fill only the gaps of the first.
  static rt_FileParameters* createWithIncludes(rt_Resources* resources, java_lang_String* name);

  util_AsynHashtable* table;
  jboolean keepExisting;

private:
  void parseResource(rt_Resources* resources, java_lang_String* name);
  void store(java_lang_String* key, java_lang_String* value);
};

// Every key with a prefix and separator in front.
class rt_PrefixParameters : public rt_Parameters {
  J_CLASS(rt_PrefixParameters)

public:
  rt_PrefixParameters(rt_Parameters* parent, java_lang_String* prefix, jchar separator);

  using rt_Parameters::get;
  java_lang_String* get(java_lang_String* key) override;
  void set(java_lang_String* key, java_lang_String* value) override;

  rt_Parameters* parent;
  java_lang_StringBuffer* buffer;
  jint prefixLength;

private:
  java_lang_String* prefixed(java_lang_String* key);
};

// prefix + "." + key first, then the plain key; read-only.
class rt_DefaultPrefixParameters : public rt_Parameters {
  J_CLASS(rt_DefaultPrefixParameters)

public:
  rt_DefaultPrefixParameters(rt_Parameters* parameters, java_lang_String* prefix)
      : parameters(parameters), prefix(prefix) {}

  using rt_Parameters::get;
  java_lang_String* get(java_lang_String* key) override;

  rt_Parameters* parameters;
  java_lang_String* prefix;
};

// The primary set's value, else the fallback's; read-only.
class rt_DefaultParameters : public rt_Parameters {
  J_CLASS(rt_DefaultParameters)

public:
  rt_DefaultParameters(rt_Parameters* primary, rt_Parameters* fallback) : primary(primary), fallback(fallback) {}

  using rt_Parameters::get;
  java_lang_String* get(java_lang_String* key) override;

  rt_Parameters* primary;
  rt_Parameters* fallback;
};
