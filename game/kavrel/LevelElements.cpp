// The rules of bombs, enemies, growing walls, the two floors, detonators and
// the hammer's broken stone.
#include "game/kavrel/CaveHooks.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/Rnd.h"

using C = kavrel_Cell;
using S = kavrel_CaveHooks;

namespace {
constexpr jint bit24 = 1 << 24, bit25 = 1 << 25, bit26 = 1 << 26;
// Directions pair up as 0/1 and 2/3, with 2 up and 3 down, so a step up leaves a link that points
// back down.
constexpr jint reversed[4] = {1, 0, 3, 2};
constexpr jint bombFuse = 74;
constexpr jint closerFade = 6;
// A link reserves a cell for an object whose word is in a neighbouring cell; its direction points
// to that cell.
constexpr jint linkTo(jint direction) { return direction << 8 | 0x39; }
jint timerOf(jint word) { return (word >> 16) & 0xFF; }
jint withTimer(jint word, jint timer) { return (word & ~0xFF0000) | (timer & 0xFF) << 16; }
// Neither this nor withDirection masks the new value: a phase above 7 or a direction above 15
// would spill into the neighbouring bits.
jint withPhase(jint word, jint phase) { return (word & ~0x7000) | phase << 12; }
jint withDirection(jint word, jint direction) { return (word & ~0xF00) | direction << 8; }
}  // namespace

// A variation of an element's table. The draw is cosmetic and comes from the
// generator of what only shows, so the cave does not depend on the graphics.
jint kavrel_Level::randomVariation(jint slot) {
  // The number is drawn before the null test, so a slot without a table uses one up too. A table
  // needs at least four entries.
  jint r = cosmeticRnd->next(4);
  jintArray* table = variations->data[slot];
  return table == nullptr ? 0 : table->data[r];
}

// ---- bombs ------------------------------------------------------------------------

// A lit bomb burns also while it is pushed or falls; bits 24-25 count a fall
// (three cells make it explode on landing) or a kick's wind-up.
void kavrel_Level::tickBomb(jint index, jint word) {
  jint timer = timerOf(word);
  // Zero means unlit. A timer of 1 rises to 74 in 73 ticks, and the next tick explodes the bomb
  // before it can move.
  if (timer != 0) {
    if (timer >= bombFuse) return explode(index, index);
    word = withTimer(word, timer + 1) | redrawBit;
    cells->data[index] = word;
  }
  if (word & movingBit) {
    jint kick = (word >> 24) & 7;
    // Bit 26 with a nonzero count is a kick still winding up: 7 drops to 6 and then 5 while the
    // bomb waits, and the third tick makes it 4 and starts the move.
    if (kick > 4) {
      jint windup = (kick & 3) - 1;
      word = (word & ~0x03000000) | windup << 24;
      cells->data[index] = word;
      if (windup != 0) return;
      kickEffect(index, word);
    }
    return advanceMove(index, word);
  }
  // A kicked bomb at rest first tries to slide on. If it can't, the kick bit and count are
  // cleared, so that they are not taken for fallen cells, and it may fall in this same tick.
  if (word & bit26) {
    if (slide(index, word)) return;
    word &= ~(bit26 | 0x03000000);
    cells->data[index] = word;
  }
  jint counter = (word >> 24) & 3;
  jint result = fall(index, word, counter == 3);
  // fall can change this cell, so it is read again: the count is stored only if a bomb is still
  // here, and into the fresh word, which keeps what fall wrote.
  jint now = cells->data[index];
  if (elementOf(now) != C::bomb) return;
  if (result == 1)
    counter = counter < 3 ? counter + 1 : 3;
  else if (result == 2)
    counter = 1;
  else if (result == -1 || result == -2)
    counter = 0;
  else
    return;
  cells->data[index] = (now & ~0x03000000) | counter << 24;
}

// ---- enemies ------------------------------------------------------------------------

