#include "audio/Audiable.h"

J_DEFINE_CLASS(audio_Audiable, audio_Attenuation, nullptr)
J_DEFINE_ARRAY(A9, audio_Audiable*, &audio_Audiable::classRecord)
