// What the game shell asks of the other components: the cave and its
// player, the episode map, the screen, the cut-scenes, the sounds, the host
// character and the hints, the profiles, the high scores and the options.
//
// Each is one operation here. Until a component is part of the game its
// request does nothing and its question has the answer of an empty game:
// no level file, no player in the cave, no profile, no cut-scene.
#include "game/kavrel/Game.h"
#include "gui/GadgetComponent.h"
#include "gui/GadgetEnvironment.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "platform/loader/LoaderApp.h"

// ---- the cave ----
jboolean kavrel_Game::stepLevel(jboolean) { return false; }
void kavrel_Game::animateLevel(jboolean) {}
void kavrel_Game::beginLevel(java_lang_String*) {}
void kavrel_Game::redrawLevel() {}
void kavrel_Game::skipLevel() {}
java_lang_String* kavrel_Game::levelDisplayName() { return nullptr; }
jboolean kavrel_Game::playerInCave() { return false; }
jboolean kavrel_Game::playerAlive() { return false; }
jboolean kavrel_Game::levelRotating() { return false; }
jboolean kavrel_Game::levelEndedOrClosed() { return false; }
void kavrel_Game::stopPlayerMouse() {}
void kavrel_Game::endDemoLevel() {}
void kavrel_Game::restartLevelSounds() {}
void kavrel_Game::trackCursor(jboolean, jint, jint) {}
void kavrel_Game::aimPlayerMouse(jboolean, jint, jint) {}
void kavrel_Game::writeRunningLevel(java_io_DataOutputStream*) {}
void kavrel_Game::resumeRunningLevel(java_io_DataInputStream*) {}

// ---- the episode map ----
void kavrel_Game::mapSelect(jint) {}
java_lang_String* kavrel_Game::mapLevelFile() { return nullptr; }
java_lang_String* kavrel_Game::mapNextLevelFile() { return nullptr; }
jint kavrel_Game::mapRecordEnd() { return -1; }
jboolean kavrel_Game::isLandEpisode() { return false; }
jboolean kavrel_Game::isDemoEpisode() { return false; }
void kavrel_Game::setLandEpisode(jboolean) {}
jint kavrel_Game::mapPosition() { return 0; }
jint kavrel_Game::cutSceneOfLevel(jint) { return -1; }
void kavrel_Game::writeMapPart(java_io_DataOutputStream* out) {
  out->writeByte(0);  // position
  out->writeByte(0);  // no level states
}
void kavrel_Game::readMapPart(java_io_DataInputStream* in, jboolean whole) {
  in->readByte();
  if (!whole) return;
  for (jint n = in->readUnsignedByte(); n > 0; n--) in->readByte();
}

// ---- the screen ----
jint kavrel_Game::fadeLevel() { return 0; }
void kavrel_Game::setFade(jint, jint) {}
jboolean kavrel_Game::fadeStep() { return false; }
void kavrel_Game::paintPlayField(gui_GC*, jint, jint, jint, jint) {}

// ---- the cut-scenes ----
void kavrel_Game::cartoonBegin(jint) {}
jboolean kavrel_Game::cartoonSliding() { return false; }
jboolean kavrel_Game::cartoonSlidOut() { return true; }
void kavrel_Game::cartoonTick() {}
void kavrel_Game::cartoonSkip() {}
void kavrel_Game::cartoonReset() {}
void kavrel_Game::cartoonRemember(jint) {}
jint kavrel_Game::cartoonRemembered() { return 0; }
jint kavrel_Game::introCutScene() { return 0; }
jint kavrel_Game::closingCutScene(jboolean) { return 0; }

// ---- sounds, host character, hints ----
void kavrel_Game::stopGameSounds() {}
void kavrel_Game::hostTick() {}
void kavrel_Game::hostAnimate(jint) {}
void kavrel_Game::hideHint() {}
void kavrel_Game::hintFromHost() {}
void kavrel_Game::hintBubbleEnded(jint) {}
void kavrel_Game::hintsSeePress(jint) {}
void kavrel_Game::keyboardSteers() {}
void kavrel_Game::loadComponents() {}
void kavrel_Game::showHintAlone(java_lang_String*) {}
jboolean kavrel_Game::hintPending(java_lang_String*) { return false; }

// ---- profiles, high scores, options ----
jint kavrel_Game::profileCount() { return 0; }
jboolean kavrel_Game::profileSelected() { return false; }
jboolean kavrel_Game::profileHasLives() { return false; }
jint kavrel_Game::profileMode() { return 1; }
void kavrel_Game::deleteSelectedProfile() {}
void kavrel_Game::storeProfile(jint) {}
java_io_DataInputStream* kavrel_Game::selectedGameData() { return nullptr; }
jboolean kavrel_Game::submitHighScore() { return false; }
java_lang_String* kavrel_Game::buildScoreLink() { return nullptr; }
jint kavrel_Game::hintLevel() { return 1; }
jboolean kavrel_Game::hintBubbles() { return true; }
void kavrel_Game::setHints(jint, jboolean) {}
jint kavrel_Game::newGameMode() { return 1; }
void kavrel_Game::prepareNewGame(jboolean) {}

void kavrel_Game::exitProgram(jint code) { environment->component->app->exit(code); }
