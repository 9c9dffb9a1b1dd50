// What the statistics ask of the game: the HUD gadgets of the play screen,
// the player and the hints, and the current episode (the game's map).
// Without a game these find nothing: no gadget, no episode (defaults apply).
#include "game/kavrel/PlayerInfo.h"

#include "game/kavrel/Concepts.h"
#include "game/kavrel/Game.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/Map.h"
#include "gui/GadgetEnvironment.h"
#include "gui/VariableParameters.h"

namespace {
// The episode being played: the game's map (none without a game).
kavrel_Map* mapOf(kavrel_PlayerInfo* info) { return info->kavrelGame == nullptr ? nullptr : info->kavrelGame->map; }
}  // namespace

gui_Gadget* kavrel_PlayerInfo::hud(jint id) { return kavrelGame == nullptr ? nullptr : kavrelGame->child(id); }

// While the player is alive in the cave, the hints learn its cell.
void kavrel_PlayerInfo::tellHintsPlayerCell() {
  kavrel_Player* player = kavrelGame == nullptr ? nullptr : kavrelGame->player;
  if (player != nullptr && player->alive && player->cell >= 0) kavrelGame->hints()->checkCell(player->cell, true);
}
void kavrel_PlayerInfo::stopMouseRepeat() {}

rt_Parameters* kavrel_PlayerInfo::episodeParameters() {
  return mapOf(this) == nullptr ? nullptr : mapOf(this)->parameters;
}
jboolean kavrel_PlayerInfo::isLandEpisode() { return mapOf(this) != nullptr && mapOf(this)->land; }
jint kavrel_PlayerInfo::episodeGemsBeforeLevel() { return mapOf(this) == nullptr ? 0 : mapOf(this)->gemsBeforeLevel(); }

// A text of the gadget environment's parameters.
java_lang_String* kavrel_PlayerInfo::parameterText(java_lang_String* key) {
  return kavrelGame == nullptr ? nullptr : kavrelGame->environment->parameters->get(key);
}
