// The base of the audio decoders: the resource set hands a raw entry to
// decodeData, which answers a PCM16SampleData of the decoded samples.
// Decoders run on the main thread when a sound is first loaded, never on the
// device thread; they check every size they read against the data.
#pragma once
#include "audio/sample/PCM16SampleData.h"
#include "platform/ResourceDecoder.h"

class audio_sample_SampleDataDecoder : public rt_ResourceDecoder {
  J_RECORD(audio_sample_SampleDataDecoder)
public:
  java_lang_Object* decodeData(jbyteArray* data, jint offset, jint length, jint extensionCode) override;
  // The samples of the entry data[offset .. offset + length).
  virtual jshortArray* decodeSamples(jbyteArray* data, jint offset, jint length) = 0;

protected:
  audio_sample_SampleDataDecoder() = default;
};
