// The order of a level's tick and step, the scan that hands every cell to
// its element's rule, and the rules of the level as a whole: the start
// cell, the exit, the restart countdown, freeze, skip, the ambients and the
// hint-animation run.
#include "game/kavrel/CaveHooks.h"
#include "game/kavrel/DemoInput.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"
#include "platform/Parameters.h"

using C = kavrel_Cell;
using S = kavrel_CaveHooks;

namespace {
constexpr jint bit26 = 1 << 26;
constexpr jint timerOne = 1 << 16;
constexpr jint playerExitSlot = 34;
constexpr jint ambientPeriod = 1000, ambientRange = 500;
constexpr jint ambientSounds[4] = {S::amoebas, S::diamonds, S::denemies, S::eenemies};
jint timerOf(jint word) { return (word >> 16) & 0xFF; }
// The timer field is eight bits wide, so a value above 255 wraps: 256 is stored as 0.
jint withTimer(jint word, jint timer) { return (word & ~0xFF0000) | (timer & 0xFF) << 16; }

// Answers, for the low byte of a cell word without its redraw bit, whether the scan has to visit
// the cell. Bits 0 to 4 are the element. A key with bit 7 is entered whatever the element, so that
// scanCell can take the moved mark off any cell. Key 32 is a vacated empty cell, which scanMoving
// turns into a plain one.
struct RuleTable {
  bool entries[256];
  constexpr RuleTable() : entries() {
    constexpr jint none = 1 << C::empty | 1 << C::ground | 1 << C::cwall | 1 << C::wall | 1 << C::player |
                          1 << C::warp | 1 << C::link;
    for (jint key = 0; key < 256; key++) {
      jint element = key & 0x1F;
      if (key & 0x80) entries[key] = true;
      else if (key == 32) entries[key] = true;
      else entries[key] = element < C::elementCount && !((none >> element) & 1);
    }
  }
};
constexpr RuleTable ruleTable;
const bool* const hasRule = ruleTable.entries;
}  // namespace

kavrel_CaveHooks* kavrel_CaveHooks::silent() {
  static kavrel_CaveHooks none;
  return &none;
}

// Null selects the shared silent object, so the hooks pointer set here is never null.
void kavrel_Level::attachHooks(kavrel_CaveHooks* attached) {
  hooks = attached == nullptr ? kavrel_CaveHooks::silent() : attached;
}

void kavrel_Level::playSound(jint slot, jint busySteps) {
  if (!mini) h()->sound(slot, busySteps);
}

void kavrel_Level::effectAt(java_lang_String* name, jint cell) {
  if (!mini) h()->effect(name, cell, -1, false);
}

// ---- tick and step -------------------------------------------------------------

jboolean kavrel_Level::tick(jint mode) {
  if (mode >= 0) h()->tickCursor();
  // While the cave turns, the tick ends here and nothing in the cave steps. On the tick in which
  // the turn finishes, control goes on into a normal step.
  if (rotation != 0) {
    tickTurn(mode);
    if (rotation != 0) return done != 0;
  }
  // Runs before the step, so when the countdown ends in a restart, the step below already works on
  // the restarted level.
  tickRestart();
  step();
  // Comes after the step to follow the player to the cell just reached. A negative cell means the
  // player has left the cave through the exit or a skip.
  if (player != nullptr && player->cell >= 0) h()->centreCamera(player->cell);
  h()->tickCamera();
  shake(mode != 0);
  if (mode == 0) h()->redraw();
  h()->tickSounds();
  h()->tickFade();
  return done != 0;
}

void kavrel_Level::step() {
  steps++;
  animateElements();
  amoebaStep();
  // tickStart leaves -1 when the player appears. That value lasts for the rest of its step and
  // becomes 0 here in the next one. While the state is 1, before the start has played or after the
  // exit animation, the freeze timer and these ambients stand still.
  if (startState < 1) {
    startState = 0;
    tickAmbient(ambientDiamonds);
    tickFreeze();
  }
  // The scan has no rule for the player, who acts afterwards on the cave the scan leaves behind.
  // An exit opened during the scan begins its fade in the same step.
  scan();
  tickExitFade();
  if (player != nullptr && player->cell >= 0) player->tick();
  wobble();
  h()->stepEffects();
}

// Keeps pictures and effects running without a scan, so no cell rule runs. The exit fade does
// advance exitState.
void kavrel_Level::animateOnly(jboolean noRedraw) {
  animateElements();
  tickExitFade();
  h()->stepEffects();
  if (!noRedraw) h()->redraw();
}

