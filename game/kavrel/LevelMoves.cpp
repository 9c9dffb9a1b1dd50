// Moves between cells, and the rules of objects that fall, roll, rise,
// slide and are pushed.
//
// A mover stays in its source cell for the whole move (bit 5, direction,
// phase 1-6); the target is reserved by a link pointing back at it, and a
// roll reserves the side cell it sweeps over with a second link. Phase 7 in
// a resting word means "arrived during the last scan": the next rule sees
// from where the object came (landed) and clears it.
#include "game/kavrel/CaveHooks.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/Player.h"

using C = kavrel_Cell;
using S = kavrel_CaveHooks;

namespace {
// Pairs 0 with 1, 2 with 3, 4 with 7, 5 with 6, 12 with 15 and 13 with 14; entries 8 to 11 map to
// themselves. A link stores the direction from the reserved cell back to its mover, so a link laid
// ahead of a mover takes the reversed direction.
constexpr jint reversed[16] = {1, 0, 3, 2, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12};
// Bit n of either mask answers for element number n through isIn, so renumbering the elements
// means rebuilding both. Falling objects do not consult roundedMask: the surfaces they roll off
// are the case labels in fallOnto.
constexpr jint roundedMask = 0xC0FB88;
constexpr jint hardMask = 0x63B77C;
constexpr jint bit26 = 1 << 26;
constexpr jint restMask = jint(0xFFFF00DF);  // direction, phase, bit 5 and bit 15 cleared
// The low part 0x39 includes bit 5, so a reserved cell fails the "& 0x3F" test for a free cell.
// linkTo(2), for example, is 0x239: the mover lies one row up.
constexpr jint linkTo(jint direction) { return direction << 8 | 0x39; }
// The low two bits mean the same in 4-7 and 12-15: directions 6 and 14 both give dx -1 and dy 1.
jint dxOf(jint direction) { return (direction & 3) == 0 || (direction & 3) == 2 ? -1 : 1; }  // diagonals only
jint dyOf(jint direction) { return (direction & 3) < 2 ? -1 : 1; }                             // diagonals only
jboolean isIn(jint mask, jint element) { return (mask >> element) & 1; }
jboolean isDownward(jint direction) { return direction == 3 || direction == 6 || direction == 7 || direction == 14 || direction == 15; }
}  // namespace

// The result is added to the first of a run of three sounds, such as S::heavyFall + 1 for
// dynamite, so each run must stay consecutive and in this order.
jint kavrel_Level::weightOf(jint element) {
  switch (element) {
    case C::stone: case C::sstone: case C::bomb: return 0;
    case C::dynamite: case C::hammer: case C::boot: return 1;
    default: return 2;
  }
}

// ---- moves -------------------------------------------------------------------------

// The side cell of a roll: swept first (flat arc: beside the source; steep
// arc: above or below it), and the corner the sprite overlaps.
static jint sideCellOf(jint index, jint direction) {
  // Direction 6 from a cell has its side cell at index - 1 and its corner at index + rowStride;
  // direction 14 swaps the two.
  return direction >= 12 ? index + kavrel_Level::rowStride * dyOf(direction) : index + dxOf(direction);
}
static jint cornerCellOf(jint index, jint direction) {
  return direction >= 12 ? index + dxOf(direction) : index + kavrel_Level::rowStride * dyOf(direction);
}

