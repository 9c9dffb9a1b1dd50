// Quarter turns of the cave (a warp turns it while gravity stays downward on
// the screen), the shake of explosions, and the wobble of an object that
// threatens the player.
#include <cmath>

#include "game/kavrel/CaveHooks.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/Rnd.h"

using C = kavrel_Cell;

namespace {
// A turn has to start at 16 or -16: tickTurn turns the cells only as rotation reaches 15 or -15,
// so one begun at 15 would run out without turning them.
constexpr jint turnSteps = 16;
// Exchanges two flag bits and leaves the rest alone. The tests ask for nonzero, not positive, so
// the sign bit may be one of the pair.
jint swapBits(jint word, jint a, jint b) {
  jint hasA = word & a, hasB = word & b;
  word &= ~(a | b);
  return word | (hasA ? b : 0) | (hasB ? a : 0);
}
jboolean isEnemy(jint element) { return element == C::eenemy || element == C::denemy; }
}  // namespace

// ---- the turn ---------------------------------------------------------------------------

// No cave step runs while the cave turns: 16 steps, the first of which turns
// the cells; the picture of the turn is the screen's.
void kavrel_Level::tickTurn(jint mode) {
  // The sign of rotation is the sense of the turn, positive for counterclockwise, and its size is
  // the number of steps left; both senses count toward 0.
  rotation += rotation > 0 ? -1 : 1;
  if (rotation == 0) {
    h()->turnEnded();
    h()->hostReact(8);
    return;
  }
  if (rotation == turnSteps - 1 || rotation == 1 - turnSteps) {
    // beginTurn comes before rotate, so the hook is called while the cells are still unturned. A
    // negative mode turns the cells with neither beginTurn nor a frame on this step.
    if (mode >= 0) h()->beginTurn(rotation > 0);
    rotate(rotation > 0);
    if (mode < 0) return;
  }
  h()->turnFrame(rotation, mode == 0);
}

// A quarter turn is a mirror and a transpose, and their order decides the sense. In a cave of 20
// rows and 40 columns, counterclockwise takes the top right cell (1, 40) to (1, 1); clockwise
// takes (1, 1) to (1, 20). Just one of the two passes gets true, so facings are adjusted in one
// pass per turn.
void kavrel_Level::rotate(jboolean counterClockwise) {
  if (counterClockwise) {
    mirrorAll(false);
    transposeAll(true);
  } else {
    transposeAll(false);
    mirrorAll(true);
  }
}

// ---- mirror ---------------------------------------------------------------------------------

void kavrel_Level::mirrorAll(jboolean turnFacing) {
  jint rows = rowsOf(sizeWord), columns = columnsOf(sizeWord);
  jint* grid = cells->data;
  for (jint row = 1; row <= rows; row++)
    for (jint column = 1; column <= (columns + 1) / 2; column++) {
      jint a = cellIndex(row, column), b = cellIndex(row, columns + 1 - column);
      jint wa = grid[a], wb = grid[b];
      grid[a] = mirrorWord(wb, turnFacing);
      // In an odd width the middle column meets itself, as column 3 of 5 does. Its word would come
      // out the same again, but a second mirrorWord call would flip the player's direction back.
      if (b != a) grid[b] = mirrorWord(wa, turnFacing);
    }
  auto mirrored = [&](jint index) { return index - index % rowStride + columns + 1 - index % rowStride; };
  if (player != nullptr && player->cell > 0) player->cell = mirrored(player->cell);
  if (wobbleCell > 0) wobbleCell = mirrored(wobbleCell);
  h()->mirrorEffects(columns);
  h()->mirrorCamera();
}

// Straight up and down stay: only the horizontal part of a move flips.
jint kavrel_Level::mirrorWord(jint word, jboolean turnFacing) {
  jint element = elementOf(word), direction = directionOf(word);
  if ((phaseOf(word) != 0 || element == C::link) && direction != 2 && direction != 3) word ^= 0x100;
  if (element == C::ground) {
    word = swapBits(word, 0x01000000, 0x02000000);
    word = swapBits(word, 0x10000000, 0x20000000);
    word = swapBits(word, 0x40000000, jint(0x80000000u));
  } else if (isEnemy(element) && !(word & (1 << 25))) {
    // Bit 25 marks the vertical headings 2 and 3, so just 0 and 1 are exchanged here.
    word ^= 1 << 24;
    if (turnFacing) word ^= mirrorBit;
  } else if (element == C::player && player != nullptr && player->state > 0 && player->direction >= 0 &&
             player->direction < 2) {
    player->direction ^= 1;
    player->animationMirrored = !player->animationMirrored;
    h()->playerAnimation(player->animation, player->animationMirrored, false);
  }
  return word | redrawBit;
}

// ---- transpose ----------------------------------------------------------------------------------

