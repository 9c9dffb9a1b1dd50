// The mixer's cost per second of audio: eight one-shot voices (half of them
// attenuated, so both the copying and the scaling kernels run) and looping
// music, mixed into the device's 1024-sample buffers and clamped as the
// device thread does. Prints the time per second of audio and its share of
// one core.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "audio/Audio.h"
#include "audio/AudioDevice.h"
#include "audio/sample/PCM16SampleData.h"
#include "runtime/Startup.h"

namespace {

audio_sample_PCM16SampleData* tone(jint length, double step) {
  jshortArray* samples = jNewArray<jshort>(length);
  for (jint i = 0; i < length; i++) samples->data[i] = jshort(std::lround(6000 * std::sin(i * step)));
  return jnew<audio_sample_PCM16SampleData>(samples);
}

}  // namespace

int main(int argc, char** argv) {
  jStartRuntime(argc, argv);
  // A device that never plays: the benchmark runs the passes itself.
  audio_AudioDevice::currentDevice = jnew<audio_AudioDevice>();
  auto* mixer = jnew<audio_Audio>(nullptr);
  if (!mixer->open()) return 1;

  const jint rate = audio_Audio::sampleRate;
  audio_sample_PCM16SampleData* effect = tone(rate * 10, 0.031);
  audio_SoundEffect* shots[audio_Audio::poolVoices];
  for (jint v = 0; v < audio_Audio::poolVoices; v++) shots[v] = mixer->createSoundEffect(effect, 0, 0);
  mixer->createSoundEffect(tone(rate * 7 + 123, 0.007), 6, 0)->play(0);

  const jint seconds = 600;
  const jint passes = seconds * rate / 1024;
  jintArray* buffer = jNewArray<jint>(1024);
  jshortArray* out = jNewArray<jshort>(1024);
  long checksum = 0;
  auto start = std::chrono::steady_clock::now();
  for (jint pass = 0; pass < passes; pass++) {
    // Keep all eight voices busy; a finished one-shot is started again.
    for (jint v = 0; v < audio_Audio::poolVoices; v++)
      if (shots[v]->voice == nullptr) shots[v]->play(v % 2 == 0 ? 0 : 3 + v);
    if (mixer->mix(buffer, false))
      for (jint i = 0; i < 1024; i++) out->data[i] = jshort(std::clamp(buffer->data[i], -32768, 32767));
    checksum += out->data[pass & 1023];
  }
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double perSecond = elapsed / seconds;
  printf("mixer: %d s of audio, 8 voices + music, in %.3f s\n", seconds, elapsed);
  printf("mixer: %.1f us per second of audio = %.3f %% of one core (checksum %ld)\n", perSecond * 1e6,
         perSecond * 100, checksum);
  mixer->close();
  return 0;
}
