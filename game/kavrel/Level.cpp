/*
 * Turns a level file into a cave ready to play. loadLevel reads the file with the episode's values
 * behind it, fills the settings, loads graphics and sounds whose names changed and has the map
 * measured. start then has the map parsed into cells and sets up the state around it. A pending
 * saved state is laid over that fresh cave, so both kinds of start run through startFrom and
 * initState. Two generators are kept apart: rnd makes choices that affect play, cosmeticRnd those
 * that only show. loadLevel comes first, since start takes the map from the parameters it sets.
 */
#include "game/kavrel/Level.h"

#include "game/kavrel/CaveHooks.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"
#include "lib/java/io/DataInputStream.h"
#include "platform/Parameters.h"
#include "platform/Resources.h"

using C = kavrel_Cell;

J_DEFINE_CLASS(kavrel_Level, kavrel_GameComponent, kavrel_Level::clinit)

jintArray* kavrel_Level::characterTable;

void kavrel_Level::clinit() {
  struct Entry {
    char c;
    jint word;
  };
  // Characters of one element differ in the sub-kind bits: 'p' is a pick-up of sub-kind 0 and 't'
  // one of sub-kind 1. A character's code is its index in the table, so it must stay below 128.
  static constexpr Entry entries[] = {
      {' ', C::empty},     {'.', C::ground},    {'#', C::cwall},     {'+', C::wall},
      {'e', C::exit},      {'-', C::hcloser},   {'|', C::vcloser},   {'@', C::amoeba},
      {'*', C::diamond},   {'$', C::diamond | 1 << subKindShift}, {'o', C::stone},
      {'w', C::sstone},    {'=', C::dynamite},  {'8', C::dynamite},  {'g', C::bomb},
      {'T', C::hammer},    {'L', C::boot},      {'p', C::pickup},    {'t', C::pickup | 1 << subKindShift},
      {'d', C::pickup | 2 << subKindShift},  {'r', C::pickup | 3 << subKindShift},
      {'z', C::pickup | 4 << subKindShift},  {'~', C::pfloor},    {'}', C::cfloor},
      {'>', C::eenemy},    {'<', C::denemy},    {'S', C::player},    {'!', C::detonator},
      {'%', C::warp},      {'x', C::boom | movingBit},            {'s', C::start},
      {'X', C::link | movingBit},
  };
  characterTable = jNewArray<jint>(128);
  for (const Entry& e : entries) characterTable->data[jint(e.c)] = e.word;
}

// Loads nothing. A sizeWord of 0 stands for no rows and no columns, so scans of the grid find
// nothing until a map is parsed.
kavrel_Level::kavrel_Level(rt_Resources* resources, kavrel_PlayerInfo* playerInfo)
    : resources(resources),
      playerInfo(playerInfo),
      parameters(nullptr),
      redraw(jNewArray<jint>(gridSize)),
      variations(jNewArray<jintArray*>(64)),
      graphicsFile(nullptr),
      soundsFile(nullptr),
      animatedMask(0),
      fallsOnPlayerMask(0),
      amoebaCount(0), amoebaPressure(0), amoebaGrowable(0), amoebaScan(0), amoebaTarget(0),
      amoebaStartDirection(0), amoebaEnclosed(false),
      boomVariants(1), boomFramesPerVariant(0), detonatorFrames(0), detonating(false),
      diamondAmbientCount(0), denemyAmbientCount(0), eenemyAmbientCount(0),
      freezeTimer(0),
      groundMask(groundMaskAllButGround),
      pfloorFrames(0), cfloorFrames(0),
      startState(1), startDelay(startDelaySteps),
      player(nullptr),
      settings(jnew<kavrel_LevelSettings>()),
      themeIndex(0),
      pendingState(nullptr),
      levelFile(nullptr),
      restartCountdown(0), rotation(0),
      cells(jNewArray<jint>(gridSize)),
      sizeWord(0),
      wobbleCell(-1), wobbleAngle(0),
      shakeX(0), shakeY(0), shakeVX(0), shakeVY(0),
      exitGraphics(C::cwall), exitAlpha(0),
      mini(false),
      exitState(0), done(0), textY(-50),
      hooks(kavrel_CaveHooks::silent()),
      cosmeticRnd(jnew<kavrel_Rnd>()),
      ambientCountdowns{},
      amoebaAmbientCount(0),
      demoEpisode(false),
      shakeOffsetX(0), shakeOffsetY(0),
      steps(0) {}

