// What the level asks of the other components of the game: the camera and
// the screen, the hints and the tool cursor, the HUD, the sounds and the
// particles, the player, the episode, and the element graphics.
//
// Each is one function here, so the cave model stands on its own (the data
// check and the tests run it without a game). Until a component is part of
// the game its request does nothing, and a graphics slot reads as undefined:
// no frames, no animation, no loop.
#include "game/kavrel/Level.h"

#include "game/kavrel/CaveHooks.h"
#include "game/kavrel/Concepts.h"
#include "game/kavrel/Game.h"
#include "game/kavrel/Sounds.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/Map.h"
#include "game/kavrel/PlayerInfo.h"

// The episode's parameters stand behind the level file's (the map).
rt_Parameters* kavrel_Level::episodeParameters() { return map == nullptr ? nullptr : map->parameters; }

// The camera and the screen: LevelView.cpp.

// The hints get the level's concepts and the hand tool its tip
// (handTips[handTipNdx]); the theme's pulse gadget its state.
void kavrel_Level::tellHintsLevel() {
  if (kavrelGame != nullptr) kavrelGame->hints()->setTriggers(settings->concepts);
}
void kavrel_Level::showTheme() {}
void kavrel_Level::resetHintsAndCursor() {
  if (kavrelGame != nullptr) kavrelGame->hints()->resetLevel();
}

// The sounds file builds the sound set; the graphics file: LevelGraphics.cpp.
void kavrel_Level::loadSounds(java_lang_String* file) {
  if (kavrelGame != nullptr && kavrelGame->sounds != nullptr) kavrelGame->sounds->load(resources, file);
}

void kavrel_Level::resetPlayer() {
  if (player != nullptr) return player->reset();
  if (playerInfo != nullptr)
    playerInfo->levelReset(playerInfo->noTimeLimit ? -1 : settings->levelTime, settings->levelDiamonds);
}

void kavrel_Level::restartAmbients() {}

// The game saves itself once the level has started.
void kavrel_Level::saveGameAtStart() {}

// The player's record and the hints' follow the level's own in the record.
void kavrel_Level::savePlayerAndHints(java_io_DataOutputStream* out) {
  if (player != nullptr) player->save(out);
  if (kavrelGame != nullptr) kavrelGame->hints()->writeProgress(out);
}
void kavrel_Level::loadPlayerAndHints(java_io_DataInputStream* in) {
  if (player != nullptr) player->load(in);
  if (kavrelGame != nullptr) kavrelGame->hints()->readProgress(in);
}

// The element graphics: LevelGraphics.cpp.
