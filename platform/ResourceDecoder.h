// Turns raw resource entries of the extension codes it is registered under
// into objects (images, sounds, animations).
#pragma once
#include "lib/util/Tools.h"
#include "platform/Resource.h"

class rt_ResourceDecoder : public util_Tools {
  J_RECORD(rt_ResourceDecoder)

public:
  virtual java_lang_Object* decode(rt_Resource* entry);
  virtual java_lang_Object* decodeData(jbyteArray* data, jint offset, jint length, jint extensionCode) = 0;
};