// The border ring does not count as playable. For 20 rows of 30 columns the size word is 20 * 64 +
// 30 = 1310, which is also the index of the last playable cell; 1311 lies in column 31, the
// border.
jboolean kavrel_Level::isPlayable(jint index, jint size) {
  jint row = index / rowStride, column = index % rowStride;
  return index >= 0 && row >= 1 && row <= rowsOf(size) && column >= 1 && column <= columnsOf(size);
}

// ---- loading ----------------------------------------------------------------

// Every load reads the file and its settings again, also when the same file
// is loaded twice: the episode behind it may have changed (a demo's prefix),
// and a second start must not keep values of the first.
void kavrel_Level::loadLevel(java_lang_String* file) {
  resetCamera();
  levelFile = file;
  auto* ownParameters = jnew<rt_FileParameters>(resources, file);
  rt_Parameters* behind = episodeParameters();
  parameters = behind == nullptr ? static_cast<rt_Parameters*>(ownParameters)
                                 : jnew<rt_DefaultParameters>(ownParameters, behind);
  readSettingsAndTheme();
  // No grid is passed to be filled here; startFrom has the map parsed again for the cells.
  measureCave(parameters->get("map"_j), nullptr);
}

void kavrel_Level::readSettingsAndTheme() {
  settings->read(parameters);
  tellHintsLevel();
  rt_Parameters* themeView = parameters;
  themeIndex = 0;
  if (settings->theme != nullptr) {
    themeView = jnew<rt_PrefixParameters>(parameters, settings->theme, '.');
    themeIndex = themeView->getInt("themeNdx"_j, 0);
  }
  showTheme();
  java_lang_String* graphics = styledValue(themeView, "graphicsFile"_j);
  // Graphics stay loaded from level to level: a missing name or the name already in use loads
  // nothing. The variation tables are built from the frame counts, so new graphics need them
  // rebuilt at once.
  if (graphics != nullptr && (graphicsFile == nullptr || !graphics->equals(graphicsFile))) {
    graphicsFile = graphics;
    loadGraphics(graphics);
    buildVariationTables();
  }
  java_lang_String* sounds = styledValue(themeView, "soundsFile"_j);
  if (sounds != nullptr && (soundsFile == nullptr || !sounds->equals(soundsFile))) {
    soundsFile = sounds;
    loadSounds(sounds);
  }
}

// The value for the profile's style ("graphicsFile.2"), else the plain one.
java_lang_String* kavrel_Level::styledValue(rt_Parameters* view, java_lang_String* key) {
  // Style 0 has a suffix too: without a playerInfo "graphicsFile.0" is tried before
  // "graphicsFile".
  jint style = playerInfo == nullptr ? 0 : playerInfo->style;
  java_lang_StringBuffer* styled = jnew<java_lang_StringBuffer>();
  styled->append(key)->append(jchar('.'))->append(style);
  java_lang_String* value = view->get(styled->toString(), nullptr);
  return value != nullptr ? value : view->get(key, nullptr);
}

// ---- the cave ---------------------------------------------------------------

jboolean kavrel_Level::setSize(jint size) {
  // Compared before sizeWord is overwritten, as the answer tells the caller whether the size is
  // new.
  jboolean changed = size != sizeWord;
  sizeWord = size;
  jint rows = rowsOf(size), columns = columnsOf(size);
  // Cell (1, 1) decides the whole ring: wall when it holds an element, the hidden border when it
  // is empty. It must therefore be filled before this call.
  jint border = elementOf(cells->data[cellIndex(1, 1)]) != C::empty ? jint(C::cwall) : hiddenBorder;
  // These two rows include the corners, so the side columns below need only rows 1 to rows. Sides
  // of at most 62 leave index 63 for the ring.
  for (jint column = 0; column <= columns + 1; column++) {
    cells->data[cellIndex(0, column)] = border;
    cells->data[cellIndex(rows + 1, column)] = border;
  }
  for (jint row = 1; row <= rows; row++) {
    cells->data[cellIndex(row, 0)] = border;
    cells->data[cellIndex(row, columns + 1)] = border;
  }
  return changed;
}

