// What the map asks of the rest of the game. The environment's parameters,
// texts and user properties and the game's random generator are real here;
// the rest belongs to the game shell, the profiles, the hints and the
// cut-scenes, and until those are part of the game each request does
// nothing: no saved game, no hint shown, no start choice, nothing chosen in
// the level list.
#include "game/kavrel/Map.h"

#include "game/kavrel/Concepts.h"
#include "game/kavrel/Game.h"
#include "game/kavrel/Rnd.h"
#include "gui/GadgetEnvironment.h"
#include "gui/VariableParameters.h"
#include "lib/java/lang/System.h"
#include "platform/Parameters.h"

// The game shell's parameters are the environment's under "kavrel.".
java_lang_String* kavrel_Map::gameParameter(java_lang_String* key) {
  if (environment == nullptr) return nullptr;
  return jnew<rt_PrefixParameters>(environment->parameters, "kavrel"_j, '.')->get(key);
}

// Texts a player reads ("level." + stem) are the environment's, so that a
// language file can replace them.
java_lang_String* kavrel_Map::text(java_lang_String* key) {
  return environment == nullptr ? nullptr : environment->parameters->get(key);
}

// The user properties are the preferences (the registry key of the
// program; on Linux its key=value file under ~/.config/Pellorin/).
rt_Parameters* kavrel_Map::userProperties() { return environment == nullptr ? nullptr : environment->preferences; }

// The game reads the input from its start, with no repeat pending.
void kavrel_Map::startDemoInput(java_lang_String* input) {
  if (kavrelGame == nullptr) return;
  kavrelGame->demoInput = input;
  kavrelGame->demoPos = 0;
  kavrelGame->demoRepeat = 0;
  kavrelGame->demoChar = 0;
}

// After a demo, play is no longer a replay of a recorded seed.
void kavrel_Map::reseedFromClock() { rnd->seedFromClock(java_lang_System::currentTimeMillis()); }

// The profile's saved game: written (true when it was), and read back.
jboolean kavrel_Map::saveGame() { return kavrelGame != nullptr && kavrelGame->saveGame(0); }
jboolean kavrel_Map::loadSavedGame() { return kavrelGame != nullptr && kavrelGame->loadSave(7); }

// The hints: whether one was shown before, the one to show next, and one
// shown now (each once per profile).
jboolean kavrel_Map::wasHintShown(java_lang_String* hint) {
  return kavrelGame != nullptr && kavrelGame->hints()->isShownByName(hint);
}
void kavrel_Map::setPendingHint(java_lang_String* hint) {
  if (kavrelGame != nullptr) kavrelGame->pendingHint = hint;
}
void kavrel_Map::showHint(java_lang_String* hint) {
  if (kavrelGame != nullptr) kavrelGame->hints()->showAlone(hint);
}

// The shell: whether the player continues a profile from the dialogs, how
// the game was started (100-199 a new game with its intro cut-scene) and
// the row chosen in the level list (gadget 144, child 100).
jboolean kavrel_Map::continuing() { return kavrelGame != nullptr && kavrelGame->continueFlag; }
jint kavrel_Map::startChoice() { return kavrelGame != nullptr ? kavrelGame->startChoice : -1; }
// The level list is where a profile without lives chooses its level; a
// profile with lives goes on where its saved game stands.
jint kavrel_Map::levelListSelection() { return kavrelGame != nullptr ? kavrelGame->chosenLevel(current) : 0; }

// The intro cut-scene plays again from its first page.
void kavrel_Map::restartCutScene() {}
