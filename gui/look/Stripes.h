// How an image is laid out along one axis of a background: a list of
// stripes of the image, each fixed, omitted, shrinkable, tiled or growable,
// or, without stripes, the whole image placed by an anchor.
//
// Laying out gives segments of 32 bits: destination length in bits 16-30,
// source advance as a signed 16-bit value in bits 0-15, and bit 31 when the
// part drawn is as long as the destination rather than the source advance
// (tiles; a repeated tile advances the source by 0).
#pragma once
#include "gui/LookComponent.h"

class gui_look_Stripes : public gui_LookComponent {
  J_CLASS(gui_look_Stripes)

public:
  static constexpr jint KIND_FIXED = 0;
  static constexpr jint KIND_SHRINKABLE = 1;
  static constexpr jint KIND_TILED = 2;
  static constexpr jint KIND_GROWABLE = 3;
  static constexpr jint OMITTED = jint(0xFF000000u);
  static constexpr jint ALIGN_END = 0xFF;
  static constexpr jint ALIGN_SCALED = 0;
  static constexpr jint ALIGN_START = 1;
  static constexpr jint UNSCALED = jint(0x80000000u);
  // A destination length must fit its 15 bits.
  static constexpr jint MAX_LENGTH = 0x7FFF;
  // More segments than this on one axis are refused (nothing is drawn).
  static constexpr jint MAX_SEGMENTS = 0x10000;

  // Parses one stripe layout for an image imageLength long on this axis;
  // null or empty text gives the whole image at the near edge. A stripe
  // that is neither a code character nor digits throws
  // NumberFormatException.
  gui_look_Stripes(java_lang_String* text, jint imageLength, jboolean rtl);

  // Lays the axis out into an area `length` long. Writes at most
  // out->length segments and returns how many the layout needs (0 when
  // nothing shows, -1 when it needs more than MAX_SEGMENTS).
  jint layout(jint length, jintArray* out);

  static jint segment(jint destination, jint source, jboolean unscaled) {
    return jint((uint32_t(destination) << 16) | (uint32_t(source) & 0xFFFFu) | (unscaled ? 0x80000000u : 0u));
  }
  static jint destinationOf(jint segment) { return (segment >> 16) & 0x7FFF; }
  static jint sourceOf(jint segment) { return jint(int16_t(segment & 0xFFFF)); }
  static jboolean isUnscaled(jint segment) { return segment < 0; }

  jint anchor = 0;
  jintArray* stripes = nullptr;
  jintArray* sums = nullptr;
  jint quantum = 0;

private:
  void parseStripes(java_lang_String* part, jint imageLength);
  jint layoutWhole(jint length, jintArray* out);
};
