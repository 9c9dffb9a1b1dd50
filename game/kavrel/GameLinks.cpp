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
#include "game/kavrel/Camera.h"
#include "game/kavrel/Cartoon.h"
#include "game/kavrel/CaveHooks.h"
#include "game/kavrel/Concepts.h"
#include "game/kavrel/Cursor.h"
#include "game/kavrel/GameUsersShell.h"
#include "game/kavrel/HighScore.h"
#include "game/kavrel/HighScores.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Map.h"
#include "game/kavrel/NewGame.h"
#include "game/kavrel/Options.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"
#include "game/kavrel/Rovan.h"
#include "game/kavrel/Screen.h"
#include "game/kavrel/Sounds.h"
#include "game/kavrel/Users.h"
#include "game/sp/HighScoreURL.h"
#include "gui/GC.h"
#include "gui/GadgetComponent.h"
#include "gui/GadgetDialog.h"
#include "gui/GadgetEnvironment.h"
#include "gui/Overlay.h"
#include "gui/VariableParameters.h"
#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "lib/java/lang/Integer.h"
#include "lib/java/lang/System.h"
#include "platform/Parameters.h"
#include "platform/loader/LoaderApp.h"

// ---- the cave ----
// The shell's input word reaches the player; in a demo the player takes
// the recorded words itself.
jboolean kavrel_Game::stepLevel(jboolean catchUp) {
  jboolean demo = demoInput != nullptr;
  player->input = demo ? 0 : inputBits;
  jboolean ended = level->tick(catchUp ? 1 : 0);
  if (cursor != nullptr) cursor->tick();
  if (demo) return ended;
  jint latched = inputBits & (directions << latchedShift);
  inputBits = player->input;
  if (latched != 0 && (inputBits & latched) == 0) latchesTaken++;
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
  host->repaint();
}
void kavrel_Game::skipLevel() { level->skip(); }
// A land episode's level files are named by their titles. Elsewhere (the
// backdrop behind the menus, a demo) a file's stem is only a file name: the
// HUD shows the episode's text for the level, or no name.
java_lang_String* kavrel_Game::levelDisplayName() {
  if (level->levelFile == nullptr) return nullptr;
  if (isLandEpisode()) return map->displayName(level->levelFile);
  java_lang_String* title = map->titleText(level->levelFile);
  return title != nullptr ? title : ""_j;
}
jboolean kavrel_Game::playerInCave() { return player->cell >= 0; }
jboolean kavrel_Game::playerAlive() { return player->alive; }
jboolean kavrel_Game::levelRotating() { return level->rotation != 0; }
jboolean kavrel_Game::levelExitOpenAndRunning() {
  return level->exitState > 0 && level->done == 0 && level->rotation == 0;
}
void kavrel_Game::stopPlayerMouse() { player->mouseRepeat = 0; }
void kavrel_Game::endDemoLevel() {
  if (level->done == 0) level->done = 1;
}
// After a fast-forward: the loop of a player in the cave, else the start
// sound while the camera waits for the player to come.
void kavrel_Game::restartLevelSounds() {
  if (player->cell >= 0)
    level->playSound(kavrel_CaveHooks::background, -1);
  else if (!camera->moving)
    level->playSound(kavrel_CaveHooks::start);
}
// Positions count from the play field's corner; the exit comes as (-1, -1).
void kavrel_Game::trackCursor(jboolean entering, jint x, jint y) {
  if (cursor == nullptr) return;
  if (!entering && x == -1 && y == -1) {
    cursor->inside = false;
    cursor->leave();
    return;
  }
  cursor->moveTo(x, y);
}
// A press walks the player to the cell under the mouse or uses the tool
// the cursor shows on it (with no tool, for as long as the button is held);
// a press with a tool and no target stops the player. Without the cursor
// the cell under the mouse and the selected tool decide.
void kavrel_Game::aimPlayerMouse(jboolean press, jint x, jint y) {
  if (cursor != nullptr) cursor->tick();
  if (!press) return;
  jint cell = cursor != nullptr ? (cursor->targetCell != 0 ? cursor->targetCell : -1) : cellUnderMouse(x, y);
  jint tool = cursor != nullptr ? kavrel_Cursor::toolOf(cursor->code) : playerInfo->tool();
  if (cell >= 0) {
    player->mouseTarget = cell;
    player->mouseTool = tool;
    player->mouseRepeat = tool == kavrel_PlayerInfo::noTool ? 1 : -1;
  } else if (playerInfo->tool() != kavrel_PlayerInfo::noTool) {
    player->mouseTarget = 65535;
  }
}
// The cell under a play-field position, -1 outside the cave.
jint kavrel_Game::cellUnderMouse(jint x, jint y) {
  if (x < 0 || y < 0 || x >= kavrel_Screen::view || y >= kavrel_Screen::view) return -1;
  jint column = (screen->viewLeft() + x) / kavrel_GameComponent::cellSize;
  jint row = (screen->viewTop() + y) / kavrel_GameComponent::cellSize;
  jint size = level->sizeWord;
  if (column > kavrel_Level::columnsOf(size) + 1 || row > kavrel_Level::rowsOf(size) + 1) return -1;
  return kavrel_Level::cellIndex(row, column);
}
void kavrel_Game::writeRunningLevel(java_io_DataOutputStream* out) { level->save(out); }
// The level resumes from the record at its next start (a record that does
// not read gives a fresh start).
void kavrel_Game::resumeRunningLevel(java_io_DataInputStream* in) { level->pendingState = in; }

