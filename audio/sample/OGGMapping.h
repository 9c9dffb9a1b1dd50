// Vorbis mapping type 0: which floor and residue each channel uses. The
// decoder reads mono streams, so the coupling fields stay empty.
#pragma once
#include "audio/sample/OGGFloor.h"
#include "audio/sample/OGGResidue.h"
#include "runtime/J.h"

class audio_sample_OGG_Mapping0Info : public java_lang_Object {
  J_CLASS(audio_sample_OGG_Mapping0Info)

public:
  jint submaps;
  jintArray* mux;            // submap per channel
  jintArray* floorSubmap;    // 16
  jintArray* residueSubmap;  // 16
  jint couplingSteps;
  jintArray* couplingMagnitude;
  jintArray* couplingAngle;

  static audio_sample_OGG_Mapping0Info* unpack(audio_sample_OGG_Bits& bits, jint channels, jint floors,
                                                jint residues);
};
J_DECLARE_ARRAY(audio_sample_OGG_Mapping0Info*);

class audio_sample_OGG_Mapping0Look : public java_lang_Object {
  J_CLASS(audio_sample_OGG_Mapping0Look)

public:
  audio_sample_OGG_Mapping0Info* info;
  jArray<audio_sample_OGG_FloorLook*>* floorLooks;      // per submap
  jArray<audio_sample_OGG_ResidueLook*>* residueLooks;  // per submap

  audio_sample_OGG_Mapping0Look(audio_sample_OGG_Mapping0Info* info) : info(info), floorLooks(nullptr), residueLooks(nullptr) {}
};
J_DECLARE_ARRAY(audio_sample_OGG_Mapping0Look*);
