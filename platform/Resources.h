// A set of named resources: looked up without regard to case, decoded once
// by the decoder registered for the name's extension code, and cached.
//
// Names: "dir/name.ext"; "container<part>" asks for a part that decoding
// the container puts into the cache; "stem.?" asks for the entry with that
// stem whatever its image format; "name!.jpg" takes its alpha channel from
// "name+.png".
#pragma once
#include "lib/util/AsynHashtable.h"
#include "lib/util/IntHashtable.h"
#include "platform/ResourceDecoder.h"

class rt_image_Image;
class rt_image_pop_Mask;

class rt_Resources : public util_Tools {
  J_RECORD(rt_Resources)

public:
  rt_Resources();
  // Shares the other set's decoders and cache.
  explicit rt_Resources(rt_Resources* other);

  // The raw entry of that name, or null.
  virtual rt_Resource* getResource(java_lang_String* name) = 0;

  // The decoded object, or the raw entry when no decoder takes its code.
  java_lang_Object* get(java_lang_String* name);
  // Caches value under the name; null removes it.
  void put(java_lang_String* name, java_lang_Object* value);
  // Empties the cache (new level graphics).
  void clearCache() { cache->clear(); }

  void registerDecoder(jint extensionCode, rt_ResourceDecoder* decoder);
  rt_ResourceDecoder* decoderFor(jint extensionCode);

  void applyAlphaMask(rt_image_Image* image, java_lang_String* name);

  util_IntHashtable* decoders;
  util_AsynHashtable* cache;

  // The operation that tiles alpha masks.
  static rt_image_pop_Mask* maskPop;

  static void clinit();

private:
  [[noreturn]] static void notFound(java_lang_String* name);
  java_lang_Object* getPart(java_lang_String* name, java_lang_String* key);
  rt_Resource* resolveAliases(java_lang_String*& name);
  java_lang_Object* decodeAndCache(rt_ResourceDecoder* decoder, rt_Resource* entry, java_lang_String* name,
                                   java_lang_String* asked, java_lang_String* key);
};
