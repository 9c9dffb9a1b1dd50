// What the statistics ask of the game: the HUD gadgets of the play screen,
// the player and the hints, and the current episode. Until those are part
// of the game these find nothing: no gadget, no episode (defaults apply).
#include "game/kavrel/PlayerInfo.h"

gui_Gadget* kavrel_PlayerInfo::hud(jint) { return nullptr; }

// While the player is alive in the cave, the hints learn its cell.
void kavrel_PlayerInfo::tellHintsPlayerCell() {}
void kavrel_PlayerInfo::stopMouseRepeat() {}

rt_Parameters* kavrel_PlayerInfo::episodeParameters() { return nullptr; }
jboolean kavrel_PlayerInfo::isLandEpisode() { return false; }
jint kavrel_PlayerInfo::episodeGemsBeforeLevel() { return 0; }

// A text of the gadget environment's parameters.
java_lang_String* kavrel_PlayerInfo::parameterText(java_lang_String*) { return nullptr; }
