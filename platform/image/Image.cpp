#include "platform/image/Image.h"

#include <algorithm>

#include "os/Frame.h"

J_DEFINE_CLASS(rt_image_Image, util_Debuggable, rt_image_Image::clinit)
J_DEFINE_ARRAY(A2, rt_image_Image*, &rt_image_Image::classRecord)

jbyteArray* rt_image_Image::ditherMatrix;
jint rt_image_Image::displayMask;
jintArray* rt_image_Image::greyPalette;

namespace {

// Whether displayMask holds the desktop's answer (or a test's), so that the
// depth is asked only until it is known.
bool displayMaskKnown = false;

constexpr jint frameDurationMask = 0xFFF;

jint stepDuration(jint entry) { return entry & frameDurationMask; }
jint stepAlpha(jint entry) { return (entry >> 12) & 0xFF; }
jint stepFrame(jint entry) { return (entry >> 20) & 0x3FF; }
jint stepFlags(jint entry) {
  return rt_image_Image::animatedFlag | (((entry >> 30) & 1) * rt_image_Image::mirrorXFlag) |
         (((entry >> 31) & 1) * rt_image_Image::mirrorYFlag);
}

}  // namespace

void rt_image_Image::clinit() {
  ditherMatrix = jArrayOf<jbyte>(0, 1, 7, 2, 6, 4, 5, 3);
  displayMask = 0;
  greyPalette = jNewArray<jint>(256);
  for (jint i = 0; i < 256; i++) greyPalette->data[i] = jint(0xFF000000u + uint32_t(i) * 0x010101u);
}

// ---- construction ----------------------------------------------------------

rt_image_Image::rt_image_Image(jint width, jint height, jint transparency)
    : scan(width),
      width(width),
      height(height),
      transparency(transparency),
      pixels(jNewArray<jint>(width * height)) {}

rt_image_Image::rt_image_Image(jint width, jint height, jint offset, jint scan, jint transparency)
    : baseOffset(offset),
      offset(offset),
      scan(scan),
      width(width),
      height(height),
      transparency(transparency) {}

rt_image_Image::rt_image_Image(jint width, jint height, jintArray* pixels, jint offset, jint scan,
                               jint transparency, jboolean dither)
    : baseOffset(offset),
      offset(offset),
      scan(scan),
      width(width),
      height(height),
      transparency(transparency),
      pixels(pixels) {
  if (dither) this->dither();
}

rt_image_Image::rt_image_Image(rt_image_Image* source, jint x, jint y, jint width, jint height)
    : baseOffset(source->baseOffset),
      frameColumns(source->frameColumns),
      frameTable(source->frameTable),
      totalDuration(source->totalDuration),
      offset(source->offset + y * source->scan + x),
      scan(source->scan),
      width(width),
      height(height),
      transparency(source->transparency),
      flags(source->flags),
      pixels(source->pixels),
      indices(source->indices),
      palette(source->palette) {}

rt_image_Image::rt_image_Image(rt_image_Image* source)
    : baseOffset(source->offset),
      offset(source->offset),
      scan(source->scan),
      width(source->width),
      height(source->height),
      transparency(source->transparency),
      pixels(source->pixels) {}

// ---- animation -------------------------------------------------------------

void rt_image_Image::setAnimation(jint columns, jint rows, jintArray* table) {
  flags = animatedFlag;
  frameColumns = columns;
  frameTable = table;
  width /= columns;
  height /= rows;
  // A single step never advances, whatever duration it was given.
  if (table->length == 1) table->data[0] &= ~frameDurationMask;
  jint sum = 0;
  for (jint entry : *table) sum += stepDuration(entry);
  bool playsOnce = table->length > 0 && stepDuration(table->data[table->length - 1]) == 0;
  totalDuration = playsOnce ? -sum : sum;
}

jint rt_image_Image::setFrame(jint index) {
  if ((flags & animatedFlag) == 0) return 0;
  index = std::clamp(index, 0, frameTable->length - 1);
  jint entry = frameTable->data[index];
  jint frame = stepFrame(entry);
  offset = baseOffset + (frame / frameColumns) * height * scan + (frame % frameColumns) * width;
  flags = stepFlags(entry);
  transparency = (transparency & ~0xFF) | stepAlpha(entry);
  return stepDuration(entry);
}