// Takes one step of a move already marked in the word. Phases 1 to 5 just count up in the source
// cell; the step taken at phase 6 transfers the object, which therefore reaches the target with
// phase 7 and its direction intact, as fall and rise need to recognise a landing.
void kavrel_Level::advanceMove(jint index, jint word) {
  jint* grid = cells->data;
  jint phase = phaseOf(word), direction = directionOf(word);
  jint next = word + 0x1000;
  if (phase < 6) {
    grid[index] = next;
    if (direction >= 4) grid[cornerCellOf(index, direction)] |= redrawBit;
    return;
  }
  jint target = index + directionOffset->data[direction];
  // An object pushed by a moving pusher leaves a link pointing back at that pusher, which is about
  // to enter this cell. Otherwise the cell keeps movingBit alone: empty under elementMask, yet not
  // free under 0x3F.
  grid[index] = (word & leavesLinkBit) ? linkTo(reversed[direction]) : movingBit;
  if (target > index) next |= movedBit;
  if (elementOf(word) == C::player) {
    // The player's word is not written over the exit, so both branches return before the target is
    // stored.
    if (elementOf(grid[target]) == C::exit) {
      if (mini)
        grid[index] = movingBit;
      else
        enterExit(target);
      return;
    }
    // The recorded player cell follows only while the target still holds a link, so it is updated
    // before the link is overwritten below.
    if (elementOf(grid[target]) == C::link && !mini && player != nullptr) player->cell = target;
  }
  grid[target] = (next & ~(movingBit | leavesLinkBit)) | redrawBit;
  if (direction >= 4) {
    // The second reservation of a diagonal move has to be released here, or the side cell would
    // keep a link to a mover that has gone.
    grid[sideCellOf(index, direction)] = movingBit;
    grid[cornerCellOf(index, direction)] |= redrawBit;
  }
}

// Undoes the reservations of an unfinished move and leaves the source cell vacated; the moving
// object itself is not stored anywhere, so a caller that still needs it must hold its word.
void kavrel_Level::cancelMove(jint index, jint word) {
  jint* grid = cells->data;
  jint direction = directionOf(word);
  grid[index] = (word & leavesLinkBit) ? linkTo(reversed[direction]) : movingBit;
  jint target = index + directionOffset->data[direction];
  // A direction with a zero offset has no target, and continuing would alter the source cell just
  // written.
  if (target == index) return;
  // A target without a link can be the object this mover was pushing. That object stays, but must
  // no longer leave a link to a pusher that has stopped.
  if (elementOf(grid[target]) == C::link)
    grid[target] = movingBit;
  else
    grid[target] &= ~leavesLinkBit;
  if (direction >= 4) {
    grid[sideCellOf(index, direction)] = movingBit;
    grid[cornerCellOf(index, direction)] |= redrawBit;
  }
}

// ---- falling ------------------------------------------------------------------------

// Results: 1 a fall started, 2 a roll started, 3 an explosion, 4 sank into
// a floor, 0 nothing, -1 came to rest, -2 came to rest after landing.
jint kavrel_Level::fall(jint index, jint word, jboolean fragile) {
  jint direction = directionOf(word);
  // Phase 7 alone is not a landing: an object that arrived sideways carries it too, and neither
  // crushes nor sets off what lies below.
  jboolean landed = phaseOf(word) == 7 && isDownward(direction);
  jint below = cells->data[index + rowStride];
  // elementMask ignores bit 5, so a cell just vacated counts as empty and an object can follow
  // another down without a gap.
  if ((below & elementMask) == C::empty) return startFall(index, word);
  return fallOnto(index, word, fragile, landed);
}

jint kavrel_Level::startFall(jint index, jint word) {
  // 0x1320 is phase 1, direction 3 and bit 5. The cleared byte drops an earlier phase 7, so a long
  // fall restarts here cell by cell without coming to rest.
  cells->data[index] = (word & 0xFFFF00FF) | 0x1320;
  cells->data[index + rowStride] = linkTo(2);
  jint element = elementOf(word);
  playSound(S::heavyFall + weightOf(element));
  if (!mini) h()->effect(element == C::diamond ? "diamond.falling"_j : "item.falling"_j, index, -1, true);
  return 1;
}

