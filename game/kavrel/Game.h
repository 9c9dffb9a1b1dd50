// The game: the shell of the play field. It runs the cave one step every
// second root tick (40 ms), turns hot keys and the mouse into the player's
// input word, opens the game's dialogs and acts on their results, and moves
// through the game states: menu, playing, level won, cut-scene, finished.
//
// What it asks of the cave, the episode map, the screen, the cut-scenes,
// the profiles and the high scores goes through the links (GameLinks.cpp),
// one small operation each, so the shell runs and is tested on its own.
#pragma once
#include "game/sp/Game.h"

class audio_SoundEffect;
class gui_GadgetDialog;
class gui_Overlay;
class java_io_DataInputStream;
class java_io_DataOutputStream;
class kavrel_Camera;
class kavrel_Cartoon;
class kavrel_Cursor;
class kavrel_Concepts;
class kavrel_GameCaveHooks;
class kavrel_GameUsersShell;
class kavrel_HighScores;
class kavrel_Level;
class kavrel_Map;
class kavrel_NewGame;
class kavrel_Options;
class kavrel_Particles;
class kavrel_Player;
class kavrel_PlayerInfo;
class kavrel_Rnd;
class kavrel_Rovan;
class kavrel_Screen;
class kavrel_Sounds;
class kavrel_Users;
class rt_image_Image;

class kavrel_Game : public sp_Game {
  J_CLASS(kavrel_Game)
  // The rules' hooks reach the HUD, the hints and the host character.
  friend class kavrel_GameCaveHooks;
  // The hints act on the hint settings the options hold.
  friend class kavrel_Concepts;
  // The profile store reads saved games through it.
  friend class kavrel_GameUsersShell;

public:
  // Game states; a cut-scene adds cutScene to the state it plays over.
  enum State : jint { menu = 0, finished = 1, playing = 2, landFinished = 5, levelWon = 6, cutScene = 8 };
  // Bits of each byte of the input word.
  enum Input : jint { left = 1, right = 2, up = 4, down = 8, act = 16, giveUp = 32, directions = 15 };
  static constexpr jint nowShift = 0, latchedShift = 8, heldShift = 16;
  // Confirm reasons of dialog 149.
  enum Reason : jint {
    quit = 0, deleteProfile = 1, leaveWithProgress = 2, leave = 3, restartThisLevel = 4, skip = 5,
    resumeProfile = 6, dateMode = 7, quitPlain = 8
  };
  // Dialogs.
  static constexpr jint resultDialog = 141, gameMenu = 142, mainMenu = 143, levelSelect = 144, scoresDialog = 145,
                        newGameDialog = 146, usersDialog = 147, helpDialog = 148, confirmDialog = 149,
                        optionsDialogId = 198;
  static constexpr jint saveVersion = 7;
  static constexpr jint pulseSteps = 96;

  explicit kavrel_Game(gui_Overlay* host);

  // ---- overlay target ----
  void reset() override;
  jboolean keyEvent(jint, jint, jint, jint) override { return false; }
  void start() override { sp_Game::start(); }
  void paint(gui_GC* gc, jint x1, jint y1, jint x2, jint y2) override;
  void tick(jboolean catchUp) override;
  void load() override;
  void mouseEvent(jint id, jint modifiers, jint x, jint y, jint when) override;
  void action(jint code, jint value) override;

  // ---- sp_Game ----
  void setPaused(jboolean paused) override;
  jboolean requestClose() override;
  jboolean showDialog(jint id, jint arg) override;
  void playMenuSound(jboolean confirm) override;

  // ---- dialogs ----
  void askConfirm(jint reason);
  void openOptions();
  void showGameMenu();
  void showMainMenu(jboolean mode);
  void showResult(jboolean won);
  gui_Gadget* resultLine(jint id);
  void afterGame();
  void showUsers();
  void showLevelSelect(jint episode);
  jboolean continueProfile(jboolean viaConfirm);
  void applyNewGame(jboolean confirmed);
  void restartLevel();

