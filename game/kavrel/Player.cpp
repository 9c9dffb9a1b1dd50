// The player's step: its own move, the clock, enemies beside it, the state
// timer, then the input (keys, a mouse target or a demo's letters) turned
// into a move or an action in place, and the state that follows.
#include "game/kavrel/Player.h"

#include "game/kavrel/CaveHooks.h"
#include "game/kavrel/DemoInput.h"
#include "game/kavrel/Game.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"

using C = kavrel_Cell;
using I = kavrel_PlayerInfo;
using S = kavrel_CaveHooks;

J_DEFINE_CLASS(kavrel_Player, kavrel_GameComponent, nullptr)

namespace {
constexpr jint reversedDirection[4] = {1, 0, 3, 2};
jboolean isEnemy(jint element) { return element == C::eenemy || element == C::denemy; }
// The single direction of the input bits 0-3, or -1.
jint directionOfInput(jint bits) {
  switch (bits & 15) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return -1;
  }
}
}  // namespace

kavrel_Player::kavrel_Player(kavrel_Level* level, kavrel_PlayerInfo* info)
    : stateTimer(0), blinkTimer(0), milliseconds(0), reversed(false), level(level), info(info), cell(-1),
      state(0), direction(0), idleTicks(defaultIdleTicks), alive(true), hintPending(0), mouseTool(0),
      mouseTarget(0), mouseRepeat(0), lastHorizontal(true), streak(0), streakTimeout(0), input(0),
      demo(nullptr), animation(33), animationMirrored(false), animationStart(0), stepCounter(0), lastDeath(0) {}

jboolean kavrel_Player::hasTimeLimit() {
  // A level time of 0, like a negative one, is a level without a clock.
  return !info->noTimeLimit && level->settings->levelTime > 0;
}

void kavrel_Player::tick() {
  stepCounter++;
  if (streakTimeout > 0 && --streakTimeout == 0) streak = 0;
  if (!advanceOwnMove()) return;
  if (alive && (countTime() || enemyNextExplodes())) return;
  jint newState = state, newDirection = direction;
  if (!runState(newState, newDirection)) return;
  if (hintWait(newState, newDirection)) {
    enterState(newState, newDirection, state);
    return;
  }
  jint bits = takeInput();
  if ((bits & inputGiveUp) && alive) {
    lastDeath = gaveUp;
    die();
    return;
  }
  jint tool = info->tool();
  jint dir = directionOfInput(bits);
  jboolean inPlace = (bits & inputAct) != 0;
  if (dir < 0 && mouseTarget > 0) {
    if (!steerByMouse(newState, newDirection)) return;
  } else if (dir >= 0) {
    if (reversed) dir ^= 1;
    jint result = tryMove(cell, dir, inPlace, tool, true);
    if (!afterAction(result, inPlace, dir, tool, newState, newDirection)) return;
  }
  enterState(newState, newDirection, state);
}

// False when the move took the player out of the cave (into the exit).
jboolean kavrel_Player::advanceOwnMove() {
  jint word = level->cells->data[cell];
  if (!(word & movingBit) || state == killed) return true;
  jint old = cell;
  level->advanceMove(cell, word);
  if (cell < 0) return false;
  if (cell != old) level->h()->tellHintsCell(cell, true);
  return true;
}

// The level clock; true when time ran out.
jboolean kavrel_Player::countTime() {
  if (!hasTimeLimit()) return false;
  milliseconds += 40;
  if (milliseconds >= 1000) {
    milliseconds -= 1000;
    if (info->add(I::time, -1) < 1) {
      lastDeath = timeRanOut;
      die();
      return true;
    }
  }
  jint seconds = info->get(I::time);
  if (seconds <= 10) {
    level->playSound(S::countdown, seconds <= 2 ? 12 : 25);
    level->h()->lowTimeWarning(true);
  }
  return false;
}

// An enemy beside the player blows up where it is, and the player with it.
jboolean kavrel_Player::enemyNextExplodes() {
  for (jint k = 0; k < 4; k++) {
    jint n = cell + directionOffset->data[k];
    if (isEnemy(elementOf(level->cells->data[n]))) {
      lastDeath = killedByEnemy;
      level->explode(n, 4096);
      return true;
    }
  }
  return false;
}