jint kavrel_Level::fallOnto(jint index, jint word, jboolean fragile, jboolean landed) {
  jint belowIndex = index + rowStride;
  jint below = cells->data[belowIndex];
  jint surface = elementOf(below);
  jint element = elementOf(word);
  jboolean silent = false;
  switch (surface) {
    case C::bomb: case C::pickup:
      if (landed) {
        explode(belowIndex, index);
        return 3;
      }
      // Without a landing these two are ordinary surfaces to roll off.
      [[fallthrough]];
    case C::wall: case C::amoeba: case C::diamond: case C::stone: case C::dynamite: case C::hammer:
    case C::boot: case C::warp: case C::boom:
      // A fragile object skips the roll so that a landing reaches comeToRest, which explodes it.
      if (element != C::sstone && !fragile) {
        jint rolled = roll(index, word, landed, surface);
        if (rolled != 0) return rolled;
      }
      break;
    case C::pfloor: case C::cfloor:
      // A diamond sinks only with the lowest sub-kind bit clear, a stone regardless; bit 24 of the
      // floor refuses both.
      if (((element == C::diamond && !(word & (1 << subKindShift))) || element == C::stone) && !(below & (1 << 24))) {
        sinkIntoFloor(index, word, belowIndex);
        return 4;
      }
      break;
    case C::eenemy: case C::denemy:
      if (landed) {
        explode(belowIndex, index);
        return 3;
      }
      break;
    case C::player:
      if (landed && !fragile && player != nullptr && player->alive && !mini) {
        jint d = directionOf(below);
        // A player already moving left or right at phase 2 or later escapes; at phase 1 the hit
        // still kills.
        jboolean steppingAside = (below & movingBit) && d < 2 && phaseOf(below) >= 2;
        if (!steppingAside) {
          player->kill();
          silent = true;
        }
      }
      break;
    case C::detonator:
      // A resting object must not set the detonator off again on later scans. Any arrival counts
      // here, including one from the side, since landed is not asked.
      if (phaseOf(word) == 0) return 0;
      if (((below >> 16) & 0xFF) == 0) triggerDetonator(belowIndex);
      break;
    case C::link:
      // Only an object that landed hits the mover under a link: one lying
      // still over a cell being dug into from below stays where it is.
      if (landed) {
        jint moverIndex = belowIndex + directionOffset->data[directionOf(below)];
        jint mover = elementOf(cells->data[moverIndex]);
        if (mover == C::bomb || mover == C::pickup || mover == C::eenemy || mover == C::denemy) {
          explode(belowIndex, index);
          return 3;
        }
        if (mover == C::player && !fragile && player != nullptr && player->alive && !mini) {
          player->kill();
          silent = true;
        }
      }
      break;
    default: break;
  }
  return comeToRest(index, word, fragile, landed, silent);
}

jint kavrel_Level::comeToRest(jint index, jint word, jboolean fragile, jboolean landed, jboolean silent) {
  // Phase 0 means the object was already resting, so nothing is rewritten and the landing effects
  // play once per arrival.
  if (phaseOf(word) == 0) return 0;
  word &= restMask;
  cells->data[index] = word;
  if (!landed) return -1;
  if (fragile) {
    explode(index, index);
    return 3;
  }
  // The surface is read from the grid again because the steps before this may have changed it.
  landingEffects(index, word, elementOf(cells->data[index + rowStride]), !silent);
  return -2;
}

// Off a rounded surface: left when the left cell is free (not vacated) and
// the one below it empty, else right.
jint kavrel_Level::roll(jint index, jint word, jboolean landed, jint surface) {
  jint* grid = cells->data;
  jint element = elementOf(word);
  jint side;
  // The left cell must be clear of bit 5 as well, while the right-hand test below also accepts a
  // vacated cell. Both sides need the cell beside and the one diagonally below.
  if ((grid[index - 1] & 0x3F) == 0 && (grid[index + rowStride - 1] & elementMask) == 0) {
    side = -1;
    // The variation is the top four bits and wraps modulo 16: rolling left turns 15 into 0,
    // rolling right turns 0 into 15. frameOfCell adds it to the current frame, so the stone
    // appears to turn.
    if (element == C::stone) word = (word & 0x0FFFFFFF) | (((word >> variationShift) + 1) & 15) << variationShift;
    word = (word & 0xFFFF00FF) | 0x1620;
    // Both links point back at the source: 1 is right from the side cell, 5 is up-right from the
    // target. advanceMove and cancelMove rely on this pair to release the roll.
    grid[index - 1] = linkTo(1);
    grid[index + rowStride - 1] = linkTo(5);
  } else if ((grid[index + 1] & elementMask) == 0 && (grid[index + rowStride + 1] & elementMask) == 0) {
    side = 1;
    if (element == C::stone) word = (word & 0x0FFFFFFF) | (((word >> variationShift) - 1) & 15) << variationShift;
    word = (word & 0xFFFF00FF) | 0x1720;
    grid[index + 1] = linkTo(0);
    grid[index + rowStride + 1] = linkTo(4);
  } else {
    return 0;
  }
  grid[index] = word;
  grid[index + rowStride] |= redrawBit;
  // The stop sound is suppressed because the roll sound follows at once.
  if (landed) landingEffects(index, word, surface, false);
  jint weight = weightOf(element);
  playSound((isIn(hardMask, surface) ? S::heavyRollHard : S::heavyRollSoft) + weight);
  if (!mini) h()->effect(side < 0 ? "item.roll.left"_j : "item.roll.right"_j, index, -1, true);
  return 2;
}