void kavrel_Level::transposeAll(jboolean setFacing) {
  jint rows = rowsOf(sizeWord), columns = columnsOf(sizeWord);
  // The turned cells are gathered in a second grid, since writing in place would overwrite cells
  // not yet read. Places outside the cave end up 0.
  jint turned[gridSize] = {};
  for (jint row = 1; row <= rows; row++)
    for (jint column = 1; column <= columns; column++)
      turned[cellIndex(column, row)] = transposeWord(cells->data[cellIndex(row, column)], setFacing);
  for (jint i = 0; i < gridSize; i++) cells->data[i] = turned[i];
  auto transposed = [](jint index) { return cellIndex(index % rowStride, index / rowStride); };
  if (player != nullptr && player->cell > 0) player->cell = transposed(player->cell);
  if (wobbleCell > 0) wobbleCell = transposed(wobbleCell);
  h()->transposeEffects();
  // The camera takes its range from the turned cave's size.
  setSize(makeSize(columns, rows));
  h()->transposeCamera();
  // Needs the size set above, because it walks the rows and columns of the turned cave.
  rebuildDiagonalMoves();
}

jint kavrel_Level::transposeWord(jint word, jboolean setFacing) {
  jint element = elementOf(word), direction = directionOf(word);
  if ((phaseOf(word) != 0 || element == C::link) && transposition->data[direction] >= 0)
    word = (word & ~0xF00) | transposition->data[direction] << 8;
  switch (element) {
    case C::ground:
      word = swapBits(word, 0x01000000, 0x04000000);
      word = swapBits(word, 0x02000000, 0x08000000);
      // Bits 28 and 31 stay, like the two corners on the diagonal of a transpose, while 29 and 30
      // trade places.
      word = swapBits(word, 0x20000000, 0x40000000);
      break;
    case C::hcloser: case C::vcloser: word ^= 3; break;
    case C::stone:
      // The variation moves by 4 of 16 per quarter turn, so four turns the same way restore it: 2
      // becomes 6 counterclockwise, and (2 - 4) & 15 = 14 clockwise.
      word = (word & 0x0FFFFFFF) | (((word >> variationShift) + (setFacing ? 4 : -4)) & 15) << variationShift;
      [[fallthrough]];
    case C::dynamite: case C::bomb: word &= ~0x0F000000; break;
    case C::eenemy: case C::denemy: {
      jint heading = transposition->data[(word >> 24) & 3];
      word = (word & ~0x03000000) | heading << 24;
      if (setFacing && heading == 0) word &= ~mirrorBit;
      if (setFacing && heading == 1) word |= mirrorBit;
      break;
    }
    case C::player:
      if (player != nullptr && player->state > 0 && player->direction >= 0 && player->direction < 4)
        player->direction = transposition->data[player->direction];
      break;
    default: break;
  }
  return word | redrawBit;
}

// After a transpose a roll that now points upward is turned round: the link
// at its target becomes the mover, going the other way with the rest of the
// move, and the mover's cell becomes the link. The new link has no redraw
// bit, so the walk does not turn it back.
void kavrel_Level::rebuildDiagonalMoves() {
  jint* grid = cells->data;
  for (jint row = 1; row <= rowsOf(sizeWord); row++)
    for (jint column = 1; column <= columnsOf(sizeWord); column++) {
      jint at = cellIndex(row, column), link = grid[at];
      if (elementOf(link) != C::link || !(link & redrawBit)) continue;
      jint d = (link >> 8) & 7;
      if (d != 5 && d != 6) continue;
      jint moverAt = at + directionOffset->data[directionOf(link)];
      jint mover = grid[moverAt];
      jboolean steep = (mover & 0x800) != 0;
      grid[moverAt] = (mover & 0x700) | 0x39;
      // The reversed move has the rest of the phases behind it, so phase 2 becomes 5. The mask
      // drops the old direction and phase and keeps the other bits; 0x800 flips because the bent
      // path is now run from its other end.
      grid[at] = (((mover & jint(0xFFFF88FF)) ^ 0x800) | d << 8 | (7 - phaseOf(mover)) << 12) | redrawBit;
      // dx and dy lead from here toward the old mover's cell. The corner cell on the way stays the
      // same one, but its link must now point at the new mover.
      jint dx = d == 5 ? 1 : -1, dy = d == 5 ? -1 : 1;
      if (steep)
        grid[at + dx] = (dx < 0 ? 1 : 0) << 8 | 0x39;
      else
        grid[at + dy * rowStride] = (dy < 0 ? 3 : 2) << 8 | 0x39;
    }
}

// ---- shake ----------------------------------------------------------------------------------------