// The state timer. False when the step ends here (an animation runs, or the
// player vanished); otherwise newState is what follows without input.
jboolean kavrel_Player::runState(jint& newState, jint& newDirection) {
  if (--stateTimer >= 1) {
    if (state > 0) return false;
    if (state == standing && --blinkTimer <= 0) {
      blinkTimer = 200 - rnd->nextInt(150);
      if (!level->graphicsLoops(animation)) setAnimation(state, direction);
    }
    return true;
  }
  switch (state) {
    case killed: vanish(); return false;
    case moving: case movingDigging: case movingPushing:
      if (alive && level->settings->amoebaKillsPlayer && level->explodeIfAmoebaNext(cell, cell)) {
        lastDeath = killedByAmoeba;
        return false;
      }
      level->cells->data[cell] = (level->cells->data[cell] & jint(0xFFFF00DF)) | redrawBit;
      newState = standing;
      break;
    case standing: newState = waiting; break;
    case blocked: newState = stopped; break;
    case stopped: case mouseStopped: newState = mouseRepeat ? mouseStopped : standing; break;
    default: newState = standing; break;
  }
  newDirection = newState == standing ? 0 : direction;
  return true;
}

void kavrel_Player::vanish() {
  jint word = level->cells->data[cell];
  if (word & movingBit) level->cancelMove(cell, word);
  level->cells->data[cell] = C::empty | redrawBit;
  loseLife();
}

// A hint being shown holds the player waiting for a while.
jboolean kavrel_Player::hintWait(jint& newState, jint& newDirection) {
  if (hintPending > 0) {
    jint pause = level->h()->showRequestedHint(hintPending == 2);
    if (pause < 0) return false;  // the camera still moves: asked again next step
    hintPending = -pause;
  }
  if (hintPending >= 0) return false;
  hintPending++;
  input &= ~0x0F0F;
  mouseTarget = 0;
  newState = waiting;
  newDirection = direction;
  return true;
}

jint kavrel_Player::takeInput() {
  // A demo the game shell plays: its recorded words, one each time the
  // player takes input, as with a demo of its own.
  if (demo == nullptr && kavrelGame != nullptr && kavrelGame->demoInput != nullptr) {
    jint word = kavrelGame->nextDemoInput();
    while (word >= 256) {
      info->selectTool(word & 255);
      word = kavrelGame->nextDemoInput();
    }
    return word;
  }
  if (demo != nullptr) {
    if (demo->ended()) return 0;
    jint word = demo->next();
    while (word >= 256) {
      info->selectTool(word & 255);
      word = demo->next();
    }
    return word;
  }
  inputsRead++;
  jint bits = (input & 0xFF) | ((input >> 8) & 0xFF);
  input &= jint(0xFFFF001F);
  return bits;
}

// What a result makes of the state; false when the step ends (an enemy
// ahead went off).
jboolean kavrel_Player::afterAction(jint result, jboolean inPlace, jint dir, jint tool, jint& newState,
                                    jint& newDirection) {
  jint target = cell + directionOffset->data[dir];
  if (result == 0) {
    jint e = elementOf(level->cells->data[target]);
    jboolean solid = e == C::cwall || e == C::exit || e == C::hcloser || e == C::vcloser || e == C::pfloor ||
                     e == C::cfloor || e == C::detonator || e == C::warp;
    jboolean sideways = dir < 2 || (dir == 3 && level->settings->reverseGravity);
    if (inPlace && (tool == I::noTool || tool == I::hand) && !solid && sideways) {
      newState = reaching;
      newDirection = dir;
    } else if (state != reaching) {
      newState = stopped;
      newDirection = dir;
    }
    return true;
  }
  newState = result;
  newDirection = dir;
  if (result >= moved && alive && enemyAheadExplodes(dir)) return false;
  if (inPlace && result != reaching) {
    input &= ~0x0F0F;
    mouseTarget = 0;
    mouseRepeat = 0;
    if (tool >= I::bombTool) info->selectTool(I::noTool);
  }
  if (result >= moved) level->h()->effect(dir < 2 ? "move.left"_j : "move.up"_j, cell, -1, true);
  return true;
}

