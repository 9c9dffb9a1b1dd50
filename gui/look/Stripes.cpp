/*
 * Turns a layout text into packed stripe codes once, then splits an area length into segments on
 * each call. The constructor picks the part of the text for the direction, and parseStripes fills
 * stripes and the per-kind sums; layout only reads them, so it can be repeated for other lengths.
 * Space goes to fixed and shrinkable stripes first, then to tiled and last to growable ones.
 * Segments go through a SegmentSink, which keeps counting when the output array is full.
 */
#include "gui/look/Stripes.h"

#include <algorithm>
#include <cstdint>

#include "lib/util/InitStringTokenizer.h"
#include "lib/util/StringParser.h"

J_DEFINE_CLASS(gui_look_Stripes, gui_LookComponent, nullptr)

namespace {

// Position in this string gives the code: 0 omitted, then three groups of
// shrinkable, tiled and growable stripes, each aligned end, scaled, start.
constexpr char16_t kCodes[] = u"-<=>&+*(|)";

// Gives -1 for a character that is no code; the parser then reads the stripe as a plain number.
jint codeIndex(jchar c) {
  for (jint i = 0; kCodes[i] != 0; i++)
    if (kCodes[i] == c) return i;
  return -1;
}

jint alignmentOfGroupPosition(jint position) {
  static const jint alignments[] = {gui_look_Stripes::ALIGN_END, gui_look_Stripes::ALIGN_SCALED,
                                    gui_look_Stripes::ALIGN_START};
  return alignments[position];
}

// The mask matters for OMITTED, whose top bit is set: its kind comes out as 0xFF, not -1.
jint kindOf(jint code) { return (code >> 24) & 0xFF; }
jint alignmentOf(jint code) { return (code >> 16) & 0xFF; }
jint lengthOf(jint code) { return code & 0xFFFF; }

// Collects segments, counting those that do not fit so the caller can grow.
struct SegmentSink {
  jintArray* out;
  jint count = 0;
  void add(jint destination, jint source, jboolean unscaled = false) {
    if (count < out->length) out->data[count] = gui_look_Stripes::segment(destination, source, unscaled);
    count++;
  }
};

// Every n-th of `total` stripe pixels gets a truncated proportional share.
struct Shares {
  int64_t amount;
  int64_t total;
  int64_t cumulative = 0;
  int64_t given = 0;
  // Rounding the running total rather than each share makes the shares add up to the amount
  // exactly: 10 over three stripes of length 1 gives 3, 3, 4.
  jint next(jint length) {
    if (total <= 0) return 0;
    cumulative += length;
    int64_t upTo = amount * cumulative / total;
    jint share = jint(upTo - given);
    given = upTo;
    return share;
  }
};

// Needs w above 0, or the loop would not end. That holds because a stripe of length 0 gets a share
// of 0 and is handled before tiling. Destination 25 with w 10 gives pieces of 10, 10 and 5, and
// only the last advances the source.
void tileFromStart(SegmentSink& sink, jint destination, jint w) {
  jint left = destination;
  while (left > w) {
    sink.add(w, 0, true);
    left -= w;
  }
  sink.add(left, w, true);
}

// The leftover piece comes first, showing the end of the tile; then back to
// the tile's start for the whole tiles.
void tileFromEnd(SegmentSink& sink, jint destination, jint w) {
  // Destination 25 with w 10 skips 5 source pixels, draws 5, steps back 10 and then tiles the
  // remaining 20.
  jint leftover = destination % w;
  jint left = destination;
  if (leftover > 0) {
    sink.add(0, w - leftover);
    sink.add(leftover, leftover, true);
    left -= leftover;
    if (left == 0) return;
    sink.add(0, -w);
  }
  tileFromStart(sink, left, w);
}

// Each branch advances the source by w in total, whatever the destination length, so the next
// stripe starts at its own pixels. A stripe of 10 shrunk to 4 skips 6 then draws 4 when aligned to
// its end, and the reverse when aligned to its start.
void stripeSegments(SegmentSink& sink, jint code, jint destination) {
  jint w = lengthOf(code);
  jint alignment = alignmentOf(code);
  if (destination == 0) {
    sink.add(0, w);
  } else if (kindOf(code) == gui_look_Stripes::KIND_TILED && alignment == gui_look_Stripes::ALIGN_START) {
    tileFromStart(sink, destination, w);
  } else if (kindOf(code) == gui_look_Stripes::KIND_TILED && alignment == gui_look_Stripes::ALIGN_END) {
    tileFromEnd(sink, destination, w);
  } else if (destination == w || alignment == gui_look_Stripes::ALIGN_SCALED) {
    sink.add(destination, w);
  } else if (alignment == gui_look_Stripes::ALIGN_END) {
    sink.add(0, w - destination);
    sink.add(destination, destination);
  } else {
    sink.add(destination, destination);
    sink.add(0, w - destination);
  }
}

}  // namespace

gui_look_Stripes::gui_look_Stripes(java_lang_String* text, jint imageLength, jboolean rtl) {
  sums = jNewArray<jint>(4);
  quantum = imageLength;
  if (text == nullptr || text->length() == 0) return;
  jint percent = text->indexOf('%');
  java_lang_String* layoutText = percent < 0 ? text : text->substring(0, percent);
  jint bang = layoutText->indexOf('!');
  java_lang_String* part = layoutText;
  // The part after "!" is for right-to-left; if it is empty, the part before it serves both
  // directions.
  if (bang >= 0) part = rtl && bang + 1 < layoutText->length() ? layoutText->substring(bang + 1) : layoutText->substring(0, bang);
  parseStripes(part, imageLength);
  // quantum has two meanings: the image length when there are no stripes, else the step to which
  // tiled space is rounded down, with 0 for no rounding.
  if (stripes != nullptr) {
    quantum = 0;
    if (percent >= 0 && percent + 1 < text->length())
      quantum = std::max(0, util_StringParser::parseInt(text, percent + 1, text->length()));
  }
}

