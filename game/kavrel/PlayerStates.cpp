// The player's states and animations, being placed in the cave, deaths, the
// diamonds it collects, the end-of-level bonus and its saved record.
#include "game/kavrel/CaveHooks.h"
#include "game/kavrel/DemoInput.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"

using C = kavrel_Cell;
using I = kavrel_PlayerInfo;
using S = kavrel_CaveHooks;

namespace {
// animationSlot's positive states take three slots each from 36 upwards, so 35 is still free for
// killed.
constexpr jint stoppedSlot = 31, killedSlot = 35, standingSlot = 33;
}

// ---- states and animations ----------------------------------------------------------

// Only the states that have an animation of their own choose one: the two
// stopping states show the standing figure, and push and kick exist facing
// left (drawn mirrored for right) only.
jint kavrel_Player::animationSlot(jint forState, jint forDirection) {
  if (forState == killed) return killedSlot;
  if (forState <= 0) return forState >= stopped ? standingSlot + forState : standingSlot;
  // Directions 0 and 1 share a state's first slot, 2 takes the second and 3 the third: a state of
  // 2 outside the list below, facing 3, gives 33 + 6 + 2 = 41.
  jint d = forDirection - 1 > 0 ? forDirection - 1 : 0;
  if (forState == pushing || forState == kicking || forState == movingPushing) d = 0;
  return standingSlot + 3 * forState + d;
}

void kavrel_Player::setAnimation(jint forState, jint forDirection) {
  jint slot = animationSlot(forState, forDirection);
  jboolean mirrored = forDirection == 1;
  // Asking again for a looping animation that already runs the same way round must not throw it
  // back to its start; a slot that doesn't loop starts over on each call.
  jboolean restart = slot != animation || !level->graphicsLoops(slot) || mirrored != animationMirrored;
  animation = slot;
  animationMirrored = mirrored;
  if (restart) animationStart = stepCounter;
  level->h()->playerAnimation(slot, mirrored, restart);
}

void kavrel_Player::setStateTimer() {
  switch (state) {
    case mouseStopped: case blocked: stateTimer = 7; break;
    case stopped: stateTimer = level->graphicsTotalTicks(stoppedSlot); break;
    case waiting: stateTimer = idleTicks; break;
    case standing:
      // stateTimer starts at 501 to 750 and blinkTimer at 51 to 200. The two draws must keep their
      // order, or a demo would replay differently.
      stateTimer = 750 - rnd->nextInt(250);
      blinkTimer = 200 - rnd->nextInt(150);
      break;
    case reaching: stateTimer = direction >= 0 ? 1 : 7; break;
    case hammering: case kicking: stateTimer = 14; break;
    case killed: stateTimer = level->graphicsTotalTicks(killedSlot); break;
    default: stateTimer = 7; break;
  }
}

void kavrel_Player::setState(jint newState, jint newDirection) {
  // This looks at the state being left, so it must come before the assignment below: leaving a
  // state from digging to doing puts the hand away if it is the selected tool.
  if (state >= digging && state <= doing && state != killed && info->tool() == I::hand) info->selectTool(I::noTool);
  state = newState;
  direction = newDirection;
  setStateTimer();
  setAnimation(state, direction);
}

// ---- entering and leaving the cave -----------------------------------------------------

void kavrel_Player::spawn(jint index) {
  cell = index;
  level->cells->data[index] = playerWord;
  level->playSound(S::background, -1);
  input &= ~0xFFE0;
  mouseTarget = 0;
  level->h()->tellHintsCell(0, false);
  setState(standing, 0);
}

void kavrel_Player::reset() {
  cell = -1;
  jint seconds = info->noTimeLimit || level->settings->levelTime < 0 ? -1 : level->settings->levelTime;
  info->levelReset(seconds, level->settings->levelDiamonds);
  milliseconds = 0;
  reversed = false;
  alive = true;
  input = 0;
  mouseTarget = mouseRepeat = hintPending = streak = streakTimeout = 0;
  lastHorizontal = true;
  // Set directly rather than through setState, so a reset draws no random numbers and starts no
  // animation; spawn does both later.
  state = standing;
  direction = 0;
  lastDeath = notDead;
}

void kavrel_Player::kill() {
  // The cause must be filled in before onKilled, which would otherwise record blownUp. A cause set
  // earlier is kept.
  if (lastDeath == notDead) lastDeath = crushed;
  level->h()->effect("player.kill"_j, cell, -1, true);
  onKilled();
  // Has to follow onKilled, which stops all sounds.
  level->playSound(S::playerKill);
  setState(killed, 0);
  alive = false;
  level->cells->data[cell] |= redrawBit;
}

void kavrel_Player::die() {
  level->h()->effect("player.kill"_j, cell, -1, false);
  jint word = level->cells->data[cell];
  // The move is cancelled while the word still says that one is under way; the next line empties
  // the cell.
  if (word & movingBit) level->cancelMove(cell, word);
  level->cells->data[cell] = C::empty | redrawBit;
  alive = false;
  // onKilled silences everything, so it comes before the two sounds. loseLife sets cell to -1, so
  // the cell has to be cleared by now.
  onKilled();
  loseLife();
  level->playSound(S::playerKill);
}