jint rt_image_Image::setTime(jint ms) {
  if (totalDuration > 0) {
    ms %= totalDuration;
    if (ms < 0) ms += totalDuration;
  } else {
    if ((flags & animatedFlag) == 0) return 0;
    if (ms < 0) return setFrame(0) - ms;
    if (ms >= -totalDuration) return setFrame(frameTable->length - 1);
  }
  jint step = 0;
  jint last = frameTable->length - 1;
  while (step < last) {
    jint duration = stepDuration(frameTable->data[step]);
    if (duration == 0 || ms < duration) break;
    ms -= duration;
    step++;
  }
  if (stepDuration(frameTable->data[step]) == 0) ms = 0;
  return setFrame(step) - ms;
}

// ---- dithering -------------------------------------------------------------

jint rt_image_Image::displayMaskForDepth(jint bits) {
  if (bits == 15) return jint(0xFFF8F8F8u);
  if (bits == 16) return jint(0xFFF8FCF8u);
  return 0;
}

jint rt_image_Image::currentDisplayMask() {
  if (!displayMaskKnown) {
    jint depth = osDesktopDepth();
    if (depth != 0) {
      displayMask = displayMaskForDepth(depth);
      displayMaskKnown = true;
    }
  }
  return displayMask;
}

void rt_image_Image::forceDisplayDepth(jint bits) {
  displayMask = displayMaskForDepth(bits);
  displayMaskKnown = bits != 0;
}

namespace {

// min(channel + d, 255) for red, green and blue at once; alpha is kept. No
// channel carries into the next because each sum is capped before packing.
inline uint32_t addDither(uint32_t p, uint32_t d) {
  uint32_t r = std::min<uint32_t>(((p >> 16) & 0xFF) + d, 255);
  uint32_t g = std::min<uint32_t>(((p >> 8) & 0xFF) + d, 255);
  uint32_t b = std::min<uint32_t>((p & 0xFF) + d, 255);
  return (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

}  // namespace

void rt_image_Image::dither() {
  uint32_t mask = uint32_t(currentDisplayMask());
  if (mask == 0 || pixels == nullptr) return;
  for (jint i = 0; i < height; i++) {
    uint32_t* row = reinterpret_cast<uint32_t*>(pixels->data + offset + i * scan);
    const jbyte* pattern = ditherMatrix->data + (i & 1) * 4;
    // The four-wide pattern moves two columns every second row.
    jint shift = i & ~1;
    for (jint j = 0; j < width; j++)
      row[j] = addDither(row[j], uint32_t(pattern[(shift + j) & 3])) & mask;
  }
}

// ---- palette and window ----------------------------------------------------

rt_image_Image* rt_image_Image::expandPalette() {
  if (pixels != nullptr) return this;
  jintArray* expanded = jNewArray<jint>(indices->length);
  // An index past a short palette gives 0 (transparent black) rather than
  // reading outside the palette.
  jint colours = palette->length;
  for (jint i = 0; i < indices->length; i++) {
    jint index = jint(uint8_t(indices->data[i]));
    expanded->data[i] = index < colours ? palette->data[index] : 0;
  }
  pixels = expanded;
  indices = nullptr;
  palette = nullptr;
  return this;
}

jint rt_image_Image::drawToDevice(OsFrame* device, jint xDest, jint yDest, jint xSrc, jint ySrc,
                                  jint xEnd, jint yEnd) {
  if (pixels == nullptr) return 0;
  yEnd = std::min(yEnd, height);
  jint copyWidth = std::min(width, xEnd) - xSrc;
  jint copyHeight = yEnd - ySrc;
  if (copyWidth <= 0 || copyHeight <= 0) return 0;
  // The rows are top-down, scan pixels apart, from the array's first element.
  return device->copyIn(xDest, yDest, reinterpret_cast<const uint32_t*>(pixels->data), scan, height,
                        xSrc, ySrc, copyWidth, copyHeight);
}
