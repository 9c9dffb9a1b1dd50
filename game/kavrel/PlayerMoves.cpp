// What the player does to the cell beside it: a move into it (digging,
// collecting, pushing, into the exit) or an action in place (dig, collect,
// push, kick, hammer, put a tool down, set off a detonator, turn a warp).
#include "game/kavrel/CaveHooks.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"

using C = kavrel_Cell;
using I = kavrel_PlayerInfo;
using S = kavrel_CaveHooks;

namespace {
constexpr jint reversedDirection[4] = {1, 0, 3, 2};
constexpr jint movingPlayer = 0x8001034;  // player, bit 27, moving, phase 1
// The lit bomb has 1 in bits 16-23. tryMove collects a bomb only when these bits are 0, so one put
// down can be pushed or kicked but not taken back.
constexpr jint litBomb = 0x1004C, hammerItem = 0x4D, bootItem = 0x4E;
// Indexed by the pickup's kind, in the order of the cases in takePickup.
constexpr jint pickupSounds[5] = {S::extralifeGet, S::extratimeGet, S::doubleptsGet, S::reversectlGet, S::freezeeGet};
}  // namespace

// Without apply the branches skip their own changes and the raw result comes back: a step into
// ground answers dug, into an empty cell did. Only an applied move is translated to the moving
// results 8 to 10, so callers must not compare the two directly.
jint kavrel_Player::tryMove(jint index, jint dir, jboolean inPlace, jint tool, jboolean apply) {
  jint* grid = level->cells->data;
  jint target = index + directionOffset->data[dir];
  jint word = grid[target];
  jint phase = phaseOf(word);
  // A cell in motion refuses a move into it; an action in place may still reach one in phase 1.
  if (phase != 0 && (!inPlace || phase != 1)) return nothing;
  jboolean handOrNone = tool == I::noTool || tool == I::hand;
  // Walking into an item takes it whatever tool is selected; in place it needs the hand or no
  // tool.
  jboolean takes = !inPlace || handOrNone;
  jint result = nothing;
  switch (elementOf(word)) {
    case C::empty:
      if (word & movingBit) return nothing;  // vacated during this step
      // For a move this only means that the way is free; it becomes moved further down.
      if (!inPlace) result = did;
      else if (!isReaching(dir)) result = putTool(target, tool, apply);
      break;
    case C::ground:
      if (!takes) break;
      result = dug;
      if (apply) {
        kavrel_Level::exposeGround(level->cells, target);
        level->playSound(S::playerDig);
        level->effectAt("dig"_j, target);
        if (level->settings->reverseGravity) level->effectAt("ground.clear"_j, target);
      }
      break;
    case C::exit:
      if (inPlace || level->exitState == 0) break;
      // Already moved, so the write of the link word below skips this cell and the exit stays in
      // the grid.
      result = moved;
      if (apply) {
        grid[target] |= movingBit;
        // No death is recorded. With alive false, tick stops the clock, the enemy check and giving
        // up while the player walks out.
        alive = false;
        level->h()->lowTimeWarning(false);
      }
      break;
    case C::diamond:
      if (!takes) break;
      result = collected;
      if (apply) collect(target, inPlace, word);
      break;
    case C::stone:
      // With no tool selected the hammer comes before the boot: a kick follows only when no
      // hammers are left.
      if (inPlace && (tool == I::hammerTool || tool == I::noTool) && !isReaching(dir) && phase == 0 &&
          info->get(I::hammers) > 0) {
        result = hammered;
        if (apply) {
          info->use(I::hammers);
          grid[target] = (word & ~0x03000000) | 3 << 24;
        }
        break;
      }
      result = pushOrKick(index, target, word, dir, inPlace, tool, apply);
      break;
    case C::dynamite: case C::bomb:
      // With the bomb or hammer selected, an action in place leaves explosives alone.
      if (inPlace && (tool == I::bombTool || tool == I::hammerTool)) break;
      if (elementOf(word) == C::bomb && ((word >> 16) & 0xFF) == 0) {
        if (!takes) break;
        result = collected;
        if (apply) takeTool(target, word);
        break;
      }
      result = pushOrKick(index, target, word, dir, inPlace, tool, apply);
      break;
    case C::hammer: case C::boot:
      if (!takes) break;
      result = collected;
      if (apply) takeTool(target, word);
      break;
    case C::pickup:
      if (!takes) break;
      result = collected;
      if (apply) takePickup(target, word);
      break;
    case C::detonator:
      // Works only from directly above, and only while bits 16-23 are still 0.
      if (!inPlace || !handOrNone || dir != 3 || ((word >> 16) & 0xFF) != 0) break;
      result = did;
      if (apply) level->triggerDetonator(target);
      break;
    case C::warp:
      if (!inPlace || !handOrNone || dir > 1) break;
      result = did;
      if (apply) {
        level->rotation = dir == 0 ? 16 : -16;
        level->h()->closeHint();
        level->playSound(S::warp);
      }
      break;
    case C::link:
      // The first call only asks whether there is something to take; the second, under apply,
      // takes it.
      if (!inPlace || !handOrNone || !level->takeFromFloor(target, false)) break;
      result = collected;
      if (apply) {
        level->takeFromFloor(target, true);
        // The cell holds a link, not a diamond, so a plain diamond word is passed instead of the
        // cell's own.
        collect(target, true, C::diamond);
      }
      break;
    default: break;
  }
  // Everything below writes to the grid, so a trial or a refused action must leave here.
  if (!apply || result == nothing) return result;
  if (!inPlace) {
    // The direction goes into bits 8 and up: to the right this gives 0x8001134.
    if (result != pushed) grid[index] = dir << 8 | movingPlayer;
    // A pushed object leaves its own link behind it (bit 15); the player's
    // target is that object's cell, which must keep the object.
    if (result < moved && result != pushed) grid[target] = reversedDirection[dir] << 8 | 0x39;
    result = result == dug ? movedDigging : result == pushed ? movedPushing : moved;
    // Digging and pushing have played their own sounds, so only a plain move gets a step sound;
    // left and right share one.
    if (result == moved) level->playSound(dir == 2 ? S::playerUp : dir == 3 ? S::playerDown : S::playerLeft);
  } else if (result == dug || result == collected) {
    // Read again, as collecting may have changed the cell. An object taken in mid-move also
    // occupies a second cell, so its move is cancelled before this one is overwritten.
    jint now = grid[target];
    if ((now & movingBit) && elementOf(now) != C::link && elementOf(now) != C::empty) level->cancelMove(target, now);
    grid[target] = movingBit;
  }
  level->h()->tellHintsCell(target, false);
  return result;
}