jint kavrel_Level::countElement(jint element, jintArray* grid, jint size) {
  jint count = 0;
  for (jint row = 1; row <= rowsOf(size); row++)
    for (jint column = 1; column <= columnsOf(size); column++)
      if (elementOf(grid->data[cellIndex(row, column)]) == element) count++;
  return count;
}

// n counts from 0 in row order: with three matches, n 2 gives the last one and n 3 gives -1.
jint kavrel_Level::findElement(jintArray* grid, jint size, jint element, jint n) {
  for (jint row = 1; row <= rowsOf(size); row++)
    for (jint column = 1; column <= columnsOf(size); column++)
      if (elementOf(grid->data[cellIndex(row, column)]) == element && --n < 0) return cellIndex(row, column);
  return -1;
}

// walk8 holds steps from one neighbour to the next, not offsets from index, so their order matters
// and must match groundEdgeBits. The index must lie inside the border for the walk to stay in the
// grid.
void kavrel_Level::exposeGround(jintArray* grid, jint index) {
  jint at = index;
  for (jint k = 0; k < 8; k++) {
    at += walk8->data[k];
    if (elementOf(grid->data[at]) == C::ground) grid->data[at] |= groundEdgeBits->data[k];
  }
}

// mask has one bit per element whose cells give neighbouring ground an edge; 0x3FFFFFD covers
// elements 0 to 25 except 1. Edge bits are only added, so old ones are not cleared here.
void kavrel_Level::computeGroundEdges(jintArray* grid, jint size, jint mask) {
  jint rows = rowsOf(size), columns = columnsOf(size);
  for (jint row = 1; row <= rows; row++)
    for (jint column = 1; column <= columns; column++) {
      jint index = cellIndex(row, column);
      if ((mask >> elementOf(grid->data[index])) & 1) exposeGround(grid, index);
    }
  // The border shows no edge on the top row and the right column, but the
  // cave's left and bottom edges do.
  for (jint row = rows; row >= 1; row--)
    if (elementOf(grid->data[cellIndex(row, 1)]) == C::ground) grid->data[cellIndex(row, 1)] |= 0x51000000;
  // The bottom-left cell is reached by both loops: if ground, it collects 0x51000000 | 0xC8000000
  // = 0xD9000000.
  for (jint column = 1; column <= columns; column++)
    if (elementOf(grid->data[cellIndex(rows, column)]) == C::ground)
      grid->data[cellIndex(rows, column)] |= jint(0xC8000000u);
}

// ---- level start ------------------------------------------------------------

// A pending saved state that does not read gives a fresh start of the level.
void kavrel_Level::start() {
  java_io_DataInputStream* saved = pendingState;
  // Cleared before use, so that a state that fails to read is not tried again at the next start.
  pendingState = nullptr;
  if (saved != nullptr && startFrom(saved)) return;
  startFrom(nullptr);
}

// Answers false when the saved state failed to read.
jboolean kavrel_Level::startFrom(java_io_DataInputStream* saved) {
  restartCountdown = 0;
  rotation = 0;
  // The map is parsed for a saved state as well, since load works on a cave already set up.
  if (parseCave(parameters == nullptr ? nullptr : parameters->get("map"_j))) resetCamera();
  resetScreenView();
  initState();
  randomizeVariations();
  resetHintsAndCursor();
  if (saved != nullptr) {
    try {
      load(saved);
    } catch (java_lang_Throwable*) {
      // load may have changed part of the cave by now, so start calls again without a state and
      // everything is rebuilt from the map. The save and the fade-in below have not happened yet.
      return false;
    }
    // chooseStart aimed the camera at a start cell, which need not be where the loaded player is.
    centreCameraOnPlayer();
  } else if (playerInfo != nullptr) {
    // A resumed level skips this, so that its statistics are not remembered as those of a new
    // start.
    playerInfo->rememberLevelStart();
    playerInfo->setEpisodeGems();
  }
  saveGameAtStart();
  h()->fadeIn();
  return true;
}