// The pick-ups and the super diamond always animate.
void kavrel_Level::animateElements() { h()->animate(animatedMask); }

// A lost life: 75 steps later the level starts again, or, with no life left
// (or in a demo), it is over.
void kavrel_Level::tickRestart() {
  if (restartCountdown <= 0) return;
  restartCountdown--;
  // Without a player record there are no lives left, so the level ends instead of starting again.
  jboolean livesLeft = playerInfo != nullptr && playerInfo->get(kavrel_PlayerInfo::lives) > 0;
  if (restartCountdown == 0) {
    h()->hideTip();
    h()->stopAllSounds();
    if (!livesLeft || demoEpisode)
      done = 1;
    else
      start();
  } else if (restartCountdown == 13 && livesLeft && !demoEpisode) {
    // The fade begins 13 steps before the restart, and only when a restart will follow.
    h()->fadeOut();
  }
}

// ---- the scan --------------------------------------------------------------------

void kavrel_Level::scan() {
  jint rows = rowsOf(sizeWord), columns = columnsOf(sizeWord);
  jint* grid = cells->data;
  for (jint row = 1; row <= rows; row++) {
    jint index = row * rowStride + 1;
    for (jint end = index + columns; index < end; index++) {
      // The word is read at the moment of the visit, so a cell sees what earlier cells of the same
      // scan have done to it. The mask leaves out the redraw bit, which must not affect the
      // choice.
      jint word = grid[index];
      // Empty cells, ground, walls, the player, warps and links have no rule
      // here: the common case leaves at once.
      if (hasRule[word & 0xBF]) scanCell(index, word);
    }
  }
}

void kavrel_Level::scanCell(jint index, jint word) {
  // A marked cell spends this visit on losing its mark. The scan runs left to right and top to
  // bottom, so an object placed ahead of it would otherwise act twice in one step.
  if (word & movedBit) {
    cells->data[index] = word & ~movedBit;
    return;
  }
  if (word & movingBit) return scanMoving(index, word);
  switch (word & elementMask) {
    case C::exit:
      // During the fade the exit is only redrawn. After it, the mask picks bit 26 or a non-zero
      // timer, which enterExit sets; an exit nobody has entered stays idle.
      if (exitState < 0)
        cells->data[index] = word | redrawBit;
      else if (word & 0x4FF0000)
        tickExit(index, word);
      return;
    case C::hcloser: case C::vcloser: return tickCloser(index, word);
    case C::amoeba: return tickAmoeba(index, word);
    case C::sstone:
      // The cell is read again because fall may have rewritten it, which makes word out of date.
      // The mask clears bit 5 and bits 8 to 15 and keeps the element, the redraw bit and the upper
      // half.
      if (fall(index, word, false) == 3 && elementOf(cells->data[index]) == C::sstone)
        cells->data[index] &= 0xFFFF00DF;
      return;
    case C::dynamite:
      if (!mini && detonating) return explode(index, index);
      return tickStone(index, word);
    case C::stone: return tickStone(index, word);
    case C::bomb: return tickBomb(index, word);
    case C::diamond:
      if (settings->reverseGravity) return rise(index, word);
      fall(index, word, false);
      return;
    case C::pickup:
      if (settings->reverseGravity) return rise(index, word);
      return fallPickup(index, word);
    // These go to fall whatever reverseGravity says, unlike diamonds and pick-ups.
    case C::hammer: case C::boot: fall(index, word, false); return;
    case C::pfloor: case C::cfloor:
      if (word & (1 << 24)) tickFloor(index, word);
      return;
    case C::eenemy: case C::denemy: return moveEnemy(index, word);
    case C::detonator:
      if (!mini) tickDetonator(index, word);
      return;
    case C::boom: return tickBoom(index, word);
    case C::start: return tickStart(index, word);
    default: return;
  }
}

void kavrel_Level::scanMoving(jint index, jint word) {
  switch (word & elementMask) {
    case C::empty: cells->data[index] = redrawBit; return;  // vacated during the last scan
    case C::stone:
      if (!(word & bit26)) {
        // The picture number sits in the top four bits and wraps within 0 to 15: 15 plus 1 gives
        // 0, and 0 minus 1 gives 15. Masking after the shift also removes the copies of the sign
        // bit that a negative word brings in. Stones with bit 26 set skip this and keep their
        // picture.
        jint variation = ((word >> variationShift) + frameStep->data[directionOf(word)]) & 15;
        word = (word & 0x0FFFFFFF) | variation << variationShift;
        cells->data[index] = word;
      }
      return windUp(index, word);
    case C::dynamite: return windUp(index, word);
    case C::bomb: return tickBomb(index, word);
    case C::diamond: case C::sstone: case C::hammer: case C::boot: case C::pickup: case C::eenemy:
    case C::denemy:
      return advanceMove(index, word);
    case C::pfloor: case C::cfloor: return tickFloor(index, word);
    case C::boom: return tickBoom(index, word);
    case C::start: return tickStart(index, word);
    default: return;  // links, the player (it moves in its own step)
  }
}

