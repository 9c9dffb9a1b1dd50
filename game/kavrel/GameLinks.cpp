// What the game shell asks of the other components: the cave and its
// player, the episode map, the screen, the cut-scenes, the sounds, the host
// character and the hints, the profiles, the high scores and the options.
//
// Each is one operation here. Until a component is part of the game its
// request does nothing and its question has the answer of an empty game:
// no level file, no player in the cave, no profile, no cut-scene.
#include "game/kavrel/Game.h"
#include "game/kavrel/BubbleAnim.h"
#include "game/kavrel/BubbleHelp.h"
#include "game/kavrel/Concepts.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Map.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Screen.h"
#include "game/kavrel/Sounds.h"
#include "gui/GC.h"
#include "gui/GadgetComponent.h"
#include "gui/GadgetDialog.h"
#include "gui/GadgetEnvironment.h"
#include "gui/Overlay.h"
#include "gui/VariableParameters.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "platform/Parameters.h"
#include "platform/loader/LoaderApp.h"

// ---- the cave ----
// The shell's input word reaches the player; in a demo the player takes
// the recorded words itself.
jboolean kavrel_Game::stepLevel(jboolean catchUp) {
  jboolean demo = demoInput != nullptr;
  player->input = demo ? 0 : inputBits;
  jboolean ended = level->tick(catchUp ? 1 : 0);
  if (!demo) inputBits = player->input;
  return ended;
}
void kavrel_Game::animateLevel(jboolean catchUp) { level->animateOnly(catchUp); }
// A demo level takes its recorded seed before it starts and runs its
// fast-forward after.
void kavrel_Game::beginLevel(java_lang_String* file) {
  level->demoEpisode = isDemoEpisode();
  level->loadLevel(file);
  jboolean demo = demoInput != nullptr;
  if (demo) demoSeed();
  level->start();
  if (demo) demoFastForward();
}
void kavrel_Game::redrawLevel() {
  level->flagAll();
  level->redrawStep();
}
void kavrel_Game::skipLevel() { level->skip(); }
java_lang_String* kavrel_Game::levelDisplayName() {
  return level->levelFile == nullptr ? nullptr : map->displayName(level->levelFile);
}
jboolean kavrel_Game::playerInCave() { return player->cell >= 0; }
jboolean kavrel_Game::playerAlive() { return player->alive; }
jboolean kavrel_Game::levelRotating() { return level->rotation != 0; }
jboolean kavrel_Game::levelEndedOrClosed() { return level->done != 0; }
void kavrel_Game::stopPlayerMouse() {}
void kavrel_Game::endDemoLevel() {
  if (level->done == 0) level->done = 1;
}
void kavrel_Game::restartLevelSounds() {}
void kavrel_Game::trackCursor(jboolean, jint, jint) {}
void kavrel_Game::aimPlayerMouse(jboolean, jint, jint) {}
void kavrel_Game::writeRunningLevel(java_io_DataOutputStream* out) { level->save(out); }
// The level resumes from the record at its next start (a record that does
// not read gives a fresh start).
void kavrel_Game::resumeRunningLevel(java_io_DataInputStream* in) { level->pendingState = in; }