void kavrel_Level::initState() {
  // These two calls replace cells, so they come before the ground edges and the element counts are
  // worked out. chooseStart may also draw from rnd, whose seed is copied further down.
  chooseStart();
  removeExtraTimeWithoutLimit();
  startState = 1;
  rewindGraphics(C::start);
  startDelay = startDelaySteps;
  exitState = 0;
  done = 0;
  setExitGraphics(C::cwall, 0);
  // What only shows draws from its own generator, which starts from the
  // game's seed so that a replay also looks the same.
  cosmeticRnd->setSeed(rnd->seed ^ 0x2545F491LL);
  initAmoeba();
  groundMask = groundMaskAllButGround;
  computeGroundEdges();
  boomVariants = graphicsVariantRows(C::boom);
  // Guards the division below when the graphics have no rows.
  if (boomVariants < 1) boomVariants = 1;
  // Lengths are kept shifted left by 16 bits. The division comes first and drops the remainder: 30
  // ticks in 3 rows give 10 << 16, while 2 ticks in 3 rows give 0 and leave the length to
  // useDefaultLengths.
  boomFramesPerVariant = graphicsTotalTicks(C::boom) / boomVariants << 16;
  detonatorFrames = graphicsTotalTicks(C::detonator) << 16;
  detonating = false;
  pfloorFrames = graphicsTotalTicks(C::pfloor) << 16;
  cfloorFrames = graphicsTotalTicks(C::cfloor) << 16;
  // Must follow the four lengths above, as it replaces those that came out as zero.
  useDefaultLengths();
  stopParticles();
  diamondAmbientCount = denemyAmbientCount = eenemyAmbientCount = 0;
  ambientSet(ambientDiamonds, countElement(C::diamond, cells, sizeWord));
  ambientSet(ambientDenemies, countElement(C::denemy, cells, sizeWord));
  ambientSet(ambientEenemies, countElement(C::eenemy, cells, sizeWord));
  freezeTimer = 0;
  wobbleCell = -1;
  wobbleAngle = 0;
  resetPlayer();
  updateAnimatedMask();
  shakeX = shakeY = shakeVX = shakeVY = 0;
}

void kavrel_Level::chooseStart() {
  jint count = countElement(C::start, cells, sizeWord);
  if (count == 0) return;
  // The game's generator is drawn from only when there is a choice, so a single start leaves its
  // sequence alone. With three starts a draw of 1 keeps the second in row order, and the others
  // become empty.
  jint kept = count >= 2 ? rnd->nextInt(count) : 0;
  jint seen = 0;
  for (jint row = 1; row <= rowsOf(sizeWord); row++)
    for (jint column = 1; column <= columnsOf(sizeWord); column++) {
      jint index = cellIndex(row, column);
      if (elementOf(cells->data[index]) != C::start) continue;
      if (seen++ == kept)
        centreCameraOn(index);
      else
        cells->data[index] = C::empty | redrawBit;
    }
}

// The new ground has no edge bits yet, which is why initState runs this before computeGroundEdges.
void kavrel_Level::removeExtraTimeWithoutLimit() {
  if (playerInfo == nullptr || !playerInfo->noTimeLimit) return;
  jint extraTimePickup = C::pickup | 1 << subKindShift;
  for (jint row = 1; row <= rowsOf(sizeWord); row++)
    for (jint column = 1; column <= columnsOf(sizeWord); column++) {
      jint index = cellIndex(row, column);
      // The mask keeps the element's five bits and the four sub-kind bits, so variation or redraw
      // flags do not spoil the match.
      if ((cells->data[index] & 0x0F00001F) == extraTimePickup) cells->data[index] = C::ground | redrawBit;
    }
}