void kavrel_Level::landingEffects(jint index, jint word, jint surface, jboolean withSound) {
  if (surface == C::empty || surface > C::start || mini) return;
  jint element = elementOf(word);
  jint weight = weightOf(element);
  // This changes the choice of effect name only; the sound below still uses weightOf. A hammer,
  // for example, goes from 1 to 0 and gets the heavy variant.
  if (settings->reverseGravity) weight = element == C::diamond || element == C::pickup ? 1 : 0;
  if (withSound) playSound((isIn(hardMask, surface) ? S::heavyStopHard : S::heavyStopSoft) + weightOf(element));
  jboolean wide = element == C::sstone || element == C::dynamite || element == C::boot;
  java_lang_String* name = nullptr;
  // The order of the tests matters, as the later ones are ranges of element numbers that can
  // include surfaces named earlier.
  if (surface == C::amoeba)
    name = wide ? "amoeba.stopping.wide"_j : weight == 0 ? "amoeba.stopping.heavy"_j : "amoeba.stopping.easy"_j;
  else if (surface == C::diamond)
    name = "diamond.stopping.heavy"_j;
  else if (surface >= C::dynamite && surface <= C::pickup)
    name = nullptr;
  else if (element == C::diamond && isIn(hardMask, surface))
    name = "diamond.stopped.hard"_j;
  else if (surface <= C::cfloor)
    name = wide ? "ground.stopping.wide"_j : weight == 0 ? "ground.stopping.heavy"_j : "ground.stopping.easy"_j;
  if (name != nullptr) h()->effect(name, surface == C::diamond ? index + rowStride : index, -1, false);
}

// A pick-up that has once fallen or rolled explodes when it lands.
void kavrel_Level::fallPickup(jint index, jint word) {
  jint result = fall(index, word, (word >> 16) & 1);
  // After results 1 and 2 the pick-up is still in this cell, with its word rewritten by fall, so
  // the mark has to be added afterwards. After an explosion the cell must be left alone.
  if (result == 1 || result == 2) cells->data[index] |= 1 << 16;
}

// ---- rising (reverse gravity: diamonds and pick-ups) -------------------------------

void kavrel_Level::rise(jint index, jint word) {
  jint* grid = cells->data;
  jint direction = directionOf(word);
  jint aboveIndex = index - rowStride;
  jint above = grid[aboveIndex];
  jint surface = elementOf(above);
  // Unlike fall, this does not accept a vacated cell as empty.
  if ((above & 0x3F) == 0) {
    grid[index] = (word & 0xFFFF00FF) | 0x1220;
    grid[aboveIndex] = linkTo(3);
    playSound(S::lightFall);
    if (elementOf(word) == C::pickup) grid[index] |= 1 << 16;
    return;
  }
  if ((surface == C::pfloor || surface == C::cfloor) && elementOf(word) == C::diamond &&
      !(word & (1 << subKindShift)) && !(above & (1 << 24))) {
    riseIntoFloor(index, word, aboveIndex);
    return;
  }
  // The upward counterpart of landed in fall: phase 7 with one of the directions that lead up.
  jboolean arrived = phaseOf(word) == 7 && (direction == 2 || direction == 4 || direction == 5 || direction == 12 || direction == 13);
  if (isIn(roundedMask, surface)) {
    if ((grid[index - 1] & 0x3F) == 0 && (grid[aboveIndex - 1] & 0x3F) == 0) {
      grid[index] = (word & 0xFFFF00FF) | 0x1420;
      grid[index - 1] = linkTo(1);
      // The target's link is 7, down-right, back to the source of an up-left move.
      grid[aboveIndex - 1] = linkTo(7);
    } else if ((grid[index + 1] & elementMask) == 0 && (grid[aboveIndex + 1] & 0x3F) == 0) {
      grid[index] = (word & 0xFFFF00FF) | 0x1520;
      grid[index + 1] = linkTo(0);
      grid[aboveIndex + 1] = linkTo(6);
    } else {
      goto rest;
    }
    if (elementOf(word) == C::pickup) grid[index] |= 1 << 16;
    playSound(isIn(hardMask, surface) ? S::lightRollHard : S::lightRollSoft);
    return;
  }
rest:
  if (phaseOf(word) == 0) return;
  grid[index] = word & restMask;
  if (arrived) landingEffects(index, word, surface, true);
}