// ---- the start cell --------------------------------------------------------------

// The start waits its delay only, not for the camera or the fade: the cave
// must not depend on what the screen does.
void kavrel_Level::tickStart(jint index, jint word) {
  if (startState != 1) return;
  // The delay goes on falling below 0, so once it has run out this test lets every later visit
  // through. A delay of 3 holds back two visits and acts on the third.
  if (--startDelay > 0) return;
  if (!(word & movingBit)) {
    playSound(S::start, 7);
    // First visit after the delay: movingBit marks the animation as running, and the timer starts
    // at its full length. Only the top four bits of the old word are kept.
    cells->data[index] = withTimer(C::start | movingBit | redrawBit | (word & 0xF0000000), graphicsTotalTicks(C::start));
    animatedMask |= 1 << C::start;
    effectAt("start"_j, index);
    return;
  }
  // With a length of 10, nine visits store 9 down to 1 and the tenth spawns the player.
  jint timer = timerOf(word) - 1;
  if (timer > 0) {
    cells->data[index] = withTimer(word, timer) | redrawBit;
    return;
  }
  animatedMask &= ~(1 << C::start);
  startState = -1;
  if (player != nullptr) player->spawn(index);
}

// ---- the exit ----------------------------------------------------------------------

void kavrel_Level::openExit() {
  exitState = -exitOpeningSteps;
  // 18 is 256 / 14 rounded down, the first alpha of the fade in tickExitFade.
  setExitGraphics(C::exitSlot, 18);
  animatedMask |= 1 << C::exit;
  playSound(S::exitOpen, 7);
  // 0 to 32 gives 7, 33 to 65 gives 13 and 66 to 99 gives 14. The draw moves the level's own
  // random sequence on, so leaving it out would change later draws.
  jint r = rnd->nextInt(100);
  h()->hostReact(r <= 32 ? 7 : r < 66 ? 13 : 14);
}

void kavrel_Level::tickExitFade() {
  if (exitState >= 0) return;
  jint old = exitState++;
  // From -14 the alpha is 18, from -7 it is 146 and from -1 it is the full 256.
  exitAlpha = (old + 15) * 256 / 14;
  // Steps over 0, which stands for an exit that has not opened.
  if (exitState == 0) exitState = 1;
  showExitGraphics();
}

// Entry sets the timer to 1 (bits 16-23): the exit's scan runs on its timer
// or bit 26, and 0x44 alone (exit and redraw) would leave the timer at 0.
void kavrel_Level::enterExit(jint index) {
  cells->data[index] = (cells->data[index] & 0xFF000000 & ~0x04000000) | bit26 | timerOne | C::exit | redrawBit;
  if (player != nullptr) {
    // With no cell, the player is no longer ticked and the camera is no longer centred on him.
    player->cell = -1;
    if (player->demo != nullptr) player->demo->end();
  }
  h()->closeHint();
}

// Runs in two phases on one timer. With bit 26 set it counts out the leaving animation, then shows
// the bonus lines, clears the bit and puts the timer back to 1. Without the bit it lets the
// player's bonus count down, shows the level score once and waits before reporting the level done.
void kavrel_Level::tickExit(jint index, jint word) {
  jint timer = timerOf(word);
  if (word & bit26) {
    timer++;
    if (timer < graphicsTotalTicks(playerExitSlot)) {
      cells->data[index] = withTimer(word, timer);
      return;
    }
    showBonusTexts();
    animatedMask &= ~(1 << C::exit);
    startState = 1;
    h()->stopAllSounds();
    cells->data[index] = (word & 0xFB000000) | timerOne | C::exit | redrawBit;
    return;
  }
  // While the bonus is still counting, the timer stays at 1, so the score block below runs exactly
  // once, on the first step with no bonus left.
  if (player != nullptr && player->bonusStep()) return;
  if (timer == 1) {
    playSound(S::completed, 7);
    h()->hostReact(7);
    jint levelScore = playerInfo == nullptr ? 0 : playerInfo->get(kavrel_PlayerInfo::score) - playerInfo->levelStart();
    h()->label("level.txt.score"_j, "levelScoreLabel"_j, textY, 0);
    h()->text(jnew<java_lang_StringBuffer>()->append(levelScore)->toString(), "levelScore"_j, textY + 50, 0);
    h()->label("level.txt.completed"_j, "levelCompleted"_j, textY + 100, 45);
  }
  timer++;
  cells->data[index] = withTimer(word, timer);
  // Reached on the 99th step after the bonus ends. The cell index is never 0, so it serves as the
  // finished flag.
  if (timer >= 100) done = index;
}

