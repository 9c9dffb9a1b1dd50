#include "platform/Resources.h"

#include "lib/util/UnexpectedException.h"
#include "platform/image/Graphics.h"
#include "platform/image/ImageDecoder.h"
#include "platform/image/ImageResourceDecoder.h"
#include "platform/image/pop/Mask.h"

J_DEFINE_CLASS(rt_Resources, util_Tools, rt_Resources::clinit)

rt_image_pop_Mask* rt_Resources::maskPop;

void rt_Resources::clinit() { maskPop = jnew<rt_image_pop_Mask>(); }

rt_Resources::rt_Resources()
    : decoders(jnew<util_IntHashtable>(10, 0.75f)), cache(jnew<util_AsynHashtable>(500, 0.75f)) {
  rt_image_ImageResourceDecoder::registerWith(this);
}

rt_Resources::rt_Resources(rt_Resources* other) : decoders(other->decoders), cache(other->cache) {}

void rt_Resources::registerDecoder(jint extensionCode, rt_ResourceDecoder* decoder) {
  decoders->put(extensionCode, decoder);
}

rt_ResourceDecoder* rt_Resources::decoderFor(jint extensionCode) {
  return static_cast<rt_ResourceDecoder*>(decoders->get(extensionCode));
}

void rt_Resources::notFound(java_lang_String* name) {
  jThrow(jnew<java_lang_RuntimeException>(jnew<java_lang_StringBuffer>()->append("RNF: ")->append(name)->toString()));
}

void rt_Resources::put(java_lang_String* name, java_lang_Object* value) {
  java_lang_String* key = name->toLowerCase();
  if (value == nullptr) cache->remove(key);
  else cache->put(key, value);
}

// Decoding the container puts its parts into the cache.
java_lang_Object* rt_Resources::getPart(java_lang_String* name, java_lang_String* key) {
  jint open = name->lastIndexOf('<');
  if (open < 0) notFound(name);  // a '>' without its '<' names no part
  get(name->substring(0, open));
  java_lang_Object* part = cache->get(key);
  if (part == nullptr) notFound(name);
  return part;
}

// Follows "stem.?" aliases to the real entry; name becomes that entry's.
// An alias whose target is itself ".?" (an archive file really named so)
// would lead back to itself forever, so it counts as missing.
rt_Resource* rt_Resources::resolveAliases(java_lang_String*& name) {
  java_lang_String* asked = name;
  rt_Resource* entry = getResource(name);
  if (entry == nullptr) notFound(asked);
  while (entry->isAlias()) {
    if (entry->length == rt_Resource::kAliasCode || name->count < 2) notFound(asked);
    java_lang_String* stem = name->substring(0, name->count - 2);
    name = jnew<java_lang_StringBuffer>()->append(stem)->append(rt_Resource::extensionString(entry->length))->toString();
    entry = getResource(name);
    if (entry == nullptr) notFound(asked);
  }
  return entry;
}

// A failure is reported under the name as asked for; the cache is left
// without it, so a later get tries again.
java_lang_Object* rt_Resources::decodeAndCache(rt_ResourceDecoder* decoder, rt_Resource* entry,
                                               java_lang_String* name, java_lang_String* asked,
                                               java_lang_String* key) {
  try {
    java_lang_Object* object = decoder->decode(entry);
    cache->put(key, object);
    if ((entry->extensionCodeValue & 63) == rt_Resource::kMaskFlag) {
      applyAlphaMask(static_cast<rt_image_Image*>(object), name);
    }
    return object;
  } catch (java_lang_Exception* e) {
    cache->remove(key);
    jThrow(jnew<util_UnexpectedException>(e, asked));
  }
}

java_lang_Object* rt_Resources::get(java_lang_String* name) {
  java_lang_String* key = name->toLowerCase();
  if (java_lang_Object* cached = cache->get(key)) return cached;
  if (name->count > 0 && name->chars[name->count - 1] == '>') return getPart(name, key);
  java_lang_String* entryName = name;
  rt_Resource* entry = resolveAliases(entryName);
  rt_ResourceDecoder* decoder = decoderFor(entry->extensionCodeValue);
  if (decoder == nullptr) return entry;
  return decodeAndCache(decoder, entry, entryName, name, key);
}

// "name!.jpg" takes its alpha from "name+.png": the mask's levels go into the
// alpha of the image's top-left block, which is then tiled over the rest
// (the colours stay, only the alpha byte is copied).
void rt_Resources::applyAlphaMask(rt_image_Image* image, java_lang_String* name) {
  auto* maskName = jnew<java_lang_StringBuffer>()->append(name->substring(0, name->lastIndexOf('!')))->append("+.png");
  rt_Resource* mask = getResource(maskName->toString());
  if (mask == nullptr) notFound(maskName->toString());
  rt_image_Image* block = rt_image_ImageDecoder::decodePNG(mask->data, mask->offset, false, image->pixels, image->scan);
  if (block->width > 0 && block->height > 0) {
    auto* g = jnew<rt_image_Graphics>(image);
    for (jint y = 0; y < image->height; y += block->height) {
      for (jint x = y == 0 ? block->width : 0; x < image->width; x += block->width) {
        g->drawImage(block, x, y, maskPop, jint(0xFF000000));
      }
    }
  }
  image->transparency = rt_image_Image::alphaTransparency;
}
