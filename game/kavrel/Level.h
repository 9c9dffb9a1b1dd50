// The cave of the level being played: the grid of cell words, the level's
// settings, the start of a level and the record a running level is saved
// in. The rules that change cells every step, the drawing and the player
// build on this.
//
// The cell word is kavrel_Cell (Cell.h). Sections: the cave and the level
// start (Level.cpp); cave text and hint-animation rows (LevelCaveText.cpp);
// the running-level record (LevelRecord.cpp); what the level asks of the
// other components (LevelLinks.cpp).
#pragma once
#include "game/kavrel/Cell.h"
#include "game/kavrel/GameComponent.h"

class java_io_DataInputStream;
class java_io_DataOutputStream;
class kavrel_LevelSettings;
class kavrel_Map;
class kavrel_Player;
class kavrel_PlayerInfo;
class rt_Parameters;
class rt_Resource;
class rt_Resources;

class kavrel_Level : public kavrel_GameComponent, public kavrel_Cell {
  J_CLASS(kavrel_Level)

public:
  // ---- the grid -------------------------------------------------------------
  static constexpr jint gridSize = 4096;
  static constexpr jint rowStride = 64;
  static constexpr jint maxSide = 62;
  static constexpr jint startDelaySteps = 18;
  static constexpr jint restartSteps = 75;
  static constexpr jint exitOpeningSteps = 13;
  static constexpr jint groundMaskAllButGround = 0x3FFFFFD;

  static jint rowsOf(jint size) { return size >> 6; }
  static jint columnsOf(jint size) { return size & 63; }
  static jint makeSize(jint rows, jint columns) { return rows << 6 | columns; }
  static jint cellIndex(jint row, jint column) { return row * rowStride + column; }
  static jboolean isPlayable(jint index, jint size);

  kavrel_Level(rt_Resources* resources, kavrel_PlayerInfo* playerInfo);

  // ---- interfaces -----------------------------------------------------------
  // Reads the level file and its settings; the cave text is checked here so
  // that a bad level fails when it loads, naming the file.
  void loadLevel(java_lang_String* file);
  void start();
  jboolean parseCave(java_lang_String* map);
  jint parseRichRows(jintArray* into, java_lang_String* text, jint position, jint size);
  jboolean setSize(jint size);
  static jint countElement(jint element, jintArray* grid, jint size);
  static jint findElement(jintArray* grid, jint size, jint element, jint n);
  void save(java_io_DataOutputStream* out);
  void load(java_io_DataInputStream* in);

  // ---- level start (Level.cpp) ----------------------------------------------
  void initState();
  void chooseStart();
  void randomizeVariations();
  void buildVariationTables();
  void updateAnimatedMask();
  static void computeGroundEdges(jintArray* grid, jint size, jint mask);
  void computeGroundEdges() { computeGroundEdges(cells, sizeWord, groundMask); }
  static void exposeGround(jintArray* grid, jint index);

  // The cave text's table: whole cell words by character.
  static jintArray* characterTable;
  static void clinit();

  // ---- the running-level record (LevelRecord.cpp) ---------------------------
  // Written first by this version, so that the older record, which
  // starts with the size word (never negative), still reads.
  static constexpr jint recordTag = jint(0xCA7E0002u);
  // Why a saved cell word cannot be taken, or null when it can.
  static const char* savedCellFault(jint word, jint index, jint size);

  // ---- fields ---------------------------------------------------------------
  rt_Resources* resources;        // where level files are read from
  kavrel_PlayerInfo* playerInfo;  // the game's statistics
  kavrel_Map* map = nullptr;      // the episode played, whose values stand behind the level's
  rt_Parameters* parameters;
  jintArray* redraw;
  jArray<jintArray*>* variations;
  java_lang_String* graphicsFile;
  java_lang_String* soundsFile;
  jint animatedMask;
  jint fallsOnPlayerMask;
  jint amoebaCount, amoebaPressure, amoebaGrowable, amoebaScan, amoebaTarget, amoebaStartDirection;
  jboolean amoebaEnclosed;
  jint boomVariants, boomFramesPerVariant, detonatorFrames;
  jboolean detonating;
  jint diamondAmbientCount, denemyAmbientCount, eenemyAmbientCount;
  jint freezeTimer;
  jint groundMask;
  jint pfloorFrames, cfloorFrames;
  jint startState, startDelay;
  kavrel_Player* player;
  kavrel_LevelSettings* settings;
  jint themeIndex;
  java_io_DataInputStream* pendingState;
  java_lang_String* levelFile;
  jint restartCountdown, rotation;
  jintArray* cells;
  jint sizeWord;
  jint wobbleCell, wobbleAngle;
  jfloat shakeX, shakeY, shakeVX, shakeVY;
  // The graphics slot that the exit cell shows (cwall until it opens, then
  // exit) and that graphics' alpha while it fades in (0 opaque).
  jint exitGraphics, exitAlpha;
  jboolean mini;
  jint exitState, done, textY;

private:
  jboolean startFrom(java_io_DataInputStream* saved);
  void resumePending();
  void readSettingsAndTheme();
  java_lang_String* styledValue(rt_Parameters* view, java_lang_String* key);
  void removeExtraTimeWithoutLimit();
  void setExitGraphics(jint slot, jint alpha);

  // LevelCaveText.cpp
  jint measureCave(java_lang_String* map, jintArray* into);
  [[noreturn]] void caveError(jint at, const char* what, jint value);
  static jint fileLineOfMapChar(rt_Resource* entry, jint valueIndex);

  // LevelRecord.cpp
  void readCells(java_io_DataInputStream* in);
  void readExtension(java_io_DataInputStream* in);
  void exitGraphicsFromState();

  // LevelLinks.cpp: what the level asks of the camera, the screen, the
  // hints, the HUD, the sounds, the particles, the player, the episode and
  // the element graphics.
  rt_Parameters* episodeParameters();
  void resetCamera();
  void centreCameraOn(jint index);
  void centreCameraOnPlayer();
  void resetScreenView();
  void tellHintsLevel();
  void resetHintsAndCursor();
  void showTheme();
  void loadGraphics(java_lang_String* file);
  void loadSounds(java_lang_String* file);
  void resetPlayer();
  void stopParticles();
  void restartAmbients();
  void saveGameAtStart();
  void savePlayerAndHints(java_io_DataOutputStream* out);
  void loadPlayerAndHints(java_io_DataInputStream* in);
  void showExitGraphics();
  jint graphicsFrames(jint slot);      // 0 when the slot is undefined
  jboolean graphicsSingleCell(jint slot);
  jboolean graphicsLoops(jint slot);
  jint graphicsTotalTicks(jint slot);
  jint graphicsVariantRows(jint slot);
  void rewindGraphics(jint slot);
};