  // ---- what the dialogs and list rows ask of the game ----
  void hideHintBubble() { hideHint(); }
  void showHintOnItsOwn(java_lang_String* name) { showHintAlone(name); }
  // The short name of the level at position in the episode (level lists).
  virtual java_lang_String* levelNameAt(jint position);
  // Where a continued game starts: the level list's choice for a profile
  // without lives (it chose there), else saved, the saved position.
  jint chosenLevel(jint saved);

  // ---- game flow ----
  void selectMap(jint episode);
  void startChosenMap() { selectMap(startChoice % 100); }
  void restart();
  void backToMenu();
  void startLevel(java_lang_String* levelFile);
  void nextLevel();
  void showEmptyLevel();
  void playCartoon(jint index);

  // ---- saved games ----
  jboolean saveGame(jint kind);
  void writeSave(java_io_DataOutputStream* out);
  jboolean readSave(java_io_DataInputStream* in, jint parts);
  jboolean loadSave(jint parts);

  // ---- demo playback ----
  jint readDemoNumber();
  jchar readDemoCommand();
  // The input word of the next step; the end of the demo ends the level.
  jint nextDemoInput();
  // The level's start of a demo level: the recorded seed before the level
  // is set up, the tip and the fast-forward after.
  void demoSeed();
  void demoFastForward();

  // ---- player and HUD ----
  void cycleTool(jboolean backwards);
  jboolean isPlayerActive();
  jboolean hasProgress();
  void startTimeFlash();
  void stopTimeFlash();
  void resetHud();
  void setHudFrozen(jboolean frozen);
  static jboolean isUnitStep(jint dx, jint dy);
  // The alpha (0-256) of the time-flash picture at counter value flash.
  static jint timeFlashAlpha(jint flash);
  // Whether today (month << 8 | day) is among the 12-bit codes of word.
  static jboolean isCodeAmong(jlong word, jint today);