// ---- the episode map ----
// Every selection starts a new game of the episode (a land episode reads
// the profile's saved game there).
void kavrel_Game::mapSelect(jint episode) {
  map->select(episode);
  map->newGame();
}
java_lang_String* kavrel_Game::mapLevelFile() { return map->levelAt(); }
java_lang_String* kavrel_Game::mapNextLevelFile() { return map->levelAt(); }
jint kavrel_Game::mapRecordEnd() { return map->levelDone(); }
jboolean kavrel_Game::isLandEpisode() { return map->land; }
jboolean kavrel_Game::isDemoEpisode() { return map->demo; }
void kavrel_Game::setLandEpisode(jboolean land) { map->land = land; }
jint kavrel_Game::mapPosition() { return map->current; }
jint kavrel_Game::cutSceneOfLevel(jint position) { return cartoon != nullptr ? cartoon->cutSceneForLevel(position) : -1; }
jint kavrel_Game::mapLevelCount() { return map->levelCount(); }
// A level holds super gems when the count of the levels up to it grows
// there; only the levels reached have a state.
jObjectArray* kavrel_Game::levelListRow(jint position) {
  auto* row = jNewArray<java_lang_Object*>(4);
  row->data[0] = levelNameAt(position);
  row->data[1] = map->displayName(map->levels->data[position]);
  jboolean reached = map->states != nullptr && position < map->progressLength;
  if (reached && (map->states->data[position] & 0xFF) == kavrel_Map::skipped) row->data[2] = "skipped"_j;
  jintArray* gems = map->gemCounts;
  if (gems != nullptr && position + 1 < gems->length && gems->data[position + 1] > gems->data[position])
    row->data[3] = "gems"_j;
  return row;
}
void kavrel_Game::writeMapPart(java_io_DataOutputStream* out) { map->save(out); }
// The whole part (position and level states), or the position alone.
void kavrel_Game::readMapPart(java_io_DataInputStream* in, jboolean whole) {
  if (whole) map->read(in);
  else map->current = in->readUnsignedByte();
}

// ---- the screen ----
jint kavrel_Game::fadeLevel() { return screen->fadeLevel; }
void kavrel_Game::setFade(jint fadeLevel, jint fadeDirection) {
  screen->fadeLevel = fadeLevel;
  screen->fadeDirection = fadeDirection;
  screen->repaintPlayField();
}
// Between levels no cave step draws, so the fade shows itself.
jboolean kavrel_Game::fadeStep() {
  jboolean running = screen->fadeStep();
  if (host != nullptr) screen->showRepaints(host);
  return running;
}
// The screen's view of the cave, at the play field's corner.
void kavrel_Game::paintPlayField(gui_GC* gc, jint, jint, jint, jint) { screen->paint(gc); }

