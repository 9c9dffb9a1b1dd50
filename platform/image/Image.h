// The one picture type: a rectangle of 32-bit ARGB pixels (alpha in the top
// byte), or of unsigned 8-bit indices into a palette, inside an array that it
// may share with other images. Parts of an image, drawing views and the
// frames of a sprite sheet all look into the same array through `offset` and
// `scan`; taking a part never copies pixels.
//
// Pixel (x, y) of the current frame or view is element
// offset + y * scan + x of `pixels` (or of `indices`). Sizes, offsets and
// frame numbers are trusted: whoever makes a view keeps it inside its array.
//
// The transparency word: bits 8-31 are the drawing kind (0 opaque, negative
// one-bit transparency, positive full alpha; the sign of the whole word
// decides), bits 0-7 the image's own alpha (0 none, 1..255 in 256ths).
//
// A frame-table entry: bits 0-11 duration in ms (0 holds), bits 12-19 alpha,
// bits 20-29 frame number (row by row, `frameColumns` per row), bit 30
// mirrored left to right, bit 31 mirrored top to bottom.
#pragma once
#include "lib/util/Debuggable.h"
#include "runtime/J.h"

class OsFrame;

class rt_image_Image : public util_Debuggable {
  J_CLASS(rt_image_Image)
public:
  // Bits of `flags`.
  static constexpr jint animatedFlag = 1;
  static constexpr jint mirrorXFlag = 2;
  static constexpr jint mirrorYFlag = 4;

  // Transparency kinds the decoders and the alpha masks use.
  static constexpr jint oneBitTransparency = -256;
  static constexpr jint alphaTransparency = 256;

  jint baseOffset = 0;
  jint frameColumns = 0;
  jintArray* frameTable = nullptr;
  jint totalDuration = 0;
  jint offset = 0;
  jint scan = 0;
  jint width = 0;
  jint height = 0;
  jint transparency = 0;
  jint flags = 0;
  jintArray* pixels = nullptr;
  jbyteArray* indices = nullptr;
  jintArray* palette = nullptr;

  // Class data.
  static jbyteArray* ditherMatrix;  // 0 1 7 2 / 6 4 5 3
  static jint displayMask;          // 0 (no dithering) until the desktop depth is known
  static jintArray* greyPalette;    // 256 opaque greys

  // A new zeroed width x height ARGB image.
  rt_image_Image(jint width, jint height, jint transparency);
  // No array yet: the caller attaches pixels, or indices and a palette.
  rt_image_Image(jint width, jint height, jint offset, jint scan, jint transparency);
  // Attaches pixels; dithers them at once when dither is true.
  rt_image_Image(jint width, jint height, jintArray* pixels, jint offset, jint scan,
                 jint transparency, jboolean dither);
  // The part (x, y, width, height) of source, sharing its arrays and animation.
  rt_image_Image(rt_image_Image* source, jint x, jint y, jint width, jint height);
  // The same pixels, size, scan and transparency; no indices, palette or animation.
  explicit rt_image_Image(rt_image_Image* source);

  // Makes the image a sheet of columns x rows frames; select a frame after.
  void setAnimation(jint columns, jint rows, jintArray* table);
  // Applies table entry index (clamped); returns its duration, 0 when not animated.
  jint setFrame(jint index);
  // Shows the step ms after the start; returns ms until the next change (0 holds).
  jint setTime(jint ms);
  // Ordered dither for 15- and 16-bit desktops (nothing on deeper ones).
  void dither();
  // Indexed -> ARGB in the same layout; an ARGB image is returned as it is.
  rt_image_Image* expandPalette();
  // Copies the rectangle (xSrc, ySrc) .. (xEnd, yEnd), exclusive, to the
  // window's frame at (xDest, yDest). The image must start at element 0.
  // Returns the number of rows copied.
  jint drawToDevice(OsFrame* device, jint xDest, jint yDest, jint xSrc, jint ySrc, jint xEnd,
                    jint yEnd);

  // The dither mask of the desktop, asked for lazily (the display is not open
  // while class initialisers run) and kept once the depth is known.
  static jint currentDisplayMask();
  // For tests: behave as on a desktop of `bits` bits per pixel (0 asks the
  // display again).
  static void forceDisplayDepth(jint bits);
  // The mask for a desktop depth: 15 and 16 bits dither, others do not.
  static jint displayMaskForDepth(jint bits);

  static void clinit();

protected:
  // For subclasses that set every field themselves.
  rt_image_Image() = default;
};

J_DECLARE_ARRAY(rt_image_Image*);
