#include "game/sp/GameComponent.h"

J_DEFINE_CLASS(sp_GameComponent, java_lang_Object, nullptr)
