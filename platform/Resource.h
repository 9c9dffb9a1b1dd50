// One raw entry of a resource set: a stretch of bytes with its name and
// the code of its extension. An alias (extension ".?") has no data and
// holds the real entry's extension code as its length.
#pragma once
#include "runtime/J.h"

class rt_Resource : public java_lang_Object {
  J_CLASS(rt_Resource)

public:
  static constexpr jint kAliasCode = 63;
  static constexpr jint kMaskFlag = 33;  // low 6 bits of a "!" (alpha mask) name

  rt_Resource(java_lang_String* name, jbyteArray* data, jint offset, jint length);

  // 0 without an extension; else the upper-cased characters after the last
  // '.', 6 bits each, the first in the lowest bits. Of a long extension the
  // sixth keeps only its low two bits and later ones fall off the top of
  // the 32 bits (they change nothing).
  static jint extensionCode(java_lang_String* name);
  // The extension text of a code: ".png", "!.jpg", ...
  static java_lang_String* extensionString(jint code);

  jboolean isAlias() const { return extensionCodeValue == kAliasCode; }

  java_lang_String* name;
  jint extensionCodeValue;
  jbyteArray* data;
  jint offset;
  jint length;
};
