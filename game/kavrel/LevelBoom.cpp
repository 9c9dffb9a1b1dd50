// Destroying cells, explosions and their smoke, detonation, and the amoeba:
// its growth under pressure, its limits and what it turns into.
#include "game/kavrel/CaveHooks.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/Rnd.h"

using C = kavrel_Cell;
using S = kavrel_CaveHooks;

namespace {
// One bit per element number. destroyCell shifts the mask right by the element, so a set bit makes
// it answer -1. Smoke is the one element in the mask that may still be restarted.
constexpr jint indestructible = 0x1E30474;
// The moving bit makes flagRedraw pick smoke up on each pass, so explode can leave redrawBit out.
constexpr jint boomWord = C::boom | C::movingBit;  // 0x37
constexpr jint becomesDiamond = C::diamond << 24;
constexpr jint maxPressure = 65536000;
constexpr jint boomStageMask = 0x1F0000;
// growthAlpha turns the timer into (1792 - 256 e) / 7: timers 10 to 7 draw nothing, 6 gives 36, 1
// gives 219 and 0 full strength.
constexpr jint amoebaFade = 10;
jint freeCountOf(jint word) { return (word >> 8) & 7; }
jint withFreeCount(jint word, jint n) { return (word & ~0x700) | n << 8; }
}  // namespace

// ---- destroying a cell ----------------------------------------------------------------

// The element destroyed, 0 for older smoke that the new explosion may
// restart, or -1 when the cell stays as it is.
jint kavrel_Level::destroyCell(jint index) { return destroyCell(index, false); }

// The centre of an explosion is destroyed also when it is a dynamite going
// off by detonation (elsewhere such dynamite is left to explode by itself).
jint kavrel_Level::destroyCell(jint index, jboolean centre) {
  jint* grid = cells->data;
  jint word = grid[index];
  if (elementOf(word) == C::link) {
    // A link stands for the mover its direction points to, so the mover is what gets destroyed. A
    // moving floor survives and only gives up what it carries.
    jint mover = index + directionOffset->data[directionOf(word)];
    jint moverElement = elementOf(grid[mover]);
    if (moverElement == C::pfloor || moverElement == C::cfloor) {
      jint carried = releaseFloor(mover);
      if (carried == C::diamond) ambientAdd(ambientDiamonds, -1);
      return carried;
    }
    // Only the local index moves to the mover; explode still writes its smoke into the link's
    // cell.
    index = mover;
    word = grid[index];
  }
  jint element = elementOf(word);
  if ((indestructible >> element) & 1) {
    // Smoke still at stage 0 is left alone, so overlapping explosions do not restart each other's
    // new cells.
    if (element != C::boom || (word & 0x1F0000) == 0) return -1;
    // Smoke that will turn into a diamond or set off a further explosion keeps its promise.
    jint becomes = (word >> 24) & 15;
    return becomes == C::diamond || becomes == C::dynamite || becomes == C::bomb ? -1 : 0;
  }
  if (element == C::dynamite && detonating && !mini && !centre) return -1;  // it goes off by itself in the scan
  if ((word & 0x3F) > movingBit) cancelMove(index, word);
  if (element == C::ground) exposeGround(cells, index);
  // A hint cave stops here, before the counters, host reactions, sounds and the player's life.
  if (mini) return element;
  shakeImpulse(index);
  switch (element) {
    case C::amoeba: removeAmoeba(index, word); break;
    case C::diamond: ambientAdd(ambientDiamonds, -1); break;
    case C::eenemy: case C::denemy:
      ambientAdd(element == C::eenemy ? ambientEenemies : ambientDenemies, -1);
      h()->hostReact(9);
      break;
    case C::player:
      // This comes before explode's own boom sound, which is played after all the cells are
      // destroyed and so is not cut off.
      h()->stopAllSounds();
      if (player != nullptr && player->cell >= 0) {
        player->alive = false;
        player->onKilled();
        player->loseLife();
      }
      break;
    default: break;
  }
  return element;
}