// An enemy coming the other way diagonally ahead meets the player.
jboolean kavrel_Player::enemyAheadExplodes(jint dir) {
  jint ahead = cell + directionOffset->data[dir];
  jint side = dir < 2 ? kavrel_Level::rowStride : 1;
  for (jint n : {ahead - side, ahead + side}) {
    jint w = level->cells->data[n];
    if (isEnemy(elementOf(w)) && (w & movingBit) && directionOf(w) == reversedDirection[dir]) {
      lastDeath = killedByEnemy;
      level->explode(n, 4096);
      return true;
    }
  }
  return false;
}

// The mouse target: along the column, or the row, towards the cell clicked;
// with a tool, the action happens once the target is beside the player.
jboolean kavrel_Player::steerByMouse(jint& newState, jint& newDirection) {
  jint tool = mouseTool;
  if ((mouseTarget & 0xFFFF) == 0xFFFF) {
    mouseTarget = 0;
    newState = stopped;
    return true;
  }
  jint column = mouseTarget & 63, row = (mouseTarget >> 6) & 1023;
  jint target = kavrel_Level::cellIndex(row, column);
  jint myRow = cell / kavrel_Level::rowStride, myColumn = cell % kavrel_Level::rowStride;
  jboolean givenDirection = (mouseTarget & (1 << 20)) != 0;
  jint given = (mouseTarget >> 16) & 15;
  jint dir;
  if (column == myColumn)
    dir = row == myRow ? -1 : row < myRow ? 2 : 3;
  else if (!lastHorizontal && row != myRow)
    dir = row < myRow ? 2 : 3;
  else
    dir = column < myColumn ? 0 : 1;
  jboolean beside = false;
  for (jint k = 0; k < 4; k++)
    if (cell + directionOffset->data[k] == target) beside = true;
  jboolean reached = (target == cell && (tool == I::noTool || givenDirection)) || (tool != I::noTool && beside);
  if (reached) {
    if (tool == I::noTool) {
      mouseTarget = 0;
      return true;
    }
    jint actDirection = givenDirection ? given : dir;
    if (actDirection < 0 || actDirection > 3) {
      mouseTarget = 0;
      return true;
    }
    jint result = tryMove(cell, actDirection, true, tool, true);
    if (!(mouseRepeat && tool == I::hand && (result == 0 || result == 3))) mouseTarget = 0;
    return afterAction(result, true, actDirection, tool, newState, newDirection);
  }
  if (dir < 0) {
    mouseTarget = 0;
    return true;
  }
  jint result = tryMove(cell, dir, false, tool, true);
  if (result == 0 && row != myRow && dir < 2) {
    dir = row < myRow ? 2 : 3;
    result = tryMove(cell, dir, false, tool, true);
  }
  if (result != 0) {
    lastHorizontal = dir < 2;
    return afterAction(result, false, dir, tool, newState, newDirection);
  }
  if (tool != I::noTool) {
    mouseTarget = 0;
    newState = state == mouseStopped ? standing : stopped;
  } else if (state >= waiting) {
    newState = blocked;
  } else if (stateTimer < 1 && state == blocked) {
    newState = stopped;
  } else if (stateTimer < 1 && state == stopped) {
    newState = mouseStopped;
  }
  newDirection = dir;
  return true;
}

// The new state: a standing state keeps running, a repeated collect or move
// in the same direction only renews its timer.
void kavrel_Player::enterState(jint newState, jint newDirection, jint oldState) {
  if (newState == oldState) {
    if (newState <= 0) return;
    if ((newState == reaching || newState >= moving) && newDirection == direction) {
      setStateTimer();
      return;
    }
  }
  if (oldState == waiting) level->h()->stopSound(S::player);
  setState(newState, newDirection);
  if (cell >= 0) level->cells->data[cell] |= redrawBit;
  if (newState == waiting) level->playSound(S::player, -1);
  if (newState == stopped) mouseTarget = 0;
}
