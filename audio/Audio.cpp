#include "audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "audio/AudioDevice.h"
#include "audio/PlayList.h"
#include "audio/sample/OGG.h"
#include "audio/sample/WAV.h"
#include "platform/Resources.h"

J_DEFINE_CLASS(audio_Audio, util_Tools, audio_Audio::clinit)

jintArray* audio_Audio::fadeOutTable;

void audio_Audio::clinit() {
  fadeOutTable = jNewArray<jint>(fadeOutSamples);
  for (jint i = 0; i < fadeOutSamples; i++)
    fadeOutTable->data[i] = jint(std::floor(65536.0 * std::pow(2.0, -9.0 * i / 128.0) + 0.5));
}

audio_Audio::audio_Audio(rt_Resources* resources)
    : commandEffects(jNewArray<audio_SoundEffect*>(ringSize)),
      commandValues(jNewArray<jint>(ringSize)),
      fadeScratch(jNewArray<jint>(fadeOutSamples)),
      resources(resources) {
  registerDecoders();
  for (jint i = 0; i < poolVoices; i++) {
    audio_Voice* v = jnew<audio_Voice>();
    v->next = freeHead;
    freeHead = v;
  }
  musicVoice = jnew<audio_Voice>();
  available = true;
}

void audio_Audio::registerDecoders() {
  if (resources == nullptr) return;
  resources->registerDecoder(oggExtensionCode, jnew<audio_sample_OGG>());
  resources->registerDecoder(wavExtensionCode, jnew<audio_sample_WAV>());
}

// ---------------------------------------------------------------------------
// Game-thread operations

jboolean audio_Audio::open() {
  if (!available || isOpen()) return isOpen();
  audio_AudioDevice* d = audio_AudioDevice::getDevice();
  if (d == nullptr) return false;
  device = d;
  openFlag.store(true, std::memory_order_release);
  d->addAudio(this);
  return true;
}

void audio_Audio::close() {
  if (!isOpen()) return;
  openFlag.store(false, std::memory_order_relaxed);
  audio_AudioDevice* d = device;
  device = nullptr;
  if (d != nullptr) d->removeAudio(this);
  waitForMixer();
  settleOnCaller();
}

void audio_Audio::settleOnCaller() {
  while (activeHead != nullptr) releaseVoice(activeHead);
  runCommands();
}

void audio_Audio::setPaused(jboolean paused) {
  if (paused == isPaused()) return;
  pausedFlag.store(paused, std::memory_order_release);
  if (paused && isOpen()) {
    waitForMixer();
    runCommands();
  }
}

audio_SoundEffect* audio_Audio::createSoundEffect(audio_Audiable* source, jint flags, jint attenuation) {
  if (source == nullptr) return nullptr;
  audio_SoundEffect* effect = jnew<audio_SoundEffect>(this, source, flags, attenuation);
  if (effect->isLooping()) effect->voice = jnew<audio_Voice>();
  return effect;
}

namespace {

// The slots of a handed-over envelope.
enum EnvelopeSlot { gainSlot, stepSlot, factorSlot, rampSlot, riseSlot, envelopeSlots };

}  // namespace

void audio_Audio::startFadeIn(jint rampMs, jdouble level, jint riseMs) {
  if (!isOpen()) return;
  jint ramp = jint(jlong(rampMs) * sampleRate / 1000);
  jint rise = jint(jlong(riseMs) * sampleRate / 1000);
  // A level of 0 would make the rise factor infinite; start it from the
  // quietest gain instead.
  const jdouble quietest = 1.0 / 32768.0;
  jdouble target = rise > 0 ? std::max(level, quietest) : 1.0;
  jdoubleArray* envelope = jNewArray<jdouble>(envelopeSlots);
  jdouble* e = envelope->data;
  if (ramp > 0) {
    e[gainSlot] = 0;
    e[stepSlot] = target / ramp;
  } else {
    e[gainSlot] = quietest;
    target = quietest;
  }
  e[rampSlot] = std::max(ramp, 0);
  if (rise > 0) e[factorSlot] = 1.0 / std::pow(target, 1.0 / rise);
  e[riseSlot] = rise > 0 ? rise : -1;
  newEnvelope.store(envelope, std::memory_order_release);
}

