#include "audio/sample/SampleDataDecoder.h"

J_DEFINE_CLASS(audio_sample_SampleDataDecoder, rt_ResourceDecoder, nullptr)

java_lang_Object* audio_sample_SampleDataDecoder::decodeData(jbyteArray* data, jint offset,
                                                             jint length, jint) {
  return jnew<audio_sample_PCM16SampleData>(decodeSamples(data, offset, length));
}