  jboolean frozen = false;
  jboolean prevCatchUp = false;
  jint confirmReason = 0;
  jboolean menuMode = false;
  jboolean newHighScore = false;
  java_lang_String* scoreLinkTemplate = nullptr;
  jint demoPos = 0;
  jchar demoChar = 0;
  jint demoRepeat = 0;
  jint saveKind = 0;
  jint timeFlash = 0;
  rt_image_Image* timeFlashImage = nullptr;
  gui_Overlay* timeFlashOverlay = nullptr;
  jint pulseCount = 0;
  jint pulseBase = 0;
  jint pulsePhase = 0;
  kavrel_Rnd* rnd;
  kavrel_PlayerInfo* playerInfo;
  kavrel_Level* level;
  // The parts the cave is played with; all share rnd, and the level reaches
  // them through its hooks (which the game keeps alive here).
  kavrel_Player* player;
  kavrel_Camera* camera;
  kavrel_Screen* screen;
  kavrel_Particles* particles;
  kavrel_Sounds* sounds;
  kavrel_Map* map;
  kavrel_GameCaveHooks* caveHooks;
  kavrel_Cartoon* cartoon = nullptr;
  kavrel_Rovan* rovan = nullptr;
  kavrel_Cursor* cursor = nullptr;
  // The hints, made at their first use (GameLinks.cpp).
  kavrel_Concepts* concepts = nullptr;
  kavrel_Concepts* hints();
  audio_Audio* gameAudio;
  jboolean eeToday = false;
  java_lang_String* levelNameFormat = nullptr;
  java_lang_String* levelNameFormat2 = nullptr;
  jint state = menu;
  audio_SoundEffect* menuMusic = nullptr;
  audio_SoundEffect* confirmSound = nullptr;
  jint dialogOffsetX = 0;
  jboolean tickToggle = false;
  jint inputBits = 0;
  jint startChoice = -1;
  jboolean continueFlag = false;
  java_lang_String* pendingHint = nullptr;
  java_lang_String* demoInput = nullptr;
  jlongArray* superGemIconTimes;  // when each super-gem icon last changed
  // The results table (dialog 145), the profiles (dialog 147) and the
  // options (dialog 198); null when the layout or the data directory lacks
  // them.
  kavrel_HighScores* highScores = nullptr;
  kavrel_Users* users = nullptr;
  kavrel_Options* optionsDialog = nullptr;
  // Game steps run so far, and the map's answer at the last level end
  // (what the end-to-end hook reports).
  jint stepsRun = 0;
  jint lastLevelEnd = 0;
  // Latched direction presses the player has taken.
  jint latchesTaken = 0;

protected:
  // ---- links: what the shell asks of the other components ----
  // The cave: one step of 40 ms (true when the level has ended), the idle
  // step under a sliding cut-scene, a level start, a redraw, a skip.
  virtual jboolean stepLevel(jboolean catchUp);
  virtual void animateLevel(jboolean catchUp);
  virtual void beginLevel(java_lang_String* file);
  virtual void redrawLevel();
  virtual void skipLevel();
  virtual java_lang_String* levelDisplayName();
  virtual jboolean playerInCave();
  virtual jboolean playerAlive();
  virtual jboolean levelRotating();
  // The player has gone into the open exit and the level has not ended yet.
  virtual jboolean levelExitOpenAndRunning();
  // The level's done flag (it ends at its next check), and its background
  // sounds started again after a fast-forward.
  virtual void endDemoLevel();
  virtual void restartLevelSounds();
  virtual void stopPlayerMouse();
  // The software cursor follows the mouse (entering hides the system one);
  // a left press aims the player at the cell under it, a release stops.
  virtual void trackCursor(jboolean entering, jint x, jint y);
  virtual void aimPlayerMouse(jboolean press, jint x, jint y);
  jint cellUnderMouse(jint x, jint y);
  virtual void writeRunningLevel(java_io_DataOutputStream* out);
  virtual void resumeRunningLevel(java_io_DataInputStream* in);
  // The episode map: select and start a new game, the level file at the
  // position (null past the end), the next one, the end of a level (g).
  virtual void mapSelect(jint episode);
  virtual java_lang_String* mapLevelFile();
  virtual java_lang_String* mapNextLevelFile();
  virtual jint mapRecordEnd();
  virtual jboolean isLandEpisode();
  virtual jboolean isDemoEpisode();
  virtual void setLandEpisode(jboolean land);
  virtual jint mapPosition();
  virtual jint cutSceneOfLevel(jint position);  // -1 when none
  // The level list's row of the level at position: its number, its name,
  // and marks (null when not) for a skipped level and for one that holds
  // super gems.
  virtual jint mapLevelCount();
  virtual jObjectArray* levelListRow(jint position);
  virtual void writeMapPart(java_io_DataOutputStream* out);
  virtual void readMapPart(java_io_DataInputStream* in, jboolean whole);
  // The screen's fade to black.
  virtual jint fadeLevel();
  virtual void setFade(jint fadeLevel, jint fadeDirection);
  virtual jboolean fadeStep();  // true while the fade runs
  virtual void paintPlayField(gui_GC* gc, jint x1, jint y1, jint x2, jint y2);
  // The cut-scenes.
  virtual void cartoonBegin(jint index);
  virtual jboolean cartoonSliding();
  virtual jboolean cartoonSlidOut();
  virtual void cartoonTick();
  virtual void cartoonSkip();
  virtual void cartoonReset();
  virtual void cartoonRemember(jint result);
  virtual jint cartoonRemembered();
  virtual jint introCutScene();
  virtual jint closingCutScene(jboolean won);
  virtual void paintCutScene(gui_GC* gc);
  // The cut-scenes, the host character and the cursor, made when the game
  // loads.
  void loadCutScenesAndHost();
  // Sounds, the host character and the hints.
  virtual void stopGameSounds();
  virtual void hostTick();
  virtual void hostAnimate(jint animation);
  virtual void paintHost(gui_GC* gc);
  virtual void hideHint();
  // The host character's next hint (hot key 113, a click on overlay 159),
  // the hint bubble's result (dialog 130), and a key press the hints watch.
  virtual void hintFromHost();
  virtual void hintBubbleEnded(jint value);
  virtual void hintsSeePress(jint bits);
  // Every step of the game: a hint hidden by a dialog comes back when the
  // dialogs have closed (wasFrozen), and a showing hint follows the play.
  virtual void tickHint(jboolean wasFrozen);
  // The hints seen, in the saved game; cleared for a new game.
  virtual void writeHintsShown(java_io_DataOutputStream* out);
  virtual void readHintsShown(java_io_DataInputStream* in);
  virtual void forgetHintsShown();
  // The tool cursor fades out while the keyboard steers.
  virtual void keyboardSteers();
  // The components that load with the game: screen, sounds, map, cut-scenes,
  // profiles, level texts, particles, hints, cursor, host character.
  virtual void loadComponents();
  virtual void showHintAlone(java_lang_String* name);
  virtual jboolean hintPending(java_lang_String* name);
  // Profiles, high scores and the options dialog.
  virtual void loadProfiles();
  virtual jint profileCount();
  virtual jboolean profileSelected();
  virtual jboolean profileHasLives();
  virtual jint profileMode();
  virtual void deleteSelectedProfile();
  // A game begun in the new-game dialog is a profile of its own.
  virtual void startNewProfile();
  // The profiles dialog's list shows the profiles with the selection; the
  // selection follows the list's.
  virtual void refreshProfileList();
  virtual void followProfileList();
  virtual void storeProfile(jint kind);
  virtual java_io_DataInputStream* selectedGameData();
  virtual jboolean submitHighScore();
  virtual java_lang_String* buildScoreLink();
  virtual jint hintLevel();
  virtual jboolean hintBubbles();
  virtual void setHints(jint level, jboolean bubbles);
  // The confirmed quit (the shell's exit, which does not return).
  virtual void exitProgram(jint code);
  // The new-game dialog's choices: 1 normal, 2 expert, 3 the date mode.
  virtual jint newGameMode();
  virtual void prepareNewGame(jboolean dateMode);
  // The player info takes the dialog's style and time-limit choice.
  virtual void takeNewGameOptions();

