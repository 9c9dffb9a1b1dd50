#include "audio/sample/OGGMapping.h"

J_DEFINE_CLASS(audio_sample_OGG_Mapping0Info, java_lang_Object, nullptr)
J_DEFINE_ARRAY(A35, audio_sample_OGG_Mapping0Info*, &audio_sample_OGG_Mapping0Info::classRecord)
J_DEFINE_CLASS(audio_sample_OGG_Mapping0Look, java_lang_Object, nullptr)
J_DEFINE_ARRAY(A10, audio_sample_OGG_Mapping0Look*, &audio_sample_OGG_Mapping0Look::classRecord)

using Bits = audio_sample_OGG_Bits;

audio_sample_OGG_Mapping0Info* audio_sample_OGG_Mapping0Info::unpack(Bits& bits, jint channels, jint floors,
                                                                      jint residues) {
  auto* info = jnew<audio_sample_OGG_Mapping0Info>();
  bits.read(16);  // mapping type, always 0
  info->submaps = bits.readFlag() ? jint(bits.read(4)) + 1 : 1;
  // A coupling step joins two different channels; one channel has none to
  // join, so a stream that announces coupling cannot be mono.
  Bits::check(!bits.readFlag());
  bits.read(2);  // reserved
  info->mux = jNewArray<jint>(channels);
  if (info->submaps > 1) {
    for (jint c = 0; c < channels; c++) {
      info->mux->data[c] = jint(bits.read(4));
      Bits::check(info->mux->data[c] < info->submaps);
    }
  }
  info->floorSubmap = jNewArray<jint>(16);
  info->residueSubmap = jNewArray<jint>(16);
  for (jint s = 0; s < info->submaps; s++) {
    bits.read(8);  // time configuration, unused
    info->floorSubmap->data[s] = jint(bits.read(8));
    info->residueSubmap->data[s] = jint(bits.read(8));
    Bits::check(info->floorSubmap->data[s] < floors && info->residueSubmap->data[s] < residues);
  }
  Bits::check(!bits.eop);
  return info;
}