// The impulse points away from the view's reference point; the random one
// (an explosion right there) is cosmetic and draws from its own generator.
void kavrel_Level::shakeImpulse(jint index) {
  jint c = h()->cameraX() / cellSize - index % rowStride + 7;
  jint d = h()->cameraY() / cellSize - index / rowStride + 7;
  jfloat dx, dy;
  if (c != 0 || d != 0) {
    // The impulse is 3 divided by the square root of the distance in cells: for c = 4 and d = 0, g
    // is 1/8 and dx is -1.5. Distance 0 needs the other branch, as 0 to a negative power is
    // infinite.
    jfloat g = jfloat(std::pow(double(c * c + d * d), -0.75));
    dx = -3 * g * jfloat(c);
    dy = -3 * g * jfloat(d);
  } else {
    dx = jfloat(cosmeticRnd->nextInt(6) - 3);
    dy = jfloat(cosmeticRnd->nextInt(6) - 3);
  }
  shakeX = std::fmax(-3.0f, std::fmin(3.0f, shakeX + dx));
  shakeY = std::fmax(-3.0f, std::fmin(3.0f, shakeY + dy));
}

// A damped spring: the speed keeps 0.8 of itself and is pulled back by 0.7 of the displacement. A
// drawn step moves twice at that speed. From 3 at rest it gives speed -2.1, displacement -1.2 and
// offset -1.
void kavrel_Level::shake(jboolean notDrawn) {
  shakeVX = 0.8f * shakeVX - 0.7f * shakeX;
  shakeVY = 0.8f * shakeVY - 0.7f * shakeY;
  shakeX += shakeVX;
  shakeY += shakeVY;
  if (notDrawn) return;
  shakeX += shakeVX;
  shakeY += shakeVY;
  shakeOffsetX = jint(std::floor(shakeX + 0.5f));
  shakeOffsetY = jint(std::floor(shakeY + 0.5f));
}

// ---- wobble ------------------------------------------------------------------------------------------

jint kavrel_Level::threatens(jint index, jint escape1, jint escape2) {
  jint word = cells->data[index];
  if (!((0xC0FB88 >> elementOf(cells->data[index + rowStride])) & 1)) return -1;
  if (!((fallsOnPlayerMask >> elementOf(word)) & 1) || (word & movingBit)) return -1;
  // With both escape cells closed there is no warning, even if the object could fall.
  return canEnter(escape1) || canEnter(escape2) ? index : -1;
}

void kavrel_Level::wobble() {
  jint previous = wobbleCell;
  if (wobbleCell >= 0) {
    for (jint k = -1; k <= 1; k++) cells->data[wobbleCell + k] |= redrawBit;
    wobbleCell = -1;
  }
  if (player == nullptr || player->cell < 0) return;
  jboolean reverse = settings->reverseGravity;
  // Must be set before threatens is called, which reads it. The two masks differ in bit 8 alone.
  fallsOnPlayerMask = reverse ? 0xFA00 : 0xFB00;
  jint p = player->cell;
  jint above = cells->data[p - rowStride], below = cells->data[p + rowStride];
  jint found = -1;
  if (elementOf(above) != C::empty) {
    if (elementOf(above) == C::link && directionOf(above) == 3) {
      // The player is moving into the cell above, so this is the p - 1, p - 64, p + 1 check
      // further down, moved up one row of 64.
      found = threatens(p - 65, p - 128, p - 63);
      if (found < 0) found = threatens(p - 63, p - 128, p - 65);
    }
  } else {
    found = threatens(p - 65, p + 64, p + 1);
    if (found < 0) found = threatens(p - 63, p + 64, p - 1);
  }
  if (found < 0) {
    jint e = elementOf(above);
    jboolean restingObject = !(above & movingBit) && e >= (reverse ? C::stone : C::diamond) && e <= C::pickup;
    jboolean floorLetsOut = (e == C::pfloor || e == C::cfloor) && (above & (1 << 26)) && phaseOf(above) == 0 &&
                            !(reverse && (above & (1 << 25)));
    if (!restingObject && !floorLetsOut) {
      if (elementOf(below) != C::empty) {
        if (elementOf(below) == C::link && directionOf(below) == 2) {
          found = threatens(p - 1, p + 128, p + 65);
          if (found < 0) found = threatens(p + 1, p + 128, p + 63);
        }
      } else {
        found = threatens(p - 1, p - 64, p + 1);
        if (found < 0) found = threatens(p + 1, p - 64, p - 1);
      }
    }
  }
  if (found < 0) return;
  wobbleCell = found;
  if (found != previous) {
    // A new threat waits first: 15 more calls with the same cell bring the angle to 0, and the
    // next starts the swing at 57. Later 342 + 57 wraps to 39.
    wobbleAngle = -15;
    return;
  }
  if (wobbleAngle < 0) {
    wobbleAngle++;
    return;
  }
  wobbleAngle = (wobbleAngle + 57) % 360;
  for (jint k = -1; k <= 1; k++) cells->data[found + k] |= redrawBit;
}

// A few pixels: one (the plain sine) would hardly show on a 50-pixel cell.
jint kavrel_Level::wobbleShift() {
  if (wobbleAngle <= 0) return 0;
  // floor with 0.5 rounds to the nearest pixel on both sides: -1.3 gives -1, where a bare cast of
  // -0.8 would give 0.
  return jint(std::floor(wobbleAmplitude * std::sin(wobbleAngle * M_PI / 180) + 0.5));
}