// ---- explosions -------------------------------------------------------------------------

// origin is the cell whose rule set it off: cells after it get the
// moved-this-scan bit, so the scan does not age their smoke this time.
void kavrel_Level::explode(jint index, jint origin) {
  jint* grid = cells->data;
  // The centre goes first because what stood there decides the whole ring: a denemy makes the
  // smoke turn into diamonds.
  jint centre = destroyCell(index, true);
  jboolean diamonds = centre == C::denemy;
  jint base = diamonds ? boomWord | becomesDiamond : boomWord;
  if (centre != -1) {
    grid[index] = base | (diamonds ? randomVariation(C::diamond) : 0) | (origin < index ? movedBit : 0);
    effectAt("boom.smoke"_j, index);
  }
  jint at = index;
  for (jint k = 0; k < 8; k++) {
    // Each step is relative to the cell before it, so it must be taken even when that cell is then
    // skipped.
    at += walk8->data[k];
    // Once set, the bit stays in base for the rest of the walk, so the walk has to reach the cells
    // after origin last.
    if (at > origin) base |= movedBit;
    jint destroyed = destroyCell(at);
    if (destroyed == -1) continue;
    // The mask drops becomesDiamond, so explosives beside a dying denemy are remembered in bits 24
    // to 27 and go off when their smoke ends, instead of becoming diamonds.
    jint word = destroyed == C::dynamite || destroyed == C::bomb ? (base & 0xB7) | destroyed << 24
                                                                 : base | (diamonds ? randomVariation(C::diamond) : 0);
    // Bits 21 to 23 hold the variant. It is drawn from cosmeticRnd, so the look of smoke does not
    // use up numbers of the rnd that steers the amoeba.
    if (boomVariants >= 2) word |= cosmeticRnd->nextInt(boomVariants) << 21;
    grid[at] = word;
    effectAt("boom.smoke"_j, at);
  }
  playSound(S::boom);
}

void kavrel_Level::tickBoom(jint index, jint word) {
  // The stage stays shifted by 16, the scale of boomFramesPerVariant. With 0x50000, stages 0 to 4
  // are shown and the step to 5 ends the smoke.
  jint stage = (word & boomStageMask) + 0x10000;
  if (stage < boomFramesPerVariant) {
    cells->data[index] = (word & ~boomStageMask) | stage | redrawBit;
    return;
  }
  jint becomes = (word >> 24) & 15;
  if (becomes == C::diamond) {
    // Bits 24 to 27 must go: in a diamond they are the sub-kind, which paintElement reads to
    // choose the super diamond.
    cells->data[index] = C::diamond | (word & 0xF0000000) | redrawBit;
    addDiamonds(1);
  } else if (becomes == C::dynamite || becomes == C::bomb) {
    // The cell is emptied first. Smoke that promises an explosion is refused by destroyCell, so
    // the centre would otherwise stay as it is.
    cells->data[index] = redrawBit;
    explode(index, index);
  } else {
    cells->data[index] = redrawBit;
  }
}

jboolean kavrel_Level::explodeIfAmoebaNext(jint index, jint origin) {
  if (mini || amoebaCount <= 0) return false;
  for (jint k = 0; k < 4; k++)
    if (elementOf(cells->data[index + directionOffset->data[k]]) == C::amoeba) {
      explode(index, origin);
      return true;
    }
  return false;
}

// ---- the amoeba ---------------------------------------------------------------------------

jint kavrel_Level::freeCountAt(jint index) {
  jint n = 0;
  for (jint k = 0; k < 4; k++)
    if (!blocksAmoeba(cells->data[index + directionOffset->data[k]])) n++;
  return n;
}

