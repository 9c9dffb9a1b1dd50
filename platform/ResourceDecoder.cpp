#include "platform/ResourceDecoder.h"

J_DEFINE_CLASS(rt_ResourceDecoder, util_Tools, nullptr)

java_lang_Object* rt_ResourceDecoder::decode(rt_Resource* entry) {
  return decodeData(entry->data, entry->offset, entry->length, entry->extensionCodeValue);
}