  // Sets, clears and reads gadgets of the play field (no-ops when absent).
  void setGadgetState(jint id, jint value);
  void setGadgetVisible(jint id, jboolean on);
  void setGadgetEnabled(jint id, jboolean on);
  gui_GadgetDialog* dialogGadget(jint dialog);
  gui_Gadget* dialogChild(jint dialog, jint childId);

private:
  void buildCave();
  void initHints();
  void loadSounds();
  audio_SoundEffect* optionalEffect(java_lang_String* key, jint flags);
  rt_image_Image* optionalImage(java_lang_String* key);
  void initHud();
  void runStep(jboolean catchUp);
  void stepMenu();
  void stepPlaying(jboolean catchUp);
  void levelEnded();
  void stepCutScene(jboolean catchUp);
  void tickHud();
  void pressDirectionOrButton(jint code, jint value);
  void dialogResult(jint code, jint value);
  void confirmed(jint value);
  void gameMenuResult(jint value);
  void mainMenuResult(jint value);
  void usersResult(jint value);
  void closeIfOpen(jint code);
  void fillLevelList();
  void playMusicFor(jint id);
  // True while a game stands behind the dialogs (not the menus, not a
  // finished game).
  jboolean gameBehindDialogs();
  void pauseGameSoundsAsNeeded();
  void centreDialog(jint id);
  void readEasterDate();
  void flickerSuperGem();
  void mouseOnPlayField(jint id, jint modifiers, jint x, jint y);
  void takeDemoCharacter();
  void showDemoTip();
};