void kavrel_Level::initAmoeba() {
  amoebaPressure = amoebaTarget = amoebaScan = amoebaStartDirection = 0;
  amoebaCount = amoebaGrowable = 0;
  amoebaEnclosed = false;
  for (jint row = 1; row <= rowsOf(sizeWord); row++)
    for (jint column = 1; column <= columnsOf(sizeWord); column++) {
      jint index = cellIndex(row, column);
      if (elementOf(cells->data[index]) != C::amoeba) continue;
      jint free = freeCountAt(index);
      // The free count is kept in the cell's word. growAmoeba and removeAmoeba later adjust it
      // together with amoebaGrowable, the number of cells whose count is above 0.
      cells->data[index] = withFreeCount(cells->data[index], free);
      amoebaCount++;
      if (free > 0) amoebaGrowable++;
    }
  if (amoebaCount == 0) settings->amoebaKillsPlayer = settings->amoebaKillsEnemies = false;
  amoebaAmbientCount = 0;
  ambientSet(ambientAmoebas, amoebaCount);
}

void kavrel_Level::amoebaStep() {
  if (startState == 0) tickAmbient(ambientAmoebas);
  // tickAmoeba numbers the growable cells from 1 in each scan, so the counter has to restart here.
  amoebaScan = 0;
  if (amoebaCount == 0 || startState != 0 || freezeTimer > 0) return;
  // A negative amoebaMax means no limit. At the limit growth stops, even when the amoeba does not
  // turn into stone.
  if (settings->amoebaMax >= 0 && amoebaCount >= settings->amoebaMax) {
    if (settings->amoebaTurnsIntoStone) transformAmoeba(C::stone);
    return;
  }
  // Growth can start at 65536, where a draw below 256 must reach 128. At 131072 the draw is below
  // 512, so a longer wait makes growth likelier. The cap keeps the sum from running on.
  if (amoebaPressure < maxPressure) amoebaPressure += settings->amoebaSpeed;
  if (amoebaTarget != 0) {
    // The last scan found no amoeba that could grow.
    if (settings->amoebaTurnsIntoDiamond && amoebaEnclosed) return transformAmoeba(C::diamond);
    // A random target may have skipped earlier cells, so a full round follows before the amoeba
    // counts as enclosed. With 5 growable cells and target 4, cells 4 and 5 fail and leave 6; now
    // all five try from 1, and if they fail too, the next step makes diamonds.
    amoebaTarget = 1;
    amoebaEnclosed = true;
  } else if (amoebaGrowable > 0 && amoebaPressure >= 65536 && rnd->nextInt(amoebaPressure >> 8) >= 128) {
    amoebaTarget = rnd->nextInt(amoebaGrowable) + 1;
    amoebaStartDirection = rnd->nextInt(4);
    amoebaEnclosed = false;
  }
}

void kavrel_Level::tickAmoeba(jint index, jint word) {
  jint timer = (word >> 16) & 0xFF;
  // The fade runs on in enclosed cells and hint caves too, so it comes before the return below.
  if (timer != 0) cells->data[index] = word = (word & ~0xFF0000) | (timer - 1) << 16 | redrawBit;
  if (freeCountOf(word) == 0 || mini) return;
  // Success sets the target to 0, which the rising counter cannot meet again, so a scan grows one
  // cell at most.
  if (++amoebaScan == amoebaTarget) growAmoeba(index);
}

jboolean kavrel_Level::amoebaCanTake(jint from, jint target) {
  jint word = cells->data[target];
  switch (elementOf(word)) {
    case C::empty: return !((word & movingBit) && target < from);
    case C::ground: return true;
    case C::wall: case C::diamond: case C::pickup: return settings->amoebaClearsWalls;
    default: return false;
  }
}