void kavrel_Level::setExitGraphics(jint slot, jint alpha) {
  exitGraphics = slot;
  exitAlpha = alpha;
  showExitGraphics();
}

// ---- variations and animation -----------------------------------------------

// The table a cell's element takes its variation from: the exit looks like
// the wall it is drawn as, a pick-up like its kind.
static jint variationSlotOf(jint word) {
  jint element = kavrel_Level::elementOf(word);
  if (element == C::exit) return C::cwall;
  // Sub-kind 2, the 'd' of the cave text, takes its variation from slot 27.
  if (element == C::pickup) return 25 + ((word >> kavrel_Level::subKindShift) & 15);
  return element;
}

// Runs after initState, which seeds cosmeticRnd. The variation is ORed in, so the cells must not
// carry one yet; a second run would mix two values.
void kavrel_Level::randomizeVariations() {
  for (jint row = 1; row <= rowsOf(sizeWord); row++)
    for (jint column = 1; column <= columnsOf(sizeWord); column++) {
      jint index = cellIndex(row, column);
      jint slot = variationSlotOf(cells->data[index]);
      jintArray* table = slot < 64 ? variations->data[slot] : nullptr;
      // The four random bits pick one of the table's 16 entries. Elements without a table use up
      // no random number.
      if (table != nullptr) cells->data[index] |= table->data[cosmeticRnd->next(4)] | redrawBit;
    }
}

void kavrel_Level::buildVariationTables() {
  static constexpr jint whenSingleCell[] = {1, 2, 3, 10, 15, 18, 19, 25, 26, 27, 28, 29};
  static constexpr jint always[] = {5, 6, 8, 9, 50, 51, 52, 53};
  // Cleared first, so that a slot whose new graphics have no variations does not keep the table of
  // the old ones.
  for (jint slot = 0; slot < 64; slot++) variations->data[slot] = nullptr;
  auto build = [this](jint slot) {
    jint frames = graphicsFrames(slot);
    // Avoids a remainder by zero; an undefined slot gets a table of zeros.
    if (frames < 1) frames = 1;
    jintArray* table = jNewArray<jint>(16);
    // The frames repeat through the 16 entries: with 3 frames, frame 0 stands in six of them and
    // frames 1 and 2 in five each. Frames past the sixteenth are never picked.
    for (jint j = 0; j < 16; j++) table->data[j] = (j % frames) << variationShift;
    variations->data[slot] = table;
  };
  for (jint slot : whenSingleCell)
    if (graphicsFrames(slot) > 1 && graphicsSingleCell(slot)) build(slot);
  // These slots get a table whatever their graphics are, so cells that use them draw a random
  // number even with a single frame.
  for (jint slot : always) build(slot);
}

// Starts from elements 1, 3, 5 to 8 and 18 to 20 and drops those whose graphics do not loop. The
// player's bit is left as it is.
void kavrel_Level::updateAnimatedMask() {
  jint mask = 0x1C01EA;
  for (jint element = 0; element < C::elementCount; element++)
    if (((mask >> element) & 1) && element != C::player && !graphicsLoops(element)) mask &= ~(1 << element);
  animatedMask = mask;
}

// Without graphics (a cave run headless, a level whose graphics file lacks
// an element) explosions, detonators and floors still take the time the
// sample graphics give them, so a level plays the same either way.
void kavrel_Level::useDefaultLengths() {
  // This length is for one variant, not the whole explosion graphics: 8 steps, stored as 8 << 16 =
  // 524288. A positive length from the graphics is kept.
  if (boomFramesPerVariant <= 0) boomFramesPerVariant = defaultBoomSteps << 16;
  if (detonatorFrames <= 0) detonatorFrames = defaultDetonatorSteps << 16;
  if (pfloorFrames <= 0) pfloorFrames = defaultFloorSteps << 16;
  if (cfloorFrames <= 0) cfloorFrames = defaultFloorSteps << 16;
}
