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
class kavrel_Camera;
class kavrel_CaveHooks;
class kavrel_LevelSettings;
class kavrel_Level_ItemGraphics;
class kavrel_Map;
class kavrel_Particles;
class kavrel_Particles_Particle;
class kavrel_Player;
class kavrel_PlayerInfo;
class kavrel_Rnd;
class kavrel_Screen;
class rt_Parameters;
class rt_Resource;
class rt_Resources;
class rt_image_Graphics;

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

  // ---- drawing (LevelGraphics.cpp, LevelDrawing.cpp, LevelView.cpp) --------
  static constexpr jint slotCount = 64;
  // Slots beyond the elements': the five pick-up kinds from pickupSlot on,
  // the super diamond's.
  static constexpr jint pickupSlot = 25, pickupKinds = 5, superDiamondSlot = 49;
  static constexpr jint viewSize = 600;
  // What the back buffer shows outside the cave.
  static constexpr jint emptyColour = 0;
  // Bits of the redraw grid: the flag and the quarter mask below it.
  static constexpr jint gridFlag = 0x10;

  // The graphics of a slot; an undefined one when nothing is loaded.
  kavrel_Level_ItemGraphics* graphicsAt(jint slot);
  // After a drawn step: follows the camera and repaints what changed.
  void redrawStep();
  void redrawView();
  void redrawRect(jint x1, jint y1, jint x2, jint y2, jboolean repaint);
  void paintFlagged(jint x1, jint y1, jint x2, jint y2, jboolean repaint);
  void flagRedraw();
  // The redraw bit for every cell a rectangle of level pixels touches.
  void flagPixels(jint x1, jint y1, jint x2, jint y2);
  // The redraw bit for the cells of columns c1..c2, rows r1..r2 (clamped).
  void flagCells(jint c1, jint r1, jint c2, jint r2);
  // Everything is painted afresh at the next redraw.
  void flagAll();
  // For the rules: paint the cell again at the next redraw.
  void redrawCell(jint index) { cells->data[index] |= redrawBit; }
  // For the rules, in the step while the exit opens: every exit cell not yet
  // varied takes a random variation of the exit's table (and bit 24). Kept
  // out of painting so that drawing never draws a random number.
  void varyOpeningExits();
  // A hint-animation cave painted into target, cell (1, 1) at its origin.
  void renderMini(jintArray* miniCells, jintArray* grid, jint size, rt_image_Graphics* target, jint tick);
  // For the rules: the view's shake offsets (whole pixels) from the next
  // redraw on.
  void setShakeOffsets(jint x, jint y);
  // For the rules: the effect of that name (or number, Particles.h) at a
  // cell, or riding along a move just started in direction; null when the
  // effect is not defined or there are no particles.
  kavrel_Particles_Particle* effectAt(const char* name, jint cell);
  kavrel_Particles_Particle* effectAt(jint effect, jint cell);
  kavrel_Particles_Particle* effectFollowing(jint effect, jint cell, jint direction);
  // For the rules: every emitter's step (the step's last work).
  void stepParticles();
  // The hand tool's tip, or null when the index names none.
  java_lang_String* handTip();

  kavrel_Screen* screen = nullptr;
  kavrel_Camera* camera = nullptr;
  jObjectArray* graphics = nullptr;          // of kavrel_Level_ItemGraphics
  rt_image_Graphics* backBuffer = nullptr;   // the screen's, in level pixels
  rt_image_Graphics* paintTarget = nullptr;  // backBuffer clipped to the cave
  kavrel_Particles* particles = nullptr;
  jStringArray* handTips = nullptr;
  jint currentCell = 0;
  jint playerIdleTicks = 128;
  jint paintFirstColumn = 0, paintLastColumn = -1, paintFirstRow = 0, paintLastRow = -1;
  // The view rectangle of the last redraw (x2 < x1: none yet).
  jint drawnX1 = 0, drawnY1 = 0, drawnX2 = -1, drawnY2 = -1;
  // The element graphics (LevelLinks.cpp): a slot's frames (0 when it is
  // undefined), whether it is one cell, loops, its length in ticks, its rows.
  jint graphicsFrames(jint slot);
  jboolean graphicsSingleCell(jint slot);
  jboolean graphicsLoops(jint slot);
  jint graphicsTotalTicks(jint slot);
  jint graphicsVariantRows(jint slot);

  // ---- the rules --------------------------------------------------------------
  // One step of a played level (mode 0 drawn, 1 not drawn, -1 fast-forward);
  // true once the level is over (done set).
  jboolean tick(jint mode);
  void step();
  void animateOnly(jboolean noRedraw);
  void skip();
  // One step of a hint-animation cave. With own, the rules draw from that
  // generator instead of the game's (which is left as it was either way).
  void simulateMini(jintArray* miniCells, jint miniSize, kavrel_Rnd* own = nullptr);
  // The hooks the rules call (the silent set when none are attached).
  kavrel_CaveHooks* h() { return hooks; }
  void attachHooks(kavrel_CaveHooks* attached);

  // LevelStep.cpp: the order of a step and the scan.
  void scan();
  void scanCell(jint index, jint word);
  void scanMoving(jint index, jint word);
  void tickRestart();
  void animateElements();
  void tickStart(jint index, jint word);
  void tickExit(jint index, jint word);
  void tickExitFade();
  void openExit();
  void enterExit(jint index);
  void freeze();
  void tickFreeze();
  void emitOnAll(java_lang_String* effect, jint mask, jint element);
  void tickAmbient(jint which);
  void ambientSet(jint which, jint count);
  void ambientAdd(jint which, jint delta) { ambientSet(which, ambientCountRef(which) + delta); }
  jint& ambientCountRef(jint which);
  void showBonusTexts();
  jint toolBonus();
  void addDiamonds(jint n);
  void playSound(jint slot, jint busySteps = 7);
  void effectAt(java_lang_String* name, jint cell);

  // LevelMoves.cpp: moves between cells, falling, rolling, rising, pushing.
  void advanceMove(jint index, jint word);
  void cancelMove(jint index, jint word);
  jint fall(jint index, jint word, jboolean fragile);
  jint startFall(jint index, jint word);
  jint roll(jint index, jint word, jboolean landed, jint surface);
  jint fallOnto(jint index, jint word, jboolean fragile, jboolean landed);
  jint comeToRest(jint index, jint word, jboolean fragile, jboolean landed, jboolean silent);
  void fallPickup(jint index, jint word);
  void rise(jint index, jint word);
  void landingEffects(jint index, jint word, jint surface, jboolean withSound);
  jboolean tryPush(jint pusher, jint direction, jint object, jboolean pusherStays, jboolean apply);
  jboolean canEnter(jint index);
  jboolean slide(jint index, jint word);
  void pushEffect(jint index, jint word, jint direction);
  void bumpEffect(jint index, jint word, jint direction);
  void kickEffect(jint index, jint word);
  void windUp(jint index, jint word);
  static jint weightOf(jint element);  // 0 heavy, 1 medium, 2 light
  void tickStone(jint index, jint word);

  // LevelElements.cpp: bombs, enemies, growing walls, floors, detonators.
  void tickBomb(jint index, jint word);
  void moveEnemy(jint index, jint word);
  void tickCloser(jint index, jint word);
  void growCloser(jint from, jint to, jint word);
  void tickFloor(jint index, jint word);
  void carryThroughFloor(jint index, jint word);
  void comeOutOfFloor(jint index, jint word);
  jint floorTicks(jint floorWord);
  jboolean fallingOnto(jint target);
  void sinkIntoFloor(jint index, jint word, jint floor);
  void riseIntoFloor(jint index, jint word, jint floor);
  void setFloorWord(jint floor, jint word);
  jboolean takeFromFloor(jint link, jboolean apply);
  jint releaseFloor(jint floor);
  void triggerDetonator(jint index);
  void tickDetonator(jint index, jint word);
  void breakStone(jint index);
  jint randomVariation(jint slot);

  // LevelBoom.cpp: destroying cells, explosions, the amoeba.
  jint destroyCell(jint index);
  jint destroyCell(jint index, jboolean centre);
  void explode(jint index, jint origin);
  void tickBoom(jint index, jint word);
  jboolean explodeIfAmoebaNext(jint index, jint origin);
  void initAmoeba();
  void amoebaStep();
  void tickAmoeba(jint index, jint word);
  void growAmoeba(jint index);
  jboolean amoebaCanTake(jint from, jint target);
  void removeAmoeba(jint index, jint word);
  void transformAmoeba(jint element);
  static jboolean blocksAmoeba(jint word) { return (0x6300F4 >> elementOf(word)) & 1; }
  jint freeCountAt(jint index);

  // LevelTurns.cpp: quarter turns, shake and wobble.
  void tickTurn(jint mode);
  void rotate(jboolean counterClockwise);
  void mirrorAll(jboolean turnFacing);
  void transposeAll(jboolean setFacing);
  jint mirrorWord(jint word, jboolean turnFacing);
  jint transposeWord(jint word, jboolean setFacing);
  void rebuildDiagonalMoves();
  void shakeImpulse(jint index);
  void shake(jboolean notDrawn);
  void wobble();
  jint threatens(jint index, jint escape1, jint escape2);
  // The horizontal shift in pixels of the wobbling cell.
  jint wobbleShift();
  static constexpr jint wobbleAmplitude = 3;
  static constexpr jint defaultBoomSteps = 8, defaultDetonatorSteps = 12, defaultFloorSteps = 24;
  void useDefaultLengths();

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
  // The rules' own: the attached hooks (never null), a generator for what
  // only shows (the shake), the ambients' countdowns (amoebas, diamonds,
  // denemies, eenemies), the shake offsets the screen draws with, and the
  // exit timer at which the end-of-level texts appeared.
  kavrel_CaveHooks* hooks;
  kavrel_Rnd* cosmeticRnd;
  jint ambientCountdowns[4];
  jint amoebaAmbientCount;
  jboolean demoEpisode;  // a demo level: a lost life ends it
  jint shakeOffsetX, shakeOffsetY;
  jint steps;
  static constexpr jint ambientAmoebas = 0, ambientDiamonds = 1, ambientDenemies = 2, ambientEenemies = 3;

private:
  // LevelDrawing.cpp
  void drawBackgrounds();
  void drawCells();
  void drawCell(jint index);
  void paintCell(jint index, jint mask);
  void paintLink(jint index, jint mask);
  // (x, y): the cell the painting is cut to; (dx, dy): the sprite's offset.
  void paintElement(jint index, jint x, jint y, jint dx, jint dy, jint word, jint mask);
  void drawExit(jint index, jint x, jint y, jint word, jint mask);
  void drawFloor(jint index, jint x, jint y, jint dx, jint dy, jint word, jint mask);
  void drawBoom(jint index, jint x, jint y, jint dx, jint dy, jint word, jint mask);
  void clearGrid();
  void collectDirty();
  void repaintCells(jint row, jint firstColumn, jint lastColumn);
  void fillOutsideCave(jint x1, jint y1, jint x2, jint y2);
  void aimPaintTarget();
  static jint subCellAt(jint phase, jint direction);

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
  void rewindGraphics(jint slot);
};