// An eenemy keeps walls on its right (tries right, straight, left, back), a
// denemy on its left.
void kavrel_Level::moveEnemy(jint index, jint word) {
  // In mini mode neither the start state nor a freeze holds enemies back.
  if (!mini && (startState != 0 || freezeTimer > 0)) return;
  jint* grid = cells->data;
  if (phaseOf(word) == 7) {
    if (settings->amoebaKillsEnemies && explodeIfAmoebaNext(index, index)) return;
    // Clears direction, phase and bit 5, which the next step sets anew; the heading in bits 24-25
    // survives for choosing the next turn.
    word &= 0xFFFF00DF;
    grid[index] = word;
  }
  jint p = elementOf(word) == C::denemy ? 1 : 0;
  jint heading = (word >> 24) & 3;
  // XOR with 1 reverses a direction. For an eenemy each further try is the reverse of a right
  // turn, so right is followed by straight, left and back; p mirrors this for a denemy.
  jint c = turn->data[heading] ^ p;
  for (jint k = 0; k < 4; k++, c = turn->data[c] ^ (p ^ 1)) {
    jint target = index + directionOffset->data[c];
    jint t = grid[target];
    if ((t & elementMask) != C::empty) continue;
    // An empty cell can still carry movingBit, as breakStone leaves it; such a cell is refused if
    // it lies before the enemy in the grid.
    if ((t & movingBit) && target < index) continue;
    // The enemy waits out this tick instead of trying its remaining directions.
    if (c == 2 && fallingOnto(target)) return;
    word = (word & ~0x0300FF00) | c << 8 | c << 24 | 0x1020;
    if (c == 0) word &= ~mirrorBit;
    if (c == 1) word |= mirrorBit;
    grid[index] = word;
    grid[target] = linkTo(reversed[c]);
    return;
  }
}

// The cell above the target of an upward step holds an object that arrived
// falling, or is reserved by one falling into it.
jboolean kavrel_Level::fallingOnto(jint target) {
  jint aboveIndex = target - rowStride;
  jint above = cells->data[aboveIndex];
  auto isObject = [](jint e) { return e >= C::diamond && e <= C::pickup; };
  if (isObject(elementOf(above))) {
    // Phase 7 is the last of a move, and the listed directions are those counted as falling.
    jint d = directionOf(above);
    return phaseOf(above) == 7 && (d == 3 || d == 6 || d == 7 || d == 14 || d == 15);
  }
  if (elementOf(above) != C::link) return false;
  jint d = directionOf(above);
  if (!(d == 2 || d == 4 || d == 5 || d == 12 || d == 13)) return false;
  // The link only shows that something is coming from above; the cell it points to tells whether
  // that is an object or, say, an enemy.
  return isObject(elementOf(cells->data[aboveIndex + directionOffset->data[d]]));
}

// ---- growing walls --------------------------------------------------------------------

void kavrel_Level::tickCloser(jint index, jint word) {
  jint timer = timerOf(word);
  if (timer != 0) {
    word = withTimer(word, timer - 1) | redrawBit;
    cells->data[index] = word;
  }
  // An hcloser grows along its row and a vcloser along its column. Both sides are tried in one
  // tick, even while the wall is still fading in.
  jint step = elementOf(word) == C::hcloser ? 1 : rowStride;
  if ((cells->data[index - step] & 0x3F) == 0) growCloser(index, index - step, word);
  if ((cells->data[index + step] & elementMask) == 0) growCloser(index, index + step, word);
}

void kavrel_Level::growCloser(jint from, jint to, jint word) {
  jint element = elementOf(word);
  // The timer starts at 6 for tickCloser to count down. movedBit marks a wall placed further on in
  // the grid than its source.
  cells->data[to] = element | randomVariation(element) | closerFade << 16 | redrawBit | (to > from ? movedBit : 0);
  effectAt("ground.clear"_j, to);
  playSound(S::closer);
}

// ---- floors -----------------------------------------------------------------------------
//
// Floor word: bit 24 carrying, bit 25 the object is a diamond, bit 26 it is
// coming out, bits 8-10 its direction, 12-14 its phase, 16-23 the floor's
// animation tick, 28-31 the object's variation.