// ---- the cut-scenes ----
void kavrel_Game::cartoonBegin(jint index) {
  if (cartoon != nullptr) cartoon->begin(index);
}
jboolean kavrel_Game::cartoonSliding() { return cartoon != nullptr && cartoon->sliding(); }
jboolean kavrel_Game::cartoonSlidOut() { return cartoon == nullptr || cartoon->slidOut(); }
void kavrel_Game::cartoonTick() {
  if (cartoon != nullptr) cartoon->tick();
}
void kavrel_Game::cartoonSkip() {
  if (cartoon != nullptr) cartoon->skip();
}
void kavrel_Game::cartoonReset() {
  if (cartoon != nullptr) cartoon->reset();
}
void kavrel_Game::cartoonRemember(jint result) {
  if (cartoon != nullptr) cartoon->remembered = result;
}
jint kavrel_Game::cartoonRemembered() { return cartoon != nullptr ? cartoon->remembered : 0; }
jint kavrel_Game::introCutScene() { return cartoon != nullptr ? cartoon->cutSceneForLevel(0) : -1; }
jint kavrel_Game::closingCutScene(jboolean won) { return cartoon != nullptr ? cartoon->endingCutScene(won ? -1 : 0) : -1; }
void kavrel_Game::paintCutScene(gui_GC* gc) {
  if (cartoon != nullptr) cartoon->paint(gc);
}
// The host character keeps a generator of its own, so the game's draws
// (and a demo's replay) never depend on what the host does.
void kavrel_Game::loadCutScenesAndHost() {
  cartoon = jnew<kavrel_Cartoon>();
  cartoon->kavrelGame = this;
  cartoon->init(this);
  cursor = jnew<kavrel_Cursor>(level);
  cursor->kavrelGame = this;
  cursor->init(this);
  rovan = jnew<kavrel_Rovan>();
  rovan->kavrelGame = this;
  rovan->init(this, java_lang_System::currentTimeMillis());
}

// ---- sounds, host character, hints ----
void kavrel_Game::stopGameSounds() { sounds->stopAll(); }
void kavrel_Game::hostTick() {
  if (rovan != nullptr) rovan->tick();
}
void kavrel_Game::hostAnimate(jint animation) {
  if (rovan != nullptr) rovan->request(animation);
}
void kavrel_Game::paintHost(gui_GC* gc) {
  if (rovan != nullptr) rovan->paint(gc);
}
void kavrel_Game::keyboardSteers() {
  if (cursor != nullptr) cursor->startKeyFade();
}
void kavrel_Game::loadComponents() {
  loadCutScenesAndHost();
  initHints();
}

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
void kavrel_Game::showHintAlone(java_lang_String* name) { hints()->showAlone(name); }
// A hint the profile has not seen yet (unknown names count as seen).
jboolean kavrel_Game::hintPending(java_lang_String* name) { return !hints()->isShownByName(name); }


// ---- profiles, high scores, options ----
// The results table and the profiles live in the data directory; without
// one (or without their dialogs) the game plays with none. The options
// dialog may have been made before the game's own mixer: it takes it now.
void kavrel_Game::loadProfiles() {
  gui_GadgetDialog* options = dialogGadget(optionsDialogId);
  optionsDialog = options != nullptr && jInstanceOf(options, &kavrel_Options::classRecord)
                      ? static_cast<kavrel_Options*>(options)
                      : nullptr;
  if (optionsDialog != nullptr) optionsDialog->followedBy(gameAudio);
  rt_loader_LoaderApp* app = environment->component->app;
  rt_DataDir* dataDir = app != nullptr ? app->dataDirectory : nullptr;
  if (dataDir == nullptr) return;
  highScores = jnew<kavrel_HighScores>(dialogGadget(scoresDialog), 100, dataDir);
  users = jnew<kavrel_Users>(dialogGadget(usersDialog), 100, environment->preferences, dataDir,
                             jnew<kavrel_GameUsersShell>(this));
  users->loadAndSelect();
}

namespace {

kavrel_HighScore* profileRecord(kavrel_Users* users) {
  sp_User* record = users != nullptr ? users->current() : nullptr;
  return record != nullptr && jInstanceOf(record, &kavrel_HighScore::classRecord)
             ? static_cast<kavrel_HighScore*>(record)
             : nullptr;
}

}  // namespace

