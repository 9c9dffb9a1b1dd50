#include "platform/image/AnimDecoder.h"

#include <vector>

#include "platform/Parameters.h"
#include "platform/Resources.h"

J_DEFINE_CLASS(rt_image_AnimDecoder, rt_ResourceDecoder, nullptr)

namespace {

// Bit fields of a frame-table entry.
constexpr jint kMaxDuration = 0xfff;
constexpr jint kMaxFrame = 0x3ff;
// Entries of one sequence. Far beyond any real animation; it keeps a fade of
// a few billion steps from exhausting memory and the image's sum of the
// durations (at most 4095 ms each) inside 32 bits.
constexpr size_t kMaxEntries = 1 << 16;

[[noreturn]] void descriptorError(const char* what) {
  jThrow(jnew<java_lang_IllegalArgumentException>(jStringFromAnsi(what, -1)));
}

jint packEntry(jint frame, jint alphaPercent, jint duration, jint mirror) {
  if (frame < 0 || frame > kMaxFrame) descriptorError("frame number out of range");
  if (duration < 0 || duration > kMaxDuration) descriptorError("frame duration out of range");
  // The descriptor's arithmetic is 32-bit and wraps; only 0 to 100 matter.
  jint alpha = (jint(uint32_t(alphaPercent) * 256u) / 100) & 0xff;
  return jint(uint32_t(duration) | uint32_t(alpha) << 12 | uint32_t(frame) << 20 | uint32_t(mirror) << 30);
}

// The parts of one element, with the running values filled in.
struct Element {
  jint mirror = 0;
  bool hasFirst = false;
  jint first = 0, last = 0, step = 1;
  jint fadeFrom = 0, fadeTo = 0, fadeSteps = 0;
  jint duration = 0;
};

class ElementReader {
public:
  ElementReader(java_lang_String* text, jint begin, jint end) : text(text), at(begin), end(end) {}

  Element read(jint runningAlpha, jint runningDuration) {
    Element e;
    e.fadeFrom = runningAlpha;
    e.duration = runningDuration;
    static const char16_t kMirrors[] = u"<^*";
    for (int m = 0; m < 3 && e.mirror == 0; m++) {
      if (accept(kMirrors[m])) e.mirror = m + 1;
    }
    if (peekDigit()) {
      e.hasFirst = true;
      e.first = e.last = number();
      if (accept('-')) e.last = number();
      if (accept('/')) e.step = number();
    }
    bool hasFadeEnd = false;
    if (accept('%')) {
      e.fadeFrom = number();
      if (accept('-')) {
        e.fadeTo = number();
        hasFadeEnd = true;
      }
      if (accept('/')) e.fadeSteps = number();
    }
    if (!hasFadeEnd) e.fadeTo = e.fadeFrom;
    if (accept('@')) e.duration = number();
    if (at != end) descriptorError("bad sequence element");
    if (e.step < 0) e.step = -e.step;
    if (e.step == 0) e.step = 1;
    return e;
  }

private:
  bool accept(jchar c) {
    if (at < end && text->chars[at] == c) {
      at++;
      return true;
    }
    return false;
  }
  bool peekDigit() const { return at < end && text->chars[at] >= '0' && text->chars[at] <= '9'; }
  jint number() {
    bool negative = accept('-');
    if (!peekDigit()) descriptorError("number expected");
    jlong value = 0;
    while (peekDigit()) {
      value = value * 10 + (text->chars[at++] - '0');
      if (value > 0x7fffffff) descriptorError("number too large");
    }
    return jint(negative ? -value : value);
  }

