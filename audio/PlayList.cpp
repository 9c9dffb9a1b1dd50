#include "audio/PlayList.h"

#include <algorithm>

#include "audio/Audio.h"
#include "lib/java/lang/Integer.h"
#include "lib/java/lang/Math.h"

J_DEFINE_CLASS(audio_PlayList, audio_Audiable, nullptr)

namespace {

// The tokens of a play-list description: runs of anything but ',', blank and tab.
struct DescriptionTokens {
  java_lang_String* text;
  jint at = 0;

  static bool isSeparator(jchar c) { return c == u',' || c == u' ' || c == u'\t'; }

  bool hasMore() {
    while (at < text->count && isSeparator(text->chars[at])) at++;
    return at < text->count;
  }
  java_lang_String* next() {
    if (!hasMore()) jThrow(jnew<java_util_NoSuchElementException>());
    jint start = at;
    while (at < text->count && !isSeparator(text->chars[at])) at++;
    return text->substring(start, at);
  }
};

[[noreturn]] void throwBadPlayList(const char* why) {
  jThrow(jnew<java_lang_IllegalArgumentException>(
      jnew<java_lang_StringBuffer>()->append("Bad play list: ")->append(why)->toString()));
}

java_lang_String* concat(java_lang_String* a, java_lang_String* b) {
  return jnew<java_lang_StringBuffer>()->append(a)->append(b)->toString();
}

}  // namespace

jStringArray* audio_PlayList::parseDescription(java_lang_String* description, jintArray** sequenceOut) {
  DescriptionTokens tokens{description};
  java_lang_String* prefix = tokens.next();
  jint count = java_lang_Integer::parseInt(tokens.next(), 10);
  if (count < 1) throwBadPlayList("no items");
  java_lang_String* form = tokens.next();
  jStringArray* names = jNewArray<java_lang_String*>(count);
  for (jint i = 0; i < count; i++) {
    if (form->count == 1) {
      names->data[i] = concat(prefix, tokens.next());
    } else {
      names->data[i] = jnew<java_lang_StringBuffer>()->append(prefix)->append(i + 1)->append(form)->toString();
    }
  }
  if (sequenceOut != nullptr) {
    jint start = tokens.at;
    jint entries = 0;
    while (tokens.hasMore()) {
      tokens.next();
      entries++;
    }
    tokens.at = start;
    jintArray* sequence = jNewArray<jint>(entries);
    for (jint i = 0; i < entries; i++) {
      jint written = java_lang_Integer::parseInt(tokens.next(), 10);
      if (written == java_lang_Integer::MIN_VALUE) throwBadPlayList("jump before the start");
      sequence->data[i] = written - 1;
    }
    *sequenceOut = sequence;
  }
  return names;
}

audio_PlayList::audio_PlayList(audio_Audio* mixer, java_lang_String* description) {
  jStringArray* names = parseDescription(description, &sequence);
  items = jNewArray<audio_Audiable*>(names->length);
  checkSequence();
  for (jint i = 0; i < names->length; i++) items->data[i] = mixer->getAudiable(names->data[i]);
}

audio_PlayList::audio_PlayList(jArray<audio_Audiable*>* items, jintArray* sequence)
    : items(items), sequence(sequence) {
  checkSequence();
}

void audio_PlayList::unloadItems(audio_Audio* mixer, java_lang_String* description) {
  jStringArray* names = parseDescription(description, nullptr);
  for (jint i = 0; i < names->length; i++) mixer->unloadAudiable(names->data[i]);
}

// Every entry the device thread may reach must lead to an item: item numbers
// within the count, jumps that stay inside the sequence and land on an item,
// a random pick or a group start outside any group, and groups of item
// numbers that end.
void audio_PlayList::checkSequence() {
  const jint n = sequence->length;
  const jint* seq = sequence->data;
  if (items->length < 1) throwBadPlayList("no items");
  if (n < 1) throwBadPlayList("empty sequence");
  auto isItem = [&](jint v) { return v >= 0 && v < items->length; };
  bool inGroup = false;
  jint groupEntries = 0;
  for (jint i = 0; i < n; i++) {
    jint v = seq[i];
    if (inGroup) {
      if (v == groupEnd) {
        if (groupEntries == 0) throwBadPlayList("empty group");
        inGroup = false;
      } else if (!isItem(v)) {
        throwBadPlayList("group entry not an item");
      }
      groupEntries++;
      continue;
    }
    if (v == groupStart) {
      inGroup = true;
      groupEntries = 0;
    } else if (v <= -2) {
      jint target = i + v + 1;
      if (target < 0) throwBadPlayList("jump before the start");
      jint landed = seq[target];
      if (!(isItem(landed) || landed == randomItem || landed == groupStart)) throwBadPlayList("jump to a jump");
    } else if (!(isItem(v) || v == randomItem)) {
      throwBadPlayList("item past the count");
    }
  }
  if (inGroup) throwBadPlayList("group without end");
  // Groups are only entered at their start, so a jump target found outside
  // a group above is never inside one: targets lie before the jump, and the
  // walk has left every group it passed.
  for (jint i = 0; i < n; i++) {
    if (seq[i] > -2) continue;
    jint target = i + seq[i] + 1;
    bool inside = false;
    for (jint j = 0; j < target; j++) {
      if (seq[j] == groupStart) inside = true;
      else if (seq[j] == groupEnd) inside = false;
    }
    if (inside) throwBadPlayList("jump into a group");
  }
  // The generator behind the random picks is made on first use; make it
  // here, on the main thread, not on the device thread.
  java_lang_Math::random();
}

jint audio_PlayList::randomBelow(jint n) {
  return std::min(jint(java_lang_Math::random() * n), n - 1);
}

jboolean audio_PlayList::next(jboolean loop) {
  step++;
  if (step >= sequence->length) {
    if (!loop) return false;
    step = 0;
  }
  const jint* seq = sequence->data;
  jint v = seq[step];
  if (v <= -2) {
    step += v + 1;
    v = seq[step];
  }
  if (v == randomItem) {
    v = randomBelow(items->length);
  } else if (v == groupStart) {
    jint start = step + 1;
    while (seq[step] != groupEnd) step++;
    v = seq[start + randomBelow(step - start)];
  }
  current = items->data[v];
  return true;
}

jint audio_PlayList::mix(jintArray* buffer, jint from, jint position, jint attenuation, jboolean loop,
                         jboolean add) {
  if (position == 0) {
    step = -1;
    next(true);
    position = 1;
  }
  for (;;) {
    jint r = current->mix(buffer, from, position - 1, attenuation, false, add);
    if (r >= 0) return r + 1;
    if (!next(loop)) return r;
    from = ~r + 1;
    position = 1;
    if (from >= buffer->length) return 1;
  }
}

jint audio_PlayList::skip(jint, jint position, jboolean) { return position; }
