// The decoders of the game's pictures: JPEG (baseline, extended sequential
// and progressive, grey or YCbCr), GIF (all frames stacked into one indexed
// sprite sheet) and PNG (indexed, ARGB, or applied as an alpha mask onto an
// existing image's pixels).
//
// Not supported: arithmetic-coded, 12-bit, lossless, hierarchical and CMYK
// JPEGs; chroma subsampling other than 1x1, 2x1, 1x2 and 2x2 luma over 1x1
// chroma; PNG bit depths above 8 and interlaced PNGs. Every structural
// problem of a file, and every size, count, index or run that would reach
// outside the data or the image, throws the decoders' shared failure, a
// java_lang_RuntimeException "Image format error". Decoding is main-thread
// only: the GIF work tables and the PNG inflater are shared statics.
#pragma once
#include "platform/image/Image.h"
#include "runtime/J.h"

class java_util_zip_Inflater;

class rt_image_ImageDecoder : public java_lang_Object {
  J_RECORD(rt_image_ImageDecoder)

public:
  // Pixel count above which a picture is refused rather than allocated; far
  // above anything the game draws (sprite sheets included), and it keeps
  // a few bytes of header from asking for gigabytes.
  static constexpr jint maxPixels = 1 << 26;

  // An opaque ARGB image of data[offset .. offset + length).
  static rt_image_Image* decodeJPEG(jbyteArray* data, jint offset, jint length);
  // One indexed image of data[offset .. offset + length); animated files
  // become a sheet of one column by frames rows with a frame table.
  static rt_image_Image* decodeGIF(jbyteArray* data, jint offset, jint length);
  // The PNG from data[offset ..] to the array's end. intPixels forces ARGB
  // output; a non-null maskPixels ANDs the mask's levels into the alpha of
  // maskPixels (rows maskScan apart, from element 0) and returns a view of
  // that block.
  static rt_image_Image* decodePNG(jbyteArray* data, jint offset, jboolean intPixels,
                                   jintArray* maskPixels, jint maskScan);

  // count RGB triplets from bytes[offset ..] into opaque palette entries
  // from `first` on. The caller keeps the ranges inside both arrays.
  static void readPalette(jbyteArray* bytes, jint offset, jintArray* palette, jint first,
                          jint count);
  // Exchanges the pixel values 0 and index throughout.
  static void swapIndexWithZero(jbyteArray* indices, jint index);
  // The opaque grey palette of 1, 2, 4 or 8 bits per pixel (shared arrays).
  static jintArray* greyPalette(jint bits);
  // The low bytes of a literal's characters, each XORed with literalMask.
  static jbyteArray* unscrambleLiteral(java_lang_String* literal);
  static constexpr jint literalMask = 0xA5;

  // Throws the shared failure "Image format error".
  [[noreturn]] static void formatError();

  // Grey palettes for 1, 2, 4 and 8 bits (index = bits; others null).
  static jintArray* greyPalettes[9];
  // The inflater of PNG image data, made on first use and reset per image.
  static java_util_zip_Inflater* pngInflater;

  static void clinit();
};