// ---- the episode map ----
void kavrel_Game::mapSelect(jint episode) { map->select(episode); }
java_lang_String* kavrel_Game::mapLevelFile() { return map->levelAt(); }
java_lang_String* kavrel_Game::mapNextLevelFile() { return map->levelAt(); }
jint kavrel_Game::mapRecordEnd() { return map->levelDone(); }
jboolean kavrel_Game::isLandEpisode() { return map->land; }
jboolean kavrel_Game::isDemoEpisode() { return map->demo; }
void kavrel_Game::setLandEpisode(jboolean land) { map->land = land; }
jint kavrel_Game::mapPosition() { return map->current; }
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
jint kavrel_Game::fadeLevel() { return screen->fadeLevel; }
void kavrel_Game::setFade(jint fadeLevel, jint fadeDirection) {
  screen->fadeLevel = fadeLevel;
  screen->fadeDirection = fadeDirection;
  screen->repaintPlayField();
}
jboolean kavrel_Game::fadeStep() { return screen->fadeStep(); }
// The screen's view of the cave, at the play field's corner.
void kavrel_Game::paintPlayField(gui_GC* gc, jint, jint, jint, jint) { screen->paint(gc); }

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
void kavrel_Game::stopGameSounds() { sounds->stopAll(); }
void kavrel_Game::hostTick() {}
void kavrel_Game::hostAnimate(jint) {}
kavrel_Concepts* kavrel_Game::hints() {
  if (concepts != nullptr) return concepts;
  concepts = jnew<kavrel_Concepts>();
  concepts->kavrelGame = this;
  concepts->rnd = rnd;
  concepts->attach(this, host, environment);
  concepts->level = level;
  concepts->player = player;
  concepts->info = playerInfo;
  return concepts;
}
// The concepts come from the global parameters, with the game's hint file
// (the global "concept.file", else kavrel/concepts) behind them, so that a
// language file can replace any text; the bubble's animation runs on the
// game's cave rules.
void kavrel_Game::initHints() {
  // The layout's dialog 130 beside the play field, or a bubble of that id
  // inside the play field's overlay.
  gui_Gadget* found = host->findChildById(kavrel_Concepts::bubbleId);
  if (found == nullptr || !jInstanceOf(found, &kavrel_BubbleHelp::classRecord))
    found = dialogGadget(kavrel_Concepts::bubbleId);
  auto* bubble = found != nullptr && jInstanceOf(found, &kavrel_BubbleHelp::classRecord)
                     ? static_cast<kavrel_BubbleHelp*>(found)
                     : nullptr;
  rt_Parameters* global = environment == nullptr ? nullptr : environment->parameters;
  rt_Parameters* all = kavrel_Concepts::withHintFile(global, resources);
  rt_Parameters* conceptView = all == nullptr ? nullptr : jnew<rt_PrefixParameters>(all, "concept"_j, '.');
  rt_Parameters* gameView = all == nullptr ? parameters : jnew<rt_PrefixParameters>(all, prefix, '.');
  hints()->configure(conceptView, gameView, bubble);
  if (bubble != nullptr && bubble->anim != nullptr) bubble->anim->level = level;
}
// Hidden behind a dialog a hint comes back when it closes; otherwise it
// is gone.
void kavrel_Game::hideHint() {
  if (concepts == nullptr || concepts->state <= 0) return;
  concepts->hide(dialogId != 0 ? 0 : 1);
}
void kavrel_Game::hintFromHost() { hints()->onHostClick(); }
void kavrel_Game::hintBubbleEnded(jint value) { hints()->hide(value); }
void kavrel_Game::hintsSeePress(jint bits) { hints()->onPress(bits); }
void kavrel_Game::tickHint(jboolean wasFrozen) {
  kavrel_Concepts* c = hints();
  if (wasFrozen && c->state < 0 && c->followPlayer && isPlayerActive() && !c->isPlayerUnderBubble(false))
    c->reopen();
  if (c->state > 0) c->track();
}
void kavrel_Game::writeHintsShown(java_io_DataOutputStream* out) { hints()->writeShown(out); }
void kavrel_Game::readHintsShown(java_io_DataInputStream* in) { hints()->readShown(in); }
void kavrel_Game::forgetHintsShown() { hints()->clearShown(); }
void kavrel_Game::keyboardSteers() {}
void kavrel_Game::loadComponents() { initHints(); }
void kavrel_Game::showHintAlone(java_lang_String* name) { hints()->showAlone(name); }
// A hint the profile has not seen yet (unknown names count as seen).
jboolean kavrel_Game::hintPending(java_lang_String* name) { return !hints()->isShownByName(name); }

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
// The hint settings live with the hints, which act on them.
jint kavrel_Game::hintLevel() { return hints()->hintLevel; }
jboolean kavrel_Game::hintBubbles() { return hints()->hintBubbles; }
void kavrel_Game::setHints(jint level, jboolean bubbles) {
  hints()->hintLevel = level < -1 ? -1 : level > 1 ? 1 : level;
  hints()->hintBubbles = bubbles;
}
jint kavrel_Game::newGameMode() { return 1; }
void kavrel_Game::prepareNewGame(jboolean) {}

void kavrel_Game::exitProgram(jint code) { environment->component->app->exit(code); }