void gui_look_Stripes::parseStripes(java_lang_String* part, jint imageLength) {
  jint slash = part->indexOf('/');
  anchor = gui_InitStringTokenizer::parseAnchor(slash < 0 ? part : part->substring(0, slash));
  if (slash < 0) return;
  jint count = 1;
  for (jint i = slash + 1; i < part->length(); i++)
    if (part->charAt(i) == '/') count++;
  stripes = jNewArray<jint>(count);
  jint given = 0, lastWithoutLength = -1;
  jint from = slash + 1;
  for (jint i = 0; i < count; i++) {
    jint to = part->indexOf('/', from);
    if (to < 0) to = part->length();
    jint index = from < to ? codeIndex(part->charAt(from)) : -1;
    jint numberFrom = index >= 0 ? from + 1 : from;
    jint length = 0;
    if (numberFrom < to) {
      length = util_StringParser::parseInt(part, numberFrom, to);
      if (length < 0 || length > MAX_LENGTH) jThrow(jnew<java_lang_NumberFormatException>(part));
      given += length;
    } else {
      lastWithoutLength = i;
    }
    jint code;
    // For example "*" has index 6, giving kind 1 + 5 / 3 = 2 (tiled) and group position 5 % 3 = 2
    // (start). A stripe without a code is fixed, and only those in the first half align to their
    // start: one of three.
    if (index == 0) code = OMITTED;
    else if (index > 0) code = (1 + (index - 1) / 3) << 24 | alignmentOfGroupPosition((index - 1) % 3) << 16;
    else code = (i < count / 2 ? ALIGN_START : ALIGN_END) << 16;
    stripes->data[i] = code | length;
    from = to + 1;
  }
  if (lastWithoutLength >= 0)
    stripes->data[lastWithoutLength] |= std::clamp(imageLength - given, 0, jint(MAX_LENGTH));
  for (jint i = 0; i < count; i++) {
    jint code = stripes->data[i];
    // Omitted stripes take no space, and their kind 0xFF would index past the four sums.
    if (kindOf(code) != 0xFF) sums->data[kindOf(code)] += lengthOf(code);
  }
}

jint gui_look_Stripes::layoutWhole(jint length, jintArray* out) {
  SegmentSink sink{out};
  jint offset = alignInSpace(anchor, quantum, length);
  jint visible;
  // A negative offset means the image starts before the area: 50 pixels in 30 with offset -10 skip
  // 10 and show 30.
  if (offset < 0) {
    sink.add(0, std::min(-offset, jint(MAX_LENGTH)));
    visible = std::min(length, quantum + offset);
  } else {
    visible = std::min(length - offset, quantum);
    if (visible > 0 && offset > 0) sink.add(offset, 0);
  }
  if (visible <= 0) return 0;
  sink.add(visible, visible);
  return sink.count;
}

jint gui_look_Stripes::layout(jint length, jintArray* out) {
  length = std::min(length, jint(MAX_LENGTH));
  if (stripes == nullptr) return layoutWhole(length, out);
  SegmentSink sink{out};
  // The low two bits of anchor choose the side and the rest is the margin. Mode 2 puts half in
  // front, rounded down (3 of 7), and mode 1 none, but the full margin always comes off the
  // length.
  jint margin = anchor >> 2;
  if (margin > 0) {
    switch (anchor & 3) {
      case 0:
      case 3:
        sink.add(margin, 0);
        break;
      case 2:
        sink.add((margin & ~1) / 2, 0);
        break;
      default:
        break;
    }
    length -= margin;
  }
  if (length <= 0) return 0;

  jint* s = sums->data;
  // Length 100 with 30 fixed and 20 shrinkable leaves 50; with quantum 8 the tiles get 48 and
  // growable stripes 2. At length 40 the slack is -10, which the shrinkable stripes give up.
  int64_t slack = int64_t(length) - s[KIND_FIXED] - s[KIND_SHRINKABLE];
  int64_t tiledTotal = 0;
  if (slack > 0 && s[KIND_TILED] > 0) {
    tiledTotal = quantum != 0 ? slack - slack % quantum : slack;
    slack -= tiledTotal;
  }
  Shares tiled{tiledTotal, s[KIND_TILED]};
  Shares growing{slack > 0 ? slack : 0, s[KIND_GROWABLE]};
  Shares shrinking{slack < 0 ? -slack : 0, s[KIND_SHRINKABLE]};
  jint remaining = length;
  for (jint i = 0; i < stripes->length; i++) {
    jint code = stripes->data[i];
    jint w = lengthOf(code);
    jint destination = 0;
    // An omitted stripe still reaches stripeSegments with destination 0, which skips its source
    // pixels.
    if (kindOf(code) == 0xFF) {
      destination = 0;
    } else if (kindOf(code) == KIND_FIXED) {
      // Earlier stripes win when space is short: two fixed stripes of 10 in a length of 15 get 10
      // and 5.
      destination = std::clamp(remaining, 0, w);
    } else if (kindOf(code) == KIND_SHRINKABLE) {
      // Past the point where the fixed stripes alone fill the area, a
      // shrinking stripe's share exceeds its length: it vanishes.
      destination = std::max(0, w - shrinking.next(w));
    } else if (kindOf(code) == KIND_GROWABLE) {
      destination = growing.next(w);
    } else {
      destination = tiled.next(w);
    }
    remaining -= destination;
    stripeSegments(sink, code, destination);
    if (sink.count > MAX_SEGMENTS) return -1;
  }
  return sink.count;
}