// With no tool, the first of bomb, hammer and boot that there is.
jint kavrel_Player::putTool(jint target, jint tool, jboolean apply) {
  jint counter, item, sound;
  if ((tool == I::bombTool || tool == I::noTool) && info->get(I::bombs) > 0)
    counter = I::bombs, item = litBomb, sound = S::bombDrop;
  else if ((tool == I::hammerTool || tool == I::noTool) && info->get(I::hammers) > 0)
    counter = I::hammers, item = hammerItem, sound = S::itemPut;
  else if ((tool == I::bootTool || tool == I::noTool) && info->get(I::boots) > 0)
    counter = I::boots, item = bootItem, sound = S::itemPut;
  else
    return nothing;
  if (!apply) return did;
  // Using up the last one also deselects the tool; the choice above is already made, so the item
  // is still put down.
  info->use(counter);
  level->cells->data[target] = item;
  level->playSound(sound);
  level->effectAt("item.get"_j, target);
  level->landingEffects(target, item, elementOf(level->cells->data[target + kavrel_Level::rowStride]), false);
  return did;
}

// Sideways only, at rest, and when the object can go: in place with the boot
// (or no tool) a kick, else a push.
jint kavrel_Player::pushOrKick(jint index, jint target, jint word, jint dir, jboolean inPlace, jint tool,
                               jboolean apply) {
  // While the player is already reaching this way nothing happens, so a held key does not run on
  // into a push or kick.
  if (isReaching(dir) || phaseOf(word) != 0 || dir > 1) return nothing;
  // A trial run first, so that a blocked object costs no boot.
  if (!level->tryPush(index, dir, word, inPlace, false)) return nothing;
  // The hand always pushes, even with boots in stock.
  jboolean kick = inPlace && (tool == I::bootTool || tool == I::noTool) && info->get(I::boots) > 0;
  if (!apply) return kick ? kicked : pushed;
  level->tryPush(index, dir, word, inPlace, true);
  if (kick) {
    info->use(I::boots);
    // Wind-up and sliding in bits 24-26, whatever they held (a bomb's fall
    // counter), so nothing carries into bit 27; phase back to 0.
    jint w = level->cells->data[target];
    level->cells->data[target] = (w & ~0x07007000) | 0x07000000;
    return kicked;
  }
  level->pushEffect(target, word, dir);
  level->playSound(S::playerPush);
  return pushed;
}

void kavrel_Player::takeTool(jint target, jint word) {
  jint element = elementOf(word);
  // At the maximum of 9 the count stays the same, but tryMove still removes the item from the
  // cave.
  info->increment(element == C::bomb ? I::bombs : element == C::hammer ? I::hammers : I::boots);
  level->playSound(S::itemGet);
  level->effectAt("item.get"_j, target);
  level->landingEffects(target, word, elementOf(level->cells->data[target + kavrel_Level::rowStride]), false);
}

void kavrel_Player::takePickup(jint target, jint word) {
  static java_lang_String* const effects[5] = {"get.extralife"_j, "get.extratime"_j, "get.doublepts"_j,
                                                "get.reversectl"_j, "get.freeze"_j};
  // Kinds above 4 return without sound or effect, though tryMove still counts them as collected
  // and clears the cell.
  jint kind = (word >> subKindShift) & 15;
  switch (kind) {
    case 0: info->increment(I::lives); break;
    case 1:
      // Without a time limit the pickup gives no time but still plays its sound and effects.
      if (!info->noTimeLimit) {
        info->add(I::time, level->settings->extraTime);
        level->h()->lowTimeWarning(false);
      }
      break;
    case 2:
      info->increment(I::doublePoints);
      level->emitOnAll("diamond.dblpts"_j, 31, C::diamond);
      level->playSound(S::diamond);
      break;
    // A second one restores the controls. tick flips the direction of keys and demos with this;
    // the mouse is not affected.
    case 3: reversed = !reversed; break;
    case 4: level->freeze(); break;
    default: return;
  }
  level->playSound(pickupSounds[kind]);
  level->effectAt("ground.clear"_j, target);
  level->effectAt(effects[kind], target);
  level->effectAt("get.bonus"_j, target);
}