jint kavrel_Level::floorTicks(jint floor) {
  return (elementOf(floor) == C::pfloor ? pfloorFrames : cfloorFrames) >> 16;
}

void kavrel_Level::setFloorWord(jint floor, jint word) {
  jint ticks = floorTicks(word);
  jint tick = timerOf(word);
  // Folding the tick keeps the animation's picture but gives the floor a longer run: with 8 ticks,
  // 50 becomes 2, leaving 94 until tickFloor stops at 96.
  if (ticks > 0) tick %= ticks;
  cells->data[floor] = withTimer(word, tick) | redrawBit;
  playSound(S::xfloor, 96 - tick);
}

static jint carriedWord(jint object, jint floorWord) {
  // Keeps the floor's element and tick and the object's variation. Phase 7 is the start of the
  // countdown in carryThroughFloor, and bit 26 stays clear until that ends.
  return C::elementOf(floorWord) | (floorWord & 0xFF0000) | (C::elementOf(object) == C::diamond ? bit25 : 0) |
         (object & 0xF0000000) | bit24 | 7 << 12 | C::movingBit;
}

void kavrel_Level::sinkIntoFloor(jint index, jint word, jint floor) {
  playSound(elementOf(word) == C::diamond ? S::lightFall : S::heavyFall);
  // The object now lives only in the floor's word. Its old cell stays reserved by a link down, and
  // the floor's direction 2 lets carryThroughFloor find and free it.
  cells->data[index] = linkTo(3);
  setFloorWord(floor, carriedWord(word, cells->data[floor]) | 2 << 8);
}

void kavrel_Level::riseIntoFloor(jint index, jint word, jint floor) {
  playSound(S::lightFall);
  cells->data[index] = linkTo(2);
  setFloorWord(floor, carriedWord(word, cells->data[floor]) | 3 << 8);
}

void kavrel_Level::tickFloor(jint index, jint word) {
  if (word & movingBit) {
    jint tick = timerOf(word) + 1;
    if (tick >= 96) {
      jint ticks = floorTicks(word);
      tick = ticks > 0 ? tick % ticks : 0;
      word &= ~movingBit;
    }
    word = withTimer(word, tick) | redrawBit;
    cells->data[index] = word;
  }
  if (!(word & bit24)) return;
  if (word & bit26)
    comeOutOfFloor(index, word);
  else
    carryThroughFloor(index, word);
}

// The object passes into the floor; a cfloor turns it over at the bottom.
void kavrel_Level::carryThroughFloor(jint index, jint word) {
  jint phase = phaseOf(word);
  if (phase > 0) phase--;
  word = withPhase(word, phase);
  if (phase == 0) {
    jint from = index + (directionOf(word) == 2 ? -rowStride : rowStride);
    // The cell is freed only if it is still a link, so anything else that has taken it stays.
    if (elementOf(cells->data[from]) == C::link) cells->data[from] = movingBit;
    if (elementOf(word) == C::cfloor) {
      if (word & bit25)
        ambientAdd(ambientDiamonds, -1);
      else
        addDiamonds(1);
      // Flipped after the counting above, which needs the old kind, and before the draw below,
      // which needs the new one.
      word ^= bit25;
      word = (word & 0x0FFFFFFF) | randomVariation((word & bit25) ? C::diamond : C::stone);
    }
    // Direction 7 is no real heading here: being nonzero, it lets comeOutOfFloor play the stop
    // sound once if the way out is blocked.
    word = withDirection(word, 7) | bit26;
  }
  cells->data[index] = word | redrawBit;
}

