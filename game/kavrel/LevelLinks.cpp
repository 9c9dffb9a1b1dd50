// What the level asks of the other components of the game: the camera and
// the screen, the hints and the tool cursor, the HUD, the sounds and the
// particles, the player, the episode, and the element graphics.
//
// Each is one function here, so the cave model stands on its own (the data
// check and the tests run it without a game). Until a component is part of
// the game its request does nothing, and a graphics slot reads as undefined:
// no frames, no animation, no loop.
#include "game/kavrel/Level.h"

#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/Map.h"
#include "game/kavrel/PlayerInfo.h"

// The episode's parameters stand behind the level file's (the map).
rt_Parameters* kavrel_Level::episodeParameters() { return map == nullptr ? nullptr : map->parameters; }

// The camera: a full reset when a level loads or the cave's size changes,
// centring on the start cell or, after a saved game, on the player (or the
// cell given by done) until it comes to rest.
void kavrel_Level::resetCamera() {}
void kavrel_Level::centreCameraOn(jint) {}
void kavrel_Level::centreCameraOnPlayer() {}
void kavrel_Level::resetScreenView() {}

// The hints get the level's concepts and the hand tool its tip
// (handTips[handTipNdx]); the theme's pulse gadget its state.
void kavrel_Level::tellHintsLevel() {}
void kavrel_Level::showTheme() {}
void kavrel_Level::resetHintsAndCursor() {}

// The graphics file builds the 64 slots; the sounds file the sound set.
void kavrel_Level::loadGraphics(java_lang_String*) {}
void kavrel_Level::loadSounds(java_lang_String*) {}

void kavrel_Level::resetPlayer() {
  if (playerInfo != nullptr)
    playerInfo->levelReset(playerInfo->noTimeLimit ? -1 : settings->levelTime, settings->levelDiamonds);
}

void kavrel_Level::stopParticles() {}
void kavrel_Level::restartAmbients() {}

// The game saves itself once the level has started.
void kavrel_Level::saveGameAtStart() {}

// The player's record and the hints' follow the level's own in the record.
void kavrel_Level::savePlayerAndHints(java_io_DataOutputStream*) {}
void kavrel_Level::loadPlayerAndHints(java_io_DataInputStream*) {}

// Graphics slot 4 shows slot exitGraphics at exitAlpha.
void kavrel_Level::showExitGraphics() {}

jint kavrel_Level::graphicsFrames(jint) { return 0; }
jboolean kavrel_Level::graphicsSingleCell(jint) { return false; }
jboolean kavrel_Level::graphicsLoops(jint) { return false; }
jint kavrel_Level::graphicsTotalTicks(jint) { return 0; }
jint kavrel_Level::graphicsVariantRows(jint) { return 1; }
void kavrel_Level::rewindGraphics(jint) {}