// The labels and value lines of the end-of-level bonus, above the view's centre.
void kavrel_Level::showBonusTexts() {
  if (playerInfo == nullptr) return;
  using I = kavrel_PlayerInfo;
  jint seconds = playerInfo->get(I::time);
  jint bombs = playerInfo->get(I::bombs), hammers = playerInfo->get(I::hammers), boots = playerInfo->get(I::boots);
  jint doubling = playerInfo->get(I::doublePoints);
  jboolean timeLeft = seconds > 0, toolsLeft = bombs > 0 || hammers > 0 || boots > 0;
  // Each bonus shown starts the block 50 higher and ends it 50 lower. With both, the lines start
  // at -150 and textY ends at 50, where tickExit puts the score; with none, it stays at -50.
  textY = -50 - (timeLeft ? 50 : 0) - (toolsLeft ? 50 : 0);
  jint delay = 0;
  if (timeLeft) {
    // doublePoints is a shift count: a time bonus of 1 with doublePoints 2 pays 4 a second, so 40
    // seconds read "40 x 4 = 160".
    jint each = settings->timeBonus << doubling;
    auto* line = jnew<java_lang_StringBuffer>();
    line->append(seconds)->append(" x "_j)->append(each)->append(" = "_j)->append(seconds * each);
    h()->label("level.txt.time.bonus"_j, "timeBonusLabel"_j, textY, delay);
    h()->text(line->toString(), "timeBonus"_j, textY + 50, delay + 7);
    textY += 100;
    delay += 10;
  }
  if (toolsLeft) {
    jint each = toolBonus() << doubling;
    auto* line = jnew<java_lang_StringBuffer>();
    const jint counts[3] = {bombs, hammers, boots};
    // Each tool held is written as a character from 128 to 130 followed by its count; tools with
    // none are left out.
    for (jint k = 0; k < 3; k++)
      if (counts[k] > 0) line->append(jchar(128 + k))->append(counts[k]);
    line->append(" x "_j)->append(each)->append(" = "_j)->append(each * (bombs + hammers + boots));
    h()->label("level.txt.tool.bonus"_j, "toolBonusLabel"_j, textY, delay);
    h()->text(line->toString(), "toolBonus"_j, textY + 50, delay + 7);
    textY += 100;
  }
}

jint kavrel_Level::toolBonus() {
  rt_Parameters* episode = episodeParameters();
  return episode == nullptr ? 500 : episode->getInt("toolBonus"_j, 500);
}

// ---- freeze, skip ------------------------------------------------------------------

void kavrel_Level::freeze() {
  // A second freeze sets the full time again; it does not add to what is left.
  freezeTimer = settings->freezeTime;
  animatedMask &= ~(1 << C::amoeba | 1 << C::eenemy | 1 << C::denemy);
  amoebaTarget = 0;
}

void kavrel_Level::tickFreeze() {
  tickAmbient(ambientDenemies);
  tickAmbient(ambientEenemies);
  if (freezeTimer <= 0) return;
  // Fires on the first step and then every 25th: a timer of 750 gives 30 bursts, at 750, 725 and
  // so on down to 25.
  if (freezeTimer % 25 == 0) {
    // Mask 30 ignores the lowest element bit, so this one call covers elements 18 and 19.
    emitOnAll("enemy.freeze"_j, 30, 18);
    emitOnAll("enemy.freeze"_j, 31, 7);
  }
  if (--freezeTimer == 0) animatedMask |= 1 << C::amoeba | 1 << C::eenemy | 1 << C::denemy;
}

// A moving cell emits at its target.
void kavrel_Level::emitOnAll(java_lang_String* name, jint mask, jint element) {
  if (mini) return;
  for (jint row = 1; row <= rowsOf(sizeWord); row++)
    for (jint column = 1; column <= columnsOf(sizeWord); column++) {
      jint index = cellIndex(row, column), word = cells->data[index];
      if ((word & mask) != element) continue;
      h()->effect(name, index, (word & movingBit) ? directionOf(word) : -1, false);
    }
}