// ---------------------------------------------------------------------------
// The command ring: the main thread produces, the device thread consumes.

void audio_Audio::queueCommand(audio_SoundEffect* effect, jint value) {
  if (!isOpen() || isPaused()) {
    runCommand(effect, value);
    return;
  }
  jint write = commandWrite.load(std::memory_order_relaxed);
  if (write - commandRead.load(std::memory_order_acquire) >= ringSize) return;
  commandEffects->data[write & (ringSize - 1)] = effect;
  commandValues->data[write & (ringSize - 1)] = value;
  commandWrite.store(write + 1, std::memory_order_release);
}

void audio_Audio::runCommands() {
  jint write = commandWrite.load(std::memory_order_acquire);
  jint read = commandRead.load(std::memory_order_relaxed);
  for (; read != write; read++)
    runCommand(commandEffects->data[read & (ringSize - 1)], commandValues->data[read & (ringSize - 1)]);
  commandRead.store(read, std::memory_order_release);
}

void audio_Audio::runCommand(audio_SoundEffect* effect, jint value) {
  if (value == releaseCommand) {
    if (effect->voice != nullptr) releaseVoice(effect->voice);
    return;
  }
  if (effect->isLooping() && !std::atomic_ref<jboolean>(effect->playing).load(std::memory_order_relaxed))
    return;
  if (effect->flags == audio_SoundEffect::music) {
    musicVoice->attach(effect);
    return;
  }
  audio_Voice* v = effect->voice != nullptr ? effect->voice : allocateVoice();
  if (v == nullptr) return;
  v->attach(effect);
  if (effect->isLooping())
    addLoopingVoice(v);
  else
    v->attenuation = value;
}

// ---------------------------------------------------------------------------
// Voice lists. The active and free lists are singly linked (a voice's back
// link is kept for the looping list); the active list has at most eight.

audio_Voice* audio_Audio::allocateVoice() {
  if (!isOpen()) return nullptr;
  if (freeHead == nullptr) releaseVoice(activeTail);
  audio_Voice* v = freeHead;
  freeHead = v->next;
  v->next = activeHead;
  activeHead = v;
  if (activeTail == nullptr) activeTail = v;
  return v;
}

void audio_Audio::unlinkActiveVoice(audio_Voice* v) {
  audio_Voice* before = nullptr;
  for (audio_Voice* p = activeHead; p != nullptr; before = p, p = p->next) {
    if (p != v) continue;
    (before == nullptr ? activeHead : before->next) = v->next;
    if (activeTail == v) activeTail = before;
    v->next = freeHead;
    freeHead = v;
    return;
  }
}

void audio_Audio::releaseVoice(audio_Voice* v) {
  v->dropEffect();
  // Only pool voices go back to the free list; a looping effect's own voice
  // stays with its effect.
  if (v->prev == nullptr) unlinkActiveVoice(v);
}

void audio_Audio::addLoopingVoice(audio_Voice* v) {
  if (v->prev != nullptr) return;
  v->next = loopingHead;
  if (loopingHead != nullptr)
    loopingHead->prev = v;
  else
    loopingTail = v;
  loopingHead = v;
  v->prev = v;
}

void audio_Audio::removeLoopingVoice(audio_Voice* v) {
  if (v->prev == nullptr) return;
  audio_Voice* after = v->next;
  audio_Voice* before = v == loopingHead ? nullptr : v->prev;
  if (before == nullptr) {
    loopingHead = after;
    if (after != nullptr) after->prev = after;
  } else {
    before->next = after;
    if (after != nullptr) after->prev = before;
  }
  if (v == loopingTail) loopingTail = before;
  v->next = nullptr;
  v->prev = nullptr;
}