// ---- pushing, kicking, sliding --------------------------------------------------------

jboolean kavrel_Level::tryPush(jint pusher, jint direction, jint object, jboolean pusherStays, jboolean apply) {
  jint* grid = cells->data;
  jint offset = directionOffset->data[direction];
  jint objectIndex = pusher + offset, beyond = objectIndex + offset;
  if ((grid[beyond] & 0x3F) != 0) return false;
  jint below = grid[objectIndex + rowStride];
  jint e = elementOf(below), belowDirection = directionOf(below), belowPhase = phaseOf(below);
  jboolean stays;
  switch (e) {
    case C::empty: case C::diamond: case C::pickup: stays = false; break;
    case C::eenemy: case C::denemy:
      // An enemy is no support just after arriving by a sideways or upward move.
      stays = !(belowPhase == 7 && (belowDirection <= 2 || belowDirection == 4 || belowDirection == 5 ||
                                    belowDirection == 12 || belowDirection == 13));
      break;
    case C::stone: case C::sstone: case C::dynamite: case C::bomb: case C::hammer: case C::boot:
      stays = belowPhase == 0 || !isDownward(belowDirection);
      break;
    // Offsets below 2 are movers beside or above the link. A link to a mover underneath, with an
    // offset of a whole row, gives no support.
    case C::link: stays = directionOffset->data[belowDirection] < 2; break;
    default: stays = true;
  }
  if (!stays || !apply) return stays;
  jint word = (object & 0xFFFF00FF) | direction << 8 | 0x1020;
  if (elementOf(object) == C::stone)
    word = (word & 0x0FFFFFFF) | (((word >> variationShift) + (direction == 0 ? 1 : -1)) & 15) << variationShift;
  if (!pusherStays) {
    grid[pusher] = (grid[pusher] & 0xFFFF00FF) | direction << 8 | 0x1020;
    // The pusher's target still holds the object, so no link can reserve it yet; this bit makes
    // advanceMove lay one when the object leaves.
    word |= leavesLinkBit;
  }
  grid[objectIndex] = word;
  grid[beyond] = linkTo(reversed[direction]);
  return true;
}

jboolean kavrel_Level::canEnter(jint index) {
  jint word = cells->data[index];
  switch (elementOf(word)) {
    case C::empty: case C::ground: case C::diamond: case C::hammer: case C::boot: case C::pickup: return true;
    case C::bomb:
      // With bits 16-23 clear a bomb can be entered outright; otherwise it has to be pushed like a
      // stone.
      if (((word >> 16) & 0xFF) == 0) return true;
      [[fallthrough]];
    case C::stone: case C::dynamite: {
      if (player == nullptr || player->cell < 0) return false;
      jint p = player->cell;
      if (index != p - 1 && index != p + 1) return false;
      return tryPush(p, index < p ? 0 : 1, word, true, false);
    }
    case C::link:
      // A reserved cell is open only to the player who reserved it.
      return player != nullptr && player->cell >= 0 && index + directionOffset->data[directionOf(word)] == player->cell;
    default: return false;
  }
}