void kavrel_Level::skip() {
  if (playerInfo != nullptr) {
    // Takes back the points won in this level.
    playerInfo->set(kavrel_PlayerInfo::score, playerInfo->levelStart());
    playerInfo->setEpisodeGems();
  }
  if (player != nullptr) {
    player->alive = false;
    if (player->cell >= 0) {
      jint word = cells->data[player->cell];
      // The move must be cancelled while the word still holds it, before the next line empties the
      // cell.
      if (word & movingBit) cancelMove(player->cell, word);
      cells->data[player->cell] = C::empty | redrawBit;
      player->cell = -1;
    }
    if (player->demo != nullptr) player->demo->end();
  }
  exitState = 1;
  h()->closeHint();
  // Tells a skip apart from a lost game, which sets 1, and from a completed level, which sets the
  // exit's cell index.
  done = -1;
  h()->stopAllSounds();
  h()->hideTip();
}

// ---- ambients ------------------------------------------------------------------------

jint& kavrel_Level::ambientCountRef(jint which) {
  switch (which) {
    case ambientAmoebas: return amoebaAmbientCount;
    case ambientDiamonds: return diamondAmbientCount;
    case ambientDenemies: return denemyAmbientCount;
    default: return eenemyAmbientCount;
  }
}

// The countdown starts afresh when the count becomes positive. Outside hint
// animations only: a hint cave changes no counters.
void kavrel_Level::ambientSet(jint which, jint count) {
  if (mini) return;
  jint& current = ambientCountRef(which);
  // Tests the old count, so it must come before the assignment. A change from one positive count
  // to another leaves the countdown alone.
  if (current <= 0 && count > 0) ambientCountdowns[which] = rnd->nextInt(ambientRange);
  current = count;
}

void kavrel_Level::tickAmbient(jint which) {
  if (ambientCountRef(which) <= 0) return;
  // The counter starts between 0 and 499 and runs up to 1000, so the sound comes after 501 to 1000
  // steps.
  if (++ambientCountdowns[which] < ambientPeriod) return;
  h()->sound(ambientSounds[which], 0);
  ambientCountdowns[which] = rnd->nextInt(ambientRange);
}

void kavrel_Level::addDiamonds(jint n) {
  if (mini) return;
  ambientAdd(ambientDiamonds, n);
  playSound(S::diamond, 7);
}

// ---- hint animations ----------------------------------------------------------------

void kavrel_Level::simulateMini(jintArray* miniCells, jint miniSize, kavrel_Rnd* own) {
  // Runs one step of a small hint cave with the level's ordinary rules by swapping in its cells,
  // size and random source, then swaps the level's own back. Rules that must not touch the real
  // game check mini.
  kavrel_Rnd* gameRnd = rnd;
  kavrel_Rnd* playerRnd = player == nullptr ? nullptr : player->rnd;
  // Saved even when no separate source is given: the hint then draws from the game's generator,
  // and putting the seed back keeps the game's sequence unchanged.
  jlong savedSeed = gameRnd->seed;
  if (own != nullptr) {
    rnd = own;
    if (player != nullptr) player->rnd = own;
  }
  jintArray* savedCells = cells;
  jint savedSize = sizeWord;
  jint savedPlayerCell = player == nullptr ? -1 : player->cell;
  mini = true;
  cells = miniCells;
  sizeWord = miniSize;
  auto restore = [&] {
    rnd = gameRnd;
    if (player != nullptr) player->rnd = playerRnd;
    mini = false;
    cells = savedCells;
    sizeWord = savedSize;
    gameRnd->seed = savedSeed;
    if (player != nullptr) player->cell = savedPlayerCell;
  };
  try {
    scan();
    // The scan passes over the player, so his timer and move are advanced here, after it, as in a
    // real step. A hint cave without a player gives a negative cell and skips this.
    jint at = findElement(cells, sizeWord, C::player, 0);
    if (at >= 0) {
      jint word = cells->data[at];
      // Adds 1 to the timer alone; 255 wraps to 0 without carrying into bit 24.
      word = (word & ~0xFF0000) | (((word >> 16) + 1) & 0xFF) << 16;
      cells->data[at] = word;
      if (word & movingBit) advanceMove(at, word);
    }
  } catch (java_lang_Throwable* t) {
    // The level must get its own cells back before the error travels on, or the game would
    // continue on the hint's cave.
    restore();
    t->throwSelf();
  }
  restore();
}