jint kavrel_Game::profileCount() { return users != nullptr ? users->count() : 0; }
jboolean kavrel_Game::profileSelected() { return profileRecord(users) != nullptr; }
jboolean kavrel_Game::profileHasLives() {
  kavrel_HighScore* record = profileRecord(users);
  return record != nullptr && record->lives > 0;
}
jint kavrel_Game::profileMode() {
  kavrel_HighScore* record = profileRecord(users);
  return record != nullptr ? record->mode : 1;
}
void kavrel_Game::deleteSelectedProfile() {
  if (users != nullptr) users->deleteCurrent();
}
// The profile chosen in the list stays as it was: the new game's first
// save adds a record beside it rather than replacing it.
void kavrel_Game::startNewProfile() {
  if (users != nullptr) users->deselect();
}
void kavrel_Game::refreshProfileList() {
  if (users == nullptr) return;
  sp_User::fillList(users->dialog, users->listId, users->profiles, -1);
  users->showSelection();
}
void kavrel_Game::followProfileList() {
  if (users != nullptr) users->followList();
}
// The record of the profile being played replaces the selected one, and
// its saved game is written with it.
void kavrel_Game::storeProfile(jint kind) {
  if (users == nullptr) return;
  auto* record = jnew<kavrel_HighScore>(playerInfo);
  record->fillFromPlayer(playerInfo, kind == 1, mapPosition());
  users->replaceCurrent(record);
  users->saveCurrentGame();
}
// The stored bytes end with their 4-byte trailer, which is not game data.
java_io_DataInputStream* kavrel_Game::selectedGameData() {
  jbyteArray* data = users != nullptr ? users->currentGameData() : nullptr;
  if (data == nullptr || data->length < 4) return nullptr;
  return jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(data, 0, data->length - 4));
}
jboolean kavrel_Game::submitHighScore() {
  return highScores != nullptr && highScores->submit(jnew<kavrel_HighScore>(playerInfo));
}
java_lang_String* kavrel_Game::buildScoreLink() {
  if (scoreLinkTemplate == nullptr) return nullptr;
  return sp_HighScoreURL::linkText(scoreLinkTemplate, sp_HighScoreURL::keyFrom(environment), 0,
                                   playerInfo->get(kavrel_PlayerInfo::levels),
                                   playerInfo->get(kavrel_PlayerInfo::score), playerInfo->style, playerInfo->name,
                                   rnd->next(31), java_lang_System::currentTimeMillis());
}
// The hint settings are the options dialog's; without it the hints keep
// their own, so a saved game's settings still come back.
jint kavrel_Game::hintLevel() { return optionsDialog != nullptr ? optionsDialog->hintLevel : hints()->hintLevel; }
jboolean kavrel_Game::hintBubbles() {
  return optionsDialog != nullptr ? optionsDialog->hintBubbles : hints()->hintBubbles;
}
void kavrel_Game::setHints(jint level, jboolean bubbles) {
  jint kept = level < -1 ? -1 : level > 1 ? 1 : level;
  hints()->hintLevel = kept;
  hints()->hintBubbles = bubbles;
  if (optionsDialog == nullptr) return;
  optionsDialog->hintLevel = kept;
  optionsDialog->hintBubbles = bubbles;
}
namespace {

kavrel_NewGame* newGameOf(gui_GadgetDialog* dialog) {
  return dialog != nullptr && jInstanceOf(dialog, &kavrel_NewGame::classRecord) ? static_cast<kavrel_NewGame*>(dialog)
                                                                                : nullptr;
}

}  // namespace
jint kavrel_Game::newGameMode() {
  kavrel_NewGame* dialog = newGameOf(dialogGadget(newGameDialog));
  return dialog != nullptr ? dialog->mode() : 1;
}
void kavrel_Game::prepareNewGame(jboolean dateMode) {
  if (kavrel_NewGame* dialog = newGameOf(dialogGadget(newGameDialog))) dialog->prepareDateMode(dateMode);
}
void kavrel_Game::takeNewGameOptions() {
  kavrel_NewGame* dialog = newGameOf(dialogGadget(newGameDialog));
  if (dialog == nullptr) return;
  playerInfo->style = dialog->style;
  playerInfo->noTimeLimit = dialog->noTimeLimit;
}
jint kavrel_Game::chosenLevel(jint saved) {
  if (profileHasLives()) return saved;
  gui_GadgetDialog* select = dialogGadget(levelSelect);
  jint chosen = select != nullptr ? select->getSelectedIndex(100) : -1;
  return chosen >= 0 ? chosen : saved;
}
// Until the cut-scenes' table of episodes joins, a level is named by its
// number in the episode.
java_lang_String* kavrel_Game::levelNameAt(jint position) { return java_lang_Integer::toString(position + 1); }

void kavrel_Game::exitProgram(jint code) { environment->component->app->exit(code); }
