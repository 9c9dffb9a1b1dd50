// WAV sound effects: 16-bit PCM and Microsoft ADPCM, mono.
//
// Reads the fixed layout the archive's files follow (fmt chunk, then fact for
// ADPCM, then data) rather than walking chunks, and takes every file as mono
// 16-bit at 22050 Hz whatever its header says. Every offset and count read
// from the file is checked against the entry before it is used.
#pragma once
#include "audio/sample/SampleDataDecoder.h"

class audio_sample_WAV : public audio_sample_SampleDataDecoder {
  J_CLASS(audio_sample_WAV)
public:
  audio_sample_WAV() = default;

  jshortArray* decodeSamples(jbyteArray* data, jint offset, jint length) override;

  // Microsoft ADPCM's step adaptation, by the unsigned 4-bit code.
  static jintArray* adpcmAdaptation;

  static void clinit();
};