// ---------------------------------------------------------------------------
// The hand-shake. The caller has already made the mixer skip its work; a
// pass that started before that is waited out, a later one sees the change.

void audio_Audio::waitForMixer() {
  callerWaiting.store(1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  while (mixerBusy.load(std::memory_order_acquire) != 0 && callerWaiting.load(std::memory_order_acquire) != 0)
    std::this_thread::yield();
}

// ---------------------------------------------------------------------------
// The device thread's pass

namespace {

// Clears the busy flags however the pass ends.
struct PassFlags {
  std::atomic<jbyte>& busy;
  std::atomic<jbyte>& waiting;
  ~PassFlags() {
    waiting.store(0, std::memory_order_release);
    busy.store(0, std::memory_order_release);
  }
};

}  // namespace

jboolean audio_Audio::mix(jintArray* buffer, jboolean add) {
  mixerBusy.store(1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  {
    PassFlags flags{mixerBusy, callerWaiting};
    if (mixesThisPass()) runMixPass(buffer, add);
  }
  takeNewEnvelope();
  if (riseSamples != 0) applyFade(buffer);
  return add;
}

jboolean audio_Audio::mixesThisPass() const {
  return openFlag.load(std::memory_order_acquire) && !pausedFlag.load(std::memory_order_acquire);
}

// A pass takes up the latest envelope handed over; one that a later
// startFadeIn replaced before any pass came is never applied.
void audio_Audio::takeNewEnvelope() {
  if (newEnvelope.load(std::memory_order_relaxed) == nullptr) return;
  jdoubleArray* envelope = newEnvelope.exchange(nullptr, std::memory_order_acquire);
  if (envelope == nullptr) return;
  const jdouble* e = envelope->data;
  envelopeGain = e[gainSlot];
  envelopeStep = e[stepSlot];
  envelopeFactor = e[factorSlot];
  rampSamples = jint(e[rampSlot]);
  riseSamples = jint(e[riseSlot]);
}

void audio_Audio::runMixPass(jintArray* buffer, jboolean& add) {
  runCommands();
  jint master = masterAttenuation.load(std::memory_order_relaxed);
  jint effects = master + effectAttenuation.load(std::memory_order_relaxed);
  jint music = master + musicAttenuation.load(std::memory_order_relaxed);
  add = mixActiveVoices(buffer, effects, music, add);
  add = mixLoopingVoices(buffer, effects, music, add);
  add = mixMusicVoice(buffer, music, add);
}

jboolean audio_Audio::mixActiveVoices(jintArray* buffer, jint effectGroup, jint musicGroup, jboolean add) {
  for (audio_Voice* v = activeHead; v != nullptr;) {
    audio_Voice* after = v->next;
    if (v->effect != nullptr)
      add = v->mix(buffer, v->effect->inMusicGroup() ? musicGroup : effectGroup, add);
    if (v->effect == nullptr) releaseVoice(v);
    v = after;
  }
  return add;
}

jboolean audio_Audio::mixLoopingVoices(jintArray* buffer, jint effectGroup, jint musicGroup, jboolean add) {
  for (audio_Voice* v = loopingHead; v != nullptr;) {
    audio_Voice* after = v->next;
    audio_SoundEffect* effect = v->effect;
    if (effect == nullptr) {
      removeLoopingVoice(v);
    } else {
      jint group = effect->inMusicGroup() ? musicGroup : effectGroup;
      if (std::atomic_ref<jboolean>(effect->playing).load(std::memory_order_relaxed)) {
        // A silent group leaves the voice where it is.
        if (group < audio_Attenuation::silent) add = v->mix(buffer, group, add);
      } else {
        if (group < audio_Attenuation::silent) add = fadeOutStoppedVoice(v, buffer, group, add);
        removeLoopingVoice(v);
      }
    }
    v = after;
  }
  return add;
}

// The last 128 samples of a stopped looping effect, faded out.
jboolean audio_Audio::fadeOutStoppedVoice(audio_Voice* v, jintArray* buffer, jint group, jboolean add) {
  if (!v->mix(fadeScratch, group, false)) return add;
  jint n = std::min(fadeOutSamples, buffer->length);
  const jint* gains = fadeOutTable->data;
  jint* out = buffer->data;
  for (jint i = 0; i < n; i++) {
    jint s = jint((jlong(fadeScratch->data[i]) * gains[i]) >> 16);
    out[i] = add ? out[i] + s : s;
  }
  if (!add)
    for (jint i = n; i < buffer->length; i++) out[i] = 0;
  return true;
}

jboolean audio_Audio::mixMusicVoice(jintArray* buffer, jint musicGroup, jboolean add) {
  audio_SoundEffect* effect = musicVoice->effect;
  if (musicGroup >= audio_Attenuation::silent || effect == nullptr) return add;
  if (std::atomic_ref<jboolean>(effect->playing).load(std::memory_order_relaxed))
    return musicVoice->mix(buffer, musicGroup, add);
  // Music stops in the middle of a wave; cut off there it would click.
  add = fadeOutStoppedVoice(musicVoice, buffer, musicGroup, add);
  musicVoice->dropEffect();
  return add;
}

// ---------------------------------------------------------------------------
// The fade-in envelope, over the whole output as accumulated so far.

namespace {

jint scaleSample(jdouble gain, jint sample) {
  jdouble v = gain * sample;
  return jint(std::clamp(v, -2147483648.0, 2147483647.0));
}

}  // namespace

void audio_Audio::applyFade(jintArray* buffer) {
  jint* out = buffer->data;
  jint k = std::max(std::min(rampSamples, buffer->length), 0);
  jdouble gain = envelopeGain;
  for (jint i = 0; i < k; i++) {
    out[i] = scaleSample(gain, out[i]);
    gain += envelopeStep;
  }
  rampSamples -= k;
  if (rampSamples > 0) {
    envelopeGain = gain;
    return;
  }
  if (riseSamples <= 0) {
    riseSamples = 0;
    return;
  }
  jint j = std::min(buffer->length - k, riseSamples);
  for (jint i = k; i < k + j; i++) {
    out[i] = scaleSample(gain, out[i]);
    gain *= envelopeFactor;
  }
  riseSamples -= j;
  envelopeGain = gain;
}

// ---------------------------------------------------------------------------
// Sound names

namespace {

jboolean isPlayListName(java_lang_String* name) { return name->count > 0 && name->chars[0] == u'*'; }

java_lang_String* soundResourceName(java_lang_String* name) {
  return jnew<java_lang_StringBuffer>()->append("fx/"_j)->append(name)->toString();
}

}  // namespace

audio_Audiable* audio_Audio::getAudiable(java_lang_String* name) {
  if (name == nullptr) return nullptr;
  if (isPlayListName(name)) return jnew<audio_PlayList>(this, name->substring(1));
  java_lang_Object* found = resources->get(soundResourceName(name));
  // A name of something that is not a sound (a raw entry, an image) must
  // not be played as one.
  if (!jInstanceOf(found, &audio_Audiable::classRecord)) {
    java_lang_StringBuffer* text = jnew<java_lang_StringBuffer>();
    if (found != nullptr) text->append(found->getClass()->getName())->append("->"_j);
    jThrow(jnew<java_lang_ClassCastException>(text->append(audio_Audiable::classRecord.getName())->toString()));
  }
  return static_cast<audio_Audiable*>(found);
}

void audio_Audio::unloadAudiable(java_lang_String* name) {
  if (name == nullptr) return;
  if (isPlayListName(name)) {
    audio_PlayList::unloadItems(this, name->substring(1));
    return;
  }
  resources->put(soundResourceName(name), nullptr);
}
