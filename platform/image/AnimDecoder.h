// Reads ".anm" animation descriptors: a parameter text naming a sprite
// sheet ("image", "rows", "cols") and any number of named frame sequences.
// Each sequence becomes an animated image in the resource cache under
// "<descriptor name><<sequence>>".
//
// A sequence is a list of elements separated by ','; each element is
//   [mirror '<' '^' '*'] first ['-' last] ['/' step] ['%' p ['-' q] ['/' n]] ['@' ms]
// where the fade (alpha percent p to q in n steps) and the duration carry
// over to the following elements.
#pragma once
#include "platform/ResourceDecoder.h"
#include "platform/image/Image.h"

class rt_Resources;

class rt_image_AnimDecoder : public rt_ResourceDecoder {
  J_CLASS(rt_image_AnimDecoder)

public:
  static constexpr jint kAnimationCode = 54145;

  // A descriptor may take its sheet from another's sequence; one that names
  // itself (or a ring of them) ends at this depth instead of recursing on.
  static constexpr jint kMaxNesting = 8;

  explicit rt_image_AnimDecoder(rt_Resources* resources) : resources(resources), nesting(0) {}

  // A new decoder registered under ".anm" in the set.
  static void registerWith(rt_Resources* resources);

  java_lang_Object* decode(rt_Resource* entry) override;
  java_lang_Object* decodeData(jbyteArray*, jint, jint, jint) override { return nullptr; }

  // The frame-table entries of one sequence value (exposed for tests).
  static jintArray* sequenceTable(java_lang_String* value);

  rt_Resources* resources;
  jint nesting;  // descriptors being decoded, one asking for the other's sheet

private:
  rt_image_Image* sheetOf(java_lang_String* name);
};
