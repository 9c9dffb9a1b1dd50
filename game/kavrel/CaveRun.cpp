/*
 * Plays one level from recorded input without a screen and says how it ended. The constructor ties
 * level, player and counters together and loads the level; begin then seeds the generator, starts
 * the level and runs the fast-forward, and step or run tick on until there is an outcome. After a
 * tick the step is counted, the exit measured and the outcome judged, in that order, and an
 * outcome once reached stays.
 */
#include "game/kavrel/CaveRun.h"

#include <cstring>

#include "game/kavrel/DemoInput.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"

J_DEFINE_CLASS(kavrel_CaveRun, java_lang_Object, nullptr)

namespace {
// Indexed by Outcome, so the order must follow the enum.
constexpr const char* outcomeNames[] = {"running", "completed", "died", "timeout", "ended", "skipped", "limit"};
}

const char* kavrel_CaveRun::nameOf(jint outcome) {
  return outcome >= 0 && outcome <= stepLimit ? outcomeNames[outcome] : "?";
}

jint kavrel_CaveRun::outcomeNamed(const char* name) {
  // The search starts after running, so "running" gives -1 just like an unknown name.
  for (jint k = completed; k <= stepLimit; k++)
    if (std::strcmp(name, outcomeNames[k]) == 0) return k;
  return -1;
}

kavrel_CaveRun::kavrel_CaveRun(rt_Resources* resources, java_lang_String* levelFile, kavrel_CaveHooks* hooks)
    : info(jnew<kavrel_PlayerInfo>()), demo(nullptr), steps(0), outcome(running), exitStep(-1),
      secondsLeftAtExit(0), diamondsToSpare(0) {
  info->newGame();
  level = jnew<kavrel_Level>(resources, info);
  level->rnd = jnew<kavrel_Rnd>();
  level->attachHooks(hooks);
  player = jnew<kavrel_Player>(level, info);
  // Level and player share one generator, so the seed set in begin governs the draws of both.
  player->rnd = level->rnd;
  level->player = player;
  level->loadLevel(levelFile);
}

void kavrel_CaveRun::begin(java_lang_String* input) {
  demo = jnew<kavrel_DemoInput>(input);
  // The seed is set before start, so that whatever start draws already follows it.
  level->rnd->setSeed(demo->readSeed());
  level->start();
  jint seconds = demo->readFastForward();
  player->demo = demo;
  if (seconds == 0) return;
  // A step counts as 40 ms: 2 seconds give 2 * 1000 / 40 = 50 steps. A negative count runs until
  // the input or the level ends.
  for (jint n = 0; (seconds < 0 || n < seconds * 1000 / 40) && !demo->ended() && outcome == running; n++) {
    level->tick(-1);
    steps++;
    measureExit();
    outcome = judge();
  }
}

jint kavrel_CaveRun::step(jint mode) {
  if (outcome != running) return outcome;
  level->tick(mode);
  steps++;
  measureExit();
  return outcome = judge();
}

jint kavrel_CaveRun::run(jint maxSteps) {
  while (outcome == running && steps < maxSteps) step(1);
  if (outcome == running) outcome = stepLimit;
  return outcome;
}

// A lost life ends the run at once; so does the end of the input while the
// player is still in the cave. After the player went into the exit the run
// goes on until the level reports its end.
jint kavrel_CaveRun::judge() {
  // A level may be done although the player died; that case falls through to the death branch
  // below.
  if (level->done > 0 && player->lastDeath == kavrel_Player::notDead) return completed;
  if (level->done == -1) return skipped;
  if (level->restartCountdown > 0 || level->done > 0) {
    if (player->lastDeath == kavrel_Player::timeRanOut) return outOfTime;
    return died;
  }
  if (demo != nullptr && demo->ended() && player->cell >= 0 && player->alive) return inputEnded;
  return running;
}

void kavrel_CaveRun::measureExit() {
  // Measures once, at the first step that finds the player out of the cave without a death or a
  // pending restart.
  if (exitStep >= 0 || player->cell >= 0 || level->exitState <= 0 || player->lastDeath != kavrel_Player::notDead ||
      level->restartCountdown > 0)
    return;
  exitStep = steps;
  secondsLeftAtExit = info->get(kavrel_PlayerInfo::time);
  diamondsToSpare = kavrel_Level::countElement(kavrel_Cell::diamond, level->cells, level->sizeWord);
}

jlong kavrel_CaveRun::gridHash(jintArray* cells, jint size) {
  // The size goes into the start value, so the dimensions count as well as the cells.
  uint64_t h = 1469598103934665603ull ^ uint64_t(uint32_t(size));
  for (jint row = 1; row <= kavrel_Level::rowsOf(size); row++)
    for (jint column = 1; column <= kavrel_Level::columnsOf(size); column++) {
      jint word = cells->data[kavrel_Level::cellIndex(row, column)] & ~kavrel_Cell::redrawBit;
      // An empty cell vacated in this scan hashes like a plain empty one.
      if (word == kavrel_Cell::movingBit) word = 0;
      jint element = word & kavrel_Cell::elementMask;
      // The exit loses bits 28-31 and bit 24, other elements bits 28-31; ground keeps its top
      // bits.
      if (element == kavrel_Cell::exit) word &= ~jint(0xF1000000u);  // the drawing gives it a variation
      else if (element != kavrel_Cell::ground) word &= 0x0FFFFFFF;
      h = (h ^ uint32_t(word)) * 1099511628211ull;
    }
  return jlong(h);
}

jlong kavrel_CaveRun::gridHash() { return gridHash(level->cells, level->sizeWord); }