  java_lang_String* text;
  jint at, end;
};

// p + k * (q - p) / n in the descriptor's wrapping 32-bit arithmetic.
jint fadeAlpha(const Element& e, jint k) {
  uint32_t span = uint32_t(e.fadeTo) - uint32_t(e.fadeFrom);
  return jint(uint32_t(e.fadeFrom) + uint32_t(jint(uint32_t(k) * span) / e.fadeSteps));
}

void append(std::vector<jint>& entries, jint entry) {
  if (entries.size() >= kMaxEntries) descriptorError("sequence too long");
  entries.push_back(entry);
}

void appendElement(const Element& e, std::vector<jint>& entries) {
  for (jint k = 1; k < e.fadeSteps; k++) append(entries, packEntry(e.first, fadeAlpha(e, k), e.duration, e.mirror));
  if (e.last >= e.first) {
    for (jlong f = e.first; f <= e.last; f += e.step) append(entries, packEntry(jint(f), e.fadeTo, e.duration, e.mirror));
  } else {
    for (jlong f = e.first; f >= e.last; f -= e.step) append(entries, packEntry(jint(f), e.fadeTo, e.duration, e.mirror));
  }
}

rt_image_Image* sequenceImage(rt_image_Image* sheet, jint cols, jint rows, jintArray* table) {
  if (table->length == 0) return jnew<rt_image_Image>(0, 0, 0, 0, 0);
  if (cols <= 0 || rows <= 0) descriptorError("an animation needs rows and cols");
  for (jint i = 0; i < table->length; i++) {
    if (jlong((table->data[i] >> 20) & kMaxFrame) >= jlong(cols) * rows) descriptorError("frame outside the sheet");
  }
  auto* image = static_cast<rt_image_Image*>(sheet->clone());
  image->setAnimation(cols, rows, table);
  return image;
}

}  // namespace

void rt_image_AnimDecoder::registerWith(rt_Resources* resources) {
  resources->registerDecoder(kAnimationCode, jnew<rt_image_AnimDecoder>(resources));
}

jintArray* rt_image_AnimDecoder::sequenceTable(java_lang_String* value) {
  std::vector<jint> entries;
  jint runningAlpha = 100, runningDuration = 100;
  for (jint begin = 0; begin <= value->count;) {
    jint comma = value->indexOf(',', begin);
    jint end = comma < 0 ? value->count : comma;
    Element e = ElementReader(value, begin, end).read(runningAlpha, runningDuration);
    if (e.hasFirst) {
      appendElement(e, entries);
      runningDuration = e.duration;
      runningAlpha = e.fadeTo;
    } else {
      runningAlpha = e.fadeFrom;  // an element without frames only sets the alpha
    }
    begin = end + 1;
  }
  jintArray* table = jNewArray<jint>(jint(entries.size()));
  for (size_t i = 0; i < entries.size(); i++) table->data[i] = entries[i];
  return table;
}

rt_image_Image* rt_image_AnimDecoder::sheetOf(java_lang_String* name) {
  if (nesting >= kMaxNesting) descriptorError("animations take their images from each other too deeply");
  nesting++;
  java_lang_Object* decoded = nullptr;
  try {
    decoded = resources->get(name);
  } catch (java_lang_Throwable* t) {
    nesting--;
    t->throwSelf();
  }
  nesting--;
  if (!jInstanceOf(decoded, &rt_image_Image::classRecord)) descriptorError("the image of an animation is no picture");
  return static_cast<rt_image_Image*>(decoded);
}

java_lang_Object* rt_image_AnimDecoder::decode(rt_Resource* entry) {
  auto* parameters = jnew<rt_FileParameters>(entry);
  java_lang_String* sheetName = parameters->get("image"_j);
  if (sheetName == nullptr) descriptorError("an animation needs an image");
  rt_image_Image* sheet = sheetOf(sheetName);
  jint rows = parameters->getInt("rows"_j, 0);
  jint cols = parameters->getInt("cols"_j, 0);
  for (java_lang_String* key : {"image"_j, "rows"_j, "cols"_j}) parameters->set(key, nullptr);
  java_util_Enumeration* keys = parameters->keys();
  while (keys->hasMoreElements()) {
    auto* key = static_cast<java_lang_String*>(keys->nextElement());
    jintArray* table = sequenceTable(parameters->get(key));
    auto* name = jnew<java_lang_StringBuffer>()->append(entry->name)->append(jchar('<'))->append(key)->append(jchar('>'));
    resources->put(name->toString(), sequenceImage(sheet, cols, rows, table));
  }
  return jnew<java_lang_Object>();
}