void kavrel_Player::onKilled() {
  if (lastDeath == notDead) lastDeath = blownUp;
  level->h()->stopAllSounds();
  if (demo != nullptr) demo->end();
  level->h()->closeHint();
  level->h()->lowTimeWarning(false);
  jint r = rnd->nextInt(100);
  // Draws 0 to 26 give 6, 27 to 52 give 12, 53 to 79 give 18 and the rest 19: dead, head, scratch2
  // and hat in kavrel_Rovan's numbering.
  level->h()->hostReact(r < 27 ? 6 : r < 53 ? 12 : r < 80 ? 18 : 19);
}

void kavrel_Player::loseLife() {
  info->set(I::score, info->levelStart());
  info->setEpisodeGems();
  cell = -1;
  info->add(I::lives, -1);
  level->restartCountdown = kavrel_Level::restartSteps;
  level->playSound(S::playerDie);
}

// ---- diamonds and the bonus ----------------------------------------------------------------

void kavrel_Player::collect(jint index, jboolean inPlace, jint word) {
  // With one diamond still needed this gives 0 and opens the exit; surplus ones give -1, -2 and so
  // on and don't open it again.
  jint needed = info->add(I::diamonds, -1);
  if (needed == 0) level->openExit();
  level->ambientAdd(kavrel_Level::ambientDiamonds, -1);
  level->h()->collectPulse();
  jint doubling = info->get(I::doublePoints);
  jint points;
  if (word & (1 << subKindShift)) {
    level->effectAt("get.diamond.super"_j, index);
    info->increment(I::superGems);
    jint r = rnd->nextInt(100);
    level->h()->hostReact(r <= 32 ? 7 : r < 66 ? 13 : 14);
    points = level->settings->diamondBonus << doubling;
    level->playSound(S::bdiamondGet);
  } else {
    level->effectAt("get.diamond"_j, index);
    // The diamond that brings the count to 0 still scores as a needed one; from the next on, the
    // bonus is paid.
    if (needed >= 0) {
      points = level->settings->diamondScore << doubling;
      // Diamonds taken in a streak step through eight consecutive sounds and then stay on the
      // last.
      level->playSound(S::diamondGet + (streak < 7 ? streak : 7));
      streak++;
      streakTimeout = inPlace ? 15 : 8;
    } else {
      points = level->settings->diamondBonus << doubling;
      level->playSound(S::bdiamondGet);
    }
  }
  info->add(I::score, points);
  level->h()->number(index, points);
}

jboolean kavrel_Player::bonusStep() {
  jint seconds = info->get(I::time);
  jint points;
  if (seconds > 0) {
    // Seconds above ten go by tens, then singly: 25 takes two steps of 10 and five of 1, and pays
    // the same total.
    jint taken = seconds > 10 ? 10 : 1;
    info->set(I::time, seconds - taken);
    points = taken * level->settings->timeBonus;
  } else {
    jint counter = info->get(I::bombs) > 0 ? I::bombs : info->get(I::hammers) > 0 ? I::hammers
                   : info->get(I::boots) > 0 ? I::boots : -1;
    if (counter < 0) {
      level->h()->stopSound(S::bonus);
      return false;
    }
    info->add(counter, -1);
    points = level->toolBonus();
  }
  info->add(I::score, points << info->get(I::doublePoints));
  level->playSound(S::bonus);
  return true;
}

// ---- the record -------------------------------------------------------------------------------

void kavrel_Player::save(java_io_DataOutputStream* out) {
  // load reads these fields in the same order and widths, so a change here needs its match there.
  out->writeInt(cell);
  out->writeInt(state);
  out->writeInt(direction);
  out->writeInt(stateTimer);
  out->writeInt(blinkTimer);
  out->writeInt(milliseconds);
  out->writeBoolean(alive);
  out->writeByte(hintPending);
  for (jint counter : {I::time, I::diamonds, I::bombs, I::hammers, I::boots, I::doublePoints}) out->writeInt(info->get(counter));
  out->writeInt(info->levelStart());
  if (cell > 0) {
    out->writeInt(animation);
    out->writeBoolean(animationMirrored);
    // Stored as steps elapsed, since stepCounter may differ on loading: 20 steps into an
    // animation, loaded at step 50, gives a start of 30.
    out->writeInt(stepCounter - animationStart);
  }
}

// A graphics slot outside the 64 is a damaged record, not an index to trust.
void kavrel_Player::load(java_io_DataInputStream* in) {
  cell = in->readInt();
  state = in->readInt();
  direction = in->readInt();
  stateTimer = in->readInt();
  blinkTimer = in->readInt();
  milliseconds = in->readInt();
  alive = in->readBoolean();
  hintPending = in->readByte();
  for (jint counter : {I::time, I::diamonds, I::bombs, I::hammers, I::boots}) info->set(counter, in->readInt());
  jint doubling = in->readInt();
  // Caps the shift applied to scores, so a record can't raise the factor above 32.
  info->set(I::doublePoints, doubling > 5 ? 5 : doubling);
  info->setLevelStart(in->readInt());
  if (cell > 0) {
    jint slot = in->readInt();
    if (slot < 0 || slot > 63) jThrow(jnew<java_io_IOException>("msm"_j));
    animation = slot;
    animationMirrored = in->readBoolean();
    animationStart = stepCounter - in->readInt();
    level->h()->playerAnimation(animation, animationMirrored, true);
    if (state != killed) level->playSound(S::background, -1);
  }
  // Assigned directly, so that the timers just read are kept and nothing is drawn from rnd, as
  // setState would do.
  if (state == waiting || state == standing) state = standing, direction = 0;
}