void kavrel_Level::comeOutOfFloor(jint index, jint word) {
  jint* grid = cells->data;
  jint phase = phaseOf(word), direction = directionOf(word);
  jboolean diamond = (word & bit25) != 0;
  // Phases 1 to 6 pass inside the floor; then the object gets its own word in the linked cell at
  // phase 7, and the floor keeps only its animation.
  if (phase == 6) {
    jint out = index + directionOffset->data[direction];
    grid[out] = (diamond ? C::diamond : C::stone) | 7 << 12 | direction << 8 | (word & 0xF0000000) | redrawBit |
                (out > index ? movedBit : 0);
    grid[index] = elementOf(word) | (word & (0xFF0000 | movingBit)) | redrawBit;
    return;
  }
  if (phase != 0) {
    grid[index] = withPhase(word, phase + 1) | redrawBit;
    return;
  }
  // Phase 0 is an object waiting for a free exit, tried again each tick. Under reverse gravity a
  // diamond tries upward first, then down.
  if (diamond && settings->reverseGravity && (grid[index - rowStride] & 0x3F) == 0) {
    grid[index - rowStride] = linkTo(3);
    grid[index] = withPhase(withDirection(word, 2), 1) | redrawBit;
    playSound(S::lightFall);
  } else if ((grid[index + rowStride] & elementMask) == 0) {
    grid[index + rowStride] = linkTo(2);
    grid[index] = withPhase(withDirection(word, 3), 1) | redrawBit;
    playSound(diamond ? S::lightFall : S::heavyFall);
  } else if (direction != 0) {
    grid[index] = withDirection(word, 0);
    jint blocking = elementOf(grid[index + rowStride]);
    // The constant holds one bit per element: element 2 has its bit set and sounds hard, element 1
    // does not and sounds soft.
    playSound((((0x63B77C >> blocking) & 1) ? S::heavyStopHard : S::heavyStopSoft) + (diamond ? 2 : 0));
  }
}

// A diamond about to leave the floor (phase 6) is taken through the link.
jboolean kavrel_Level::takeFromFloor(jint link, jboolean apply) {
  jint floor = link + directionOffset->data[directionOf(cells->data[link])];
  jint word = cells->data[floor];
  jint e = elementOf(word);
  if ((e != C::pfloor && e != C::cfloor) || (word & (bit24 | bit25 | bit26)) != (bit24 | bit25 | bit26) ||
      phaseOf(word) != 6)
    return false;
  // Without apply this is only a query and changes nothing.
  if (!apply) return true;
  cells->data[link] = movingBit;
  cells->data[floor] = e | (word & (0xFF0000 | movingBit)) | redrawBit;
  return true;
}

// The carried object is taken out (an explosion destroys it); the floor stays.
jint kavrel_Level::releaseFloor(jint floor) {
  jint word = cells->data[floor];
  if (!(word & bit24)) return -1;
  // The object may be linked from either side, entering or leaving. Only a link that points at
  // this floor is freed, since a neighbour's may serve another move.
  for (jint side : {-rowStride, rowStride}) {
    jint at = floor + side, w = cells->data[at];
    if (elementOf(w) == C::link && at + directionOffset->data[directionOf(w)] == floor) cells->data[at] = movingBit;
  }
  cells->data[floor] = elementOf(word) | (word & (0xFF0000 | movingBit)) | redrawBit;
  return (word & bit25) ? C::diamond : C::stone;
}

// ---- detonators and broken stones --------------------------------------------------------

void kavrel_Level::triggerDetonator(jint index) {
  cells->data[index] = withTimer(cells->data[index], 1) | redrawBit;
  playSound(S::detonator);
}

void kavrel_Level::tickDetonator(jint index, jint word) {
  if ((word & 0xFF0000) == 0) return;
  // Both sides are compared unshifted, so detonatorFrames must hold its tick count in bits 16-23.
  // A timer of zero is an idle detonator.
  if ((word & 0xFF0000) < detonatorFrames) {
    cells->data[index] = withTimer(word, timerOf(word) + 1) | redrawBit;
    return;
  }
  detonating = true;
}

void kavrel_Level::breakStone(jint index) {
  cells->data[index] = movingBit;
  playSound(S::hammer);
  effectAt("ground.clear"_j, index);
  effectAt("stone.hammer"_j, index);
}