void kavrel_Level::growAmoeba(jint from) {
  static java_lang_String* const newEffects[4] = {"amoeba.new.left"_j, "amoeba.new.right"_j, "amoeba.new.up"_j,
                                                   "amoeba.new.down"_j};
  jint* grid = cells->data;
  jint direction = -1, target = 0;
  for (jint i = 0; i < 4 && direction < 0; i++) {
    // The search wraps round: a start of 2 tries 2, 3, 0 and 1.
    jint d = (amoebaStartDirection + i) & 3;
    if (amoebaCanTake(from, from + directionOffset->data[d])) direction = d, target = from + directionOffset->data[d];
  }
  if (direction < 0) {
    amoebaTarget++;  // the next growable amoeba of this scan tries instead
    return;
  }
  jint taken = elementOf(grid[target]);
  if (taken == C::ground || taken == C::wall) {
    exposeGround(cells, target);
    effectAt("dig"_j, target);
  } else if (taken == C::diamond) {
    ambientAdd(ambientDiamonds, -1);
  }
  amoebaPressure = 0;
  amoebaTarget = 0;
  if (settings->amoebaKillsEnemies || settings->amoebaKillsPlayer)
    for (jint k = 0; k < 4; k++) {
      jint n = target + directionOffset->data[k], e = elementOf(grid[n]);
      jboolean enemy = e == C::eenemy || e == C::denemy;
      jboolean livingPlayer = e == C::player && player != nullptr && player->alive;
      if ((settings->amoebaKillsEnemies && enemy) || (settings->amoebaKillsPlayer && livingPlayer)) {
        // The explosion replaces the growth: no cell is added or counted, but the pressure is
        // already spent.
        explode(n, from);
        return;
      }
    }
  jint free = 0;
  for (jint k = 0; k < 4; k++) {
    jint n = target + directionOffset->data[k];
    jint w = grid[n];
    if (!blocksAmoeba(w)) free++;
    if (elementOf(w) != C::amoeba) continue;
    jint left = freeCountOf(w) - 1;
    if (left < 0) left = 0;
    // Only the step from 1 to 0 lowers the total; a neighbour already at 0 must not be subtracted
    // twice.
    if (left == 0 && freeCountOf(w) > 0) amoebaGrowable--;
    grid[n] = withFreeCount(w, left);
  }
  if (free > 0) amoebaGrowable++;
  effectAt(newEffects[direction], target);
  // After its parent in scan order the new cell is skipped once, like every
  // cell a rule writes ahead of the scan.
  grid[target] = C::amoeba | randomVariation(50) | free << 8 | amoebaFade << 16 | redrawBit |
                 (target > from ? movedBit : 0);
  amoebaCount++;
  playSound(S::amoeba);
  ambientAdd(ambientAmoebas, 1);
}

void kavrel_Level::removeAmoeba(jint index, jint word) {
  amoebaCount--;
  ambientAdd(ambientAmoebas, -1);
  // The count comes from the word the caller read before destroying the cell.
  if (freeCountOf(word) > 0) amoebaGrowable--;
  for (jint k = 0; k < 4; k++) {
    jint n = index + directionOffset->data[k];
    jint w = cells->data[n];
    if (elementOf(w) != C::amoeba) continue;
    // A neighbour that was shut in gets its first free side and becomes growable again.
    if (freeCountOf(w) == 0) amoebaGrowable++;
    cells->data[n] = withFreeCount(w, freeCountOf(w) + 1 > 4 ? 4 : freeCountOf(w) + 1);
  }
  // The numbering of growable cells has changed, so a pending target is dropped. This also calls
  // off a running check for enclosure.
  amoebaTarget = 0;
}

void kavrel_Level::transformAmoeba(jint element) {
  for (jint row = 1; row <= rowsOf(sizeWord); row++)
    for (jint column = 1; column <= columnsOf(sizeWord); column++) {
      jint index = cellIndex(row, column);
      if (elementOf(cells->data[index]) == C::amoeba)
        cells->data[index] = element | randomVariation(element) | redrawBit | movedBit;
    }
  // The count must be used before the next line clears it; once it is 0, amoebaStep returns early.
  if (element == C::diamond) addDiamonds(amoebaCount);
  amoebaCount = amoebaGrowable = amoebaTarget = 0;
  amoebaAmbientCount = 0;
  playSound(S::boom);
}