// Moves a sliding object one cell further in its stored direction, where anything but 0 means
// right. The cell below is not examined, so a slide crosses gaps until something blocks it.
jboolean kavrel_Level::slide(jint index, jint word) {
  jint* grid = cells->data;
  jboolean left = directionOf(word) == 0;
  jint next = index + (left ? -1 : 1);
  jboolean free = left ? (grid[next] & 0x3F) == 0 : (grid[next] & elementMask) == 0;
  if (!free) {
    bumpEffect(index, word, left ? 0 : 1);
    return false;
  }
  // The bits above 15 are kept, bit 26 among them, so tickStone continues the slide after arrival.
  grid[index] = (word & 0xFFFF00FF) | (left ? 0x1020 : 0x1120);
  grid[next] = linkTo(left ? 1 : 0);
  pushEffect(index, word, left ? 0 : 1);
  return true;
}

void kavrel_Level::pushEffect(jint index, jint word, jint /*direction*/) {
  if (mini) return;
  jint surface = elementOf(cells->data[index + rowStride]);
  // The hard sound needs both the object and the surface to be hard.
  jboolean hard = isIn(hardMask, elementOf(word)) && isIn(hardMask, surface);
  playSound(hard ? S::itemSlideHard : S::itemSlideSoft);
  java_lang_String* name = surface == C::amoeba ? "amoeba.sliding"_j
                           : surface == C::diamond ? "diamond.sliding"_j
                           : (surface >= C::dynamite && surface <= C::pickup) || surface >= C::eenemy ? nullptr
                                                                                                      : "ground.sliding"_j;
  if (name != nullptr) h()->effect(name, index, -1, true);
}

void kavrel_Level::bumpEffect(jint index, jint word, jint direction) {
  if (mini) return;
  jint obstacle = elementOf(cells->data[index + (direction == 0 ? -1 : 1)]);
  if (obstacle == C::empty || (obstacle >= C::dynamite && obstacle <= C::pickup) || obstacle >= C::eenemy) return;
  jboolean left = direction == 0;
  java_lang_String* name = obstacle == C::amoeba  ? (left ? "amoeba.stopping.sliding.left"_j : "amoeba.stopping.sliding.right"_j)
                           : obstacle == C::diamond ? (left ? "diamond.stopping.sliding.left"_j : "diamond.stopping.sliding.right"_j)
                                                    : (left ? "ground.stopping.sliding.left"_j : "ground.stopping.sliding.right"_j);
  h()->effect(name, index, -1, false);
  playSound((isIn(hardMask, obstacle) ? S::heavyStopHard : S::heavyStopSoft) + weightOf(elementOf(word)));
}

void kavrel_Level::kickEffect(jint /*index*/, jint word) {
  playSound(S::kick);
  if (mini || player == nullptr || player->cell < 0) return;
  // The effect appears at the player's cell, not at the kicked object.
  h()->effect(directionOf(word) == 0 ? "ground.stopping.sliding.left"_j : "ground.stopping.sliding.right"_j,
              player->cell, -1, false);
}

// A kicked object winds up for two scans (bits 24-25 count down), then moves.
void kavrel_Level::windUp(jint index, jint word) {
  // A count of 2 becomes 1 on the first scan. On the second it reaches 0, the kick is heard and
  // the first step of the move follows in the same scan.
  jint windup = (word >> 24) & 3;
  if (windup != 0) {
    windup--;
    word = (word & ~0x03000000) | windup << 24;
    cells->data[index] = word;
    if (windup != 0) return;
    kickEffect(index, word);
  }
  advanceMove(index, word);
}

// A resting stone (or dynamite): a hammer's countdown, a slide, or a fall.
void kavrel_Level::tickStone(jint index, jint word) {
  jint countdown = (word >> 24) & 3;
  // Bits 24-25 are a hammer's countdown only while bit 26 is clear. A stone being counted down
  // does not fall, since this returns first.
  if (countdown != 0 && !(word & bit26)) {
    if (--countdown == 0) return breakStone(index);
    cells->data[index] = (word & ~0x03000000) | countdown << 24;
    return;
  }
  if (word & bit26) {
    if (slide(index, word)) return;
    // A blocked slide drops bit 26 and the count together; a leftover count would be read as a
    // hammer's on the next scan. The object may then fall at once.
    word &= ~(bit26 | 0x03000000);
    cells->data[index] = word;
  }
  fall(index, word, false);
}
