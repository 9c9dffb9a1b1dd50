// Painting the cave into the back buffer, incrementally: only cells with the
// redraw bit (or in motion), and the parts of their neighbours' sprites that
// reach into their sprite area, are painted again.
//
// Sections: flagging; the redraw of a rectangle; painting one cell; the
// element rules; hint-animation caves.
#include <algorithm>
#include <cmath>

#include "game/kavrel/Level.h"
#include "game/kavrel/LevelItemGraphics.h"
#include "game/kavrel/Particles.h"
#include "game/kavrel/Rnd.h"
#include "game/kavrel/Screen.h"
#include "platform/image/Graphics.h"

using G = kavrel_Level_ItemGraphics;

namespace {

jint floorDiv(jint a, jint b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The grid bits a cell that changed gives its neighbours: each the quarter
// mask of the neighbour's sprite area that overlaps the cell's.
constexpr jint neighbourFlags[8] = {0x18, 0x1C, 0x14, 0x1A, 0x15, 0x12, 0x13, 0x11};
constexpr jint neighbourOffsets[8] = {-65, -64, -63, -1, 1, 63, 64, 65};

constexpr jint playerExitSlot = 34;
constexpr jint pfloorBackground = 40, cfloorBackground = 41;

jint timerOf(jint word) { return (word >> 16) & 0xFF; }

}  // namespace

// ---- flagging ---------------------------------------------------------------

void kavrel_Level::flagRedraw() {
  jint rows = rowsOf(sizeWord), columns = columnsOf(sizeWord);
  for (jint row = 0; row <= rows + 1; row++)
    for (jint column = 0; column <= columns + 1; column++) {
      jint index = cellIndex(row, column);
      jint word = cells->data[index];
      if ((word & (movingBit | redrawBit)) == 0) {
        jint element = elementOf(word);
        jint slot = element;
        // Pick-ups and super diamonds animate whatever the mask says (the
        // step always advances their graphics), so they are looked at too.
        bool animated = ((animatedMask >> element) & 1) != 0 || element == pickup;
        if (element == diamond && (word & (1 << subKindShift))) {
          slot = superDiamondSlot;
          animated = true;
        }
        if (element == pickup) slot = pickupSlot + std::min((word >> subKindShift) & 15, 4);
        if (!animated || !graphicsAt(slot)->changed) continue;
        cells->data[index] = word | redrawBit;
      }
      redraw->data[index] |= 0x1F;
      for (jint k = 0; k < 8; k++) {
        jint n = index + neighbourOffsets[k];
        if (n >= 0 && n < gridSize) redraw->data[n] |= neighbourFlags[k];
      }
    }
}

void kavrel_Level::flagCells(jint c1, jint r1, jint c2, jint r2) {
  c1 = std::max(c1, 1);
  r1 = std::max(r1, 1);
  c2 = std::min(c2, columnsOf(sizeWord));
  r2 = std::min(r2, rowsOf(sizeWord));
  for (jint row = r1; row <= r2; row++)
    for (jint column = c1; column <= c2; column++) cells->data[cellIndex(row, column)] |= redrawBit;
}

// Columns x1 / 50 to (x2 - 1) / 50 + 1 (the first reaches in by its
// overhang), rows likewise.
void kavrel_Level::flagPixels(jint x1, jint y1, jint x2, jint y2) {
  flagCells(floorDiv(x1, cellSize), floorDiv(y1, cellSize), floorDiv(x2 - 1, cellSize) + 1,
            floorDiv(y2 - 1, cellSize) + 1);
}

// Everything is drawn afresh, the view's area outside the cave filled again.
void kavrel_Level::flagAll() {
  drawnX2 = drawnX1 - 1;
  flagCells(1, 1, columnsOf(sizeWord), rowsOf(sizeWord));
  // The border's sprites reach into the cave by their overhang.
  jint rows = rowsOf(sizeWord), columns = columnsOf(sizeWord);
  for (jint row = 0; row <= rows + 1; row++)
    for (jint column = 0; column <= columns + 1; column++) redraw->data[cellIndex(row, column)] |= 0x1F;
}

// ---- the redraw of a rectangle ------------------------------------------------
//
// Cells whose sprites can reach the rectangle x1..x2, y1..y2 (inclusive):
// sprites overhang 10 pixels right and up, so the columns start one early
// for the overhang from the left and the rows run one late for the
// overhang from below.

void kavrel_Level::redrawRect(jint x1, jint y1, jint x2, jint y2, jboolean repaint) {
  if (backBuffer == nullptr) return;
  fillOutsideCave(x1, y1, x2, y2);
  paintFlagged(x1, y1, x2, y2, repaint);
}

// The flagged cells whose sprites reach the rectangle; the buffer outside
// the cave is left as it is.
void kavrel_Level::paintFlagged(jint x1, jint y1, jint x2, jint y2, jboolean repaint) {
  jint rows = rowsOf(sizeWord), columns = columnsOf(sizeWord);
  paintFirstColumn = std::max(floorDiv(x1 - G::overhang, cellSize) + 1, 0);
  paintLastColumn = std::min(floorDiv(x2, cellSize) + 1, columns);
  paintFirstRow = std::max(floorDiv(y1, cellSize) + 1, 1);
  paintLastRow = std::min(floorDiv(y2 + G::overhang, cellSize) + 1, rows + 1);
  flagRedraw();
  aimPaintTarget();
  drawBackgrounds();
  drawCells();
  clearGrid();
  if (particles != nullptr) particles->paint(paintTarget);
  if (repaint) collectDirty();
}

void kavrel_Level::fillOutsideCave(jint x1, jint y1, jint x2, jint y2) {
  if (backBuffer == nullptr) return;
  jint right = columnsOf(sizeWord) * cellSize, bottom = rowsOf(sizeWord) * cellSize;
  auto fill = [this](jint a, jint b, jint c, jint d) {
    if (a < c && b < d) backBuffer->fillRect(a, b, c - a, d - b, nullptr, emptyColour);
  };
  fill(x1, y1, x2 + 1, std::min(y2 + 1, 0));
  fill(x1, std::max(bottom, y1), x2 + 1, y2 + 1);
  fill(x1, std::max(y1, 0), std::min(x2 + 1, 0), std::min(y2 + 1, bottom));
  fill(std::max(right, x1), std::max(y1, 0), x2 + 1, std::min(y2 + 1, bottom));
}

// The back buffer cut to the cave, still in level pixels.
void kavrel_Level::aimPaintTarget() {
  jint ox = backBuffer->originX, oy = backBuffer->originY;
  rt_image_Image* buffer = screen != nullptr ? screen->backBuffer : backBuffer;
  if (paintTarget == nullptr) paintTarget = jnew<rt_image_Graphics>(buffer);
  jint right = columnsOf(sizeWord) * cellSize, bottom = rowsOf(sizeWord) * cellSize;
  paintTarget->clipTo(buffer, std::max(-ox, 0), std::max(-oy, 0), std::max(right - ox, 0), std::max(bottom - oy, 0));
  paintTarget->translate(-ox, -oy);
}

// Transparent or missing backgrounds go over the empty colour, so that a
// cell that empties never keeps what was there.
void kavrel_Level::drawBackgrounds() {
  G* background = graphicsAt(empty);
  jboolean fillFirst = !background->defined || background->imageHasAlpha;
  for (jint row = paintFirstRow; row <= paintLastRow; row++)
    for (jint column = paintFirstColumn; column <= paintLastColumn; column++) {
      jint index = cellIndex(row, column);
      jint flags = redraw->data[index];
      if ((flags & gridFlag) == 0) continue;
      jint x = (column - 1) * cellSize, y = (row - 1) * cellSize;
      if (fillFirst) G::fillParts(paintTarget, x, y, flags & 15, emptyColour);
      background->draw(paintTarget, index, x, y, 0, 0, background->frameOfCell(0), 0, flags & 15, 0);
    }
}

void kavrel_Level::drawCells() {
  for (jint row = paintLastRow; row >= paintFirstRow; row--)
    for (jint column = paintFirstColumn; column <= paintLastColumn; column++) drawCell(cellIndex(row, column));
}

void kavrel_Level::clearGrid() {
  for (jint row = paintFirstRow; row <= paintLastRow; row++)
    for (jint column = paintFirstColumn; column <= paintLastColumn; column++) redraw->data[cellIndex(row, column)] = 0;
}

// The screen repaints the sprite areas of the cells that changed (what
// drawCell painted lies inside them: a neighbour is painted only where its
// sprite overlaps a flagged cell's), as runs of cells along each row.
void kavrel_Level::collectDirty() {
  for (jint row = std::max(paintFirstRow, 1); row <= std::min(paintLastRow, rowsOf(sizeWord)); row++) {
    jint runStart = -1;
    for (jint column = std::max(paintFirstColumn, 1); column <= paintLastColumn + 1; column++) {
      jint index = cellIndex(row, column);
      bool changed = column <= paintLastColumn && (cells->data[index] & (movingBit | redrawBit)) != 0;
      if (changed) {
        cells->data[index] &= ~redrawBit;
        if (runStart < 0) runStart = column;
      } else if (runStart >= 0) {
        repaintCells(row, runStart, column - 1);
        runStart = -1;
      }
    }
  }
  for (jint slot = 0; slot < slotCount; slot++) graphicsAt(slot)->changed = false;
}

void kavrel_Level::repaintCells(jint row, jint firstColumn, jint lastColumn) {
  if (screen == nullptr) return;
  jint x = (firstColumn - 1) * cellSize, y = (row - 1) * cellSize;
  screen->repaintLevelArea(x, y - G::overhang, (lastColumn - 1) * cellSize + G::sprite, y + cellSize);
}

// ---- painting one cell -----------------------------------------------------------

jint kavrel_Level::subCellAt(jint phase, jint direction) {
  return phase < phases ? subCellOffset->data[phase * 16 + direction] : pixelOffset->data[direction];
}

void kavrel_Level::drawCell(jint index) {
  jint column = index & 63, row = index >> 6;
  if (column < paintFirstColumn || column > paintLastColumn || row < paintFirstRow || row > paintLastRow) return;
  jint flags = redraw->data[index];
  if ((flags & gridFlag) == 0) return;
  redraw->data[index] = flags & ~gridFlag;
  drawCell(index - 1);
  paintCell(index, flags & 15);
}

namespace {

bool isDiagonal(jint direction) { return (direction >= 4 && direction <= 7) || direction >= 12; }

// The cell a diagonal move sweeps first: beside the mover for a flat arc,
// above or below it for a steep one.
jint sideCell(jint index, jint direction) {
  jint offset = kavrel_GameComponent::directionOffset->data[direction];
  jint dy = offset < -1 ? -64 : 64;
  jint dx = offset - dy;
  return direction >= 12 ? index + dy : index + dx;
}

}  // namespace

void kavrel_Level::paintCell(jint index, jint mask) {
  currentCell = index;
  jint word = cells->data[index];
  jint element = elementOf(word);
  if (element == link) return paintLink(index, mask);
  bool inMotion = (word & 0x3F) > movingBit && (element < pfloor || element > cfloor) && element != boom;
  jint x = ((index & 63) - 1) * cellSize, y = ((index >> 6) - 1) * cellSize;
  if (!inMotion) {
    // The warning wobble: a pixel either way (the rules redraw the cell and
    // its sides while it lasts).
    jint shift = index == wobbleCell && wobbleAngle > 0
                     ? jint(std::floor(std::sin(wobbleAngle * M_PI / 180) + 0.5))
                     : 0;
    return paintElement(index, x, y, shift, 0, word, mask);
  }
  jint direction = directionOf(word), phase = phaseOf(word);
  if (isDiagonal(direction)) drawCell(sideCell(index, direction));
  if (direction != 5 && direction != 6) {
    jint target = index + directionOffset->data[direction];
    if ((cells->data[target] & leavesLinkBit) == 0) drawCell(target);
  } else if (phase >= 4) {
    return;  // the diagonal link paints it, in its own place of the order
  }
  jint offset = subCellAt(phase, direction);
  paintElement(index, x, y, unpackX(offset), unpackOffsetY(offset), word, mask);
}

// A link paints its mover's late roll phases (directions 5 and 6); for any
// other move it hands the painting to the mover.
void kavrel_Level::paintLink(jint index, jint mask) {
  jint linkDirection = directionOf(cells->data[index]);
  jint mover = index + directionOffset->data[linkDirection];
  if (mover < 0 || mover >= gridSize || mover == index) return;
  jint word = cells->data[mover];
  jint direction = directionOf(word), phase = phaseOf(word);
  bool lateRoll = (word & movingBit) && (direction == 5 || direction == 6) && phase >= 4 && phase < phases &&
                  mover + directionOffset->data[direction] == index;
  if (!lateRoll) return drawCell(mover);
  jint step = pixelOffset->data[linkDirection], offset = subCellAt(phase, direction);
  jint x = ((index & 63) - 1) * cellSize, y = ((index >> 6) - 1) * cellSize;
  paintElement(mover, x, y, unpackX(step) + unpackX(offset), unpackOffsetY(step) + unpackOffsetY(offset), word,
               mask);
}

// ---- the element rules ------------------------------------------------------------

namespace {

// A growing wall or a new amoeba cell fades in as its timer runs down:
// (1792 - 256 e) / 7, nothing while that is 0 or less.
jint growthAlpha(jint word) {
  jint e = timerOf(word);
  if (e == 0) return 256;
  return (1792 - 256 * e) / 7;
}

}  // namespace

void kavrel_Level::paintElement(jint index, jint x, jint y, jint dx, jint dy, jint word, jint mask) {
  jint element = elementOf(word);
  auto plain = [&](jint slot) {
    G* g = graphicsAt(slot);
    g->draw(paintTarget, index, x, y, dx, dy, g->frameOfCell(word), word, mask, 0);
  };
  switch (element) {
    case empty:
    case link:
      return;
    case ground:
      return graphicsAt(ground)->drawGround(paintTarget, index, x, y, word, mask);
    case cwall:
      if (timerOf(word) != 0) return;  // the invisible border
      return plain(cwall);
    case exit:
      return drawExit(index, x, y, word, mask);
    case hcloser:
    case vcloser:
    case amoeba: {
      jint a = growthAlpha(word);
      if (a <= 0) return;
      G* g = graphicsAt(element);
      return g->draw(paintTarget, index, x, y, dx, dy, g->frameOfCell(word), word, mask, a);
    }
    case diamond:
      return plain(word & (1 << subKindShift) ? superDiamondSlot : jint(diamond));
    case bomb: {
      G* g = graphicsAt(bomb);
      jint timer = timerOf(word);
      jint frame = timer == 0 ? g->restFrame() : g->frameAtTick(timer);
      return g->draw(paintTarget, index, x, y, dx, dy, frame, word, mask, 0);
    }
    case pickup:
      return plain(pickupSlot + std::min((word >> subKindShift) & 15, 4));
    case pfloor:
    case cfloor:
      return drawFloor(index, x, y, dx, dy, word, mask);
    case detonator: {
      G* g = graphicsAt(detonator);
      return g->draw(paintTarget, index, x, y, dx, dy, g->frameAtTick(timerOf(word)), word, mask, 0);
    }
    case boom:
      return drawBoom(index, x, y, dx, dy, word, mask);
    default:
      return plain(element);
  }
}

// While the exit opens the wall fades out under it; the player who entered
// is drawn going in at the frame of the exit's timer.
void kavrel_Level::drawExit(jint index, jint x, jint y, jint word, jint mask) {
  G* wallGraphics = graphicsAt(cwall);
  if (exitState < 0) {
    G* opening = graphicsAt(exitSlot);
    jint under = 256 - opening->alpha;
    if (under > 0) wallGraphics->draw(paintTarget, index, x, y, 0, 0, wallGraphics->frameOfCell(word), word, mask, under);
    opening->draw(paintTarget, index, x, y, 0, 0, opening->frameOfCell(word), word, mask, 0);
    return;
  }
  G* shown = graphicsAt(exit);
  shown->draw(paintTarget, index, x, y, 0, 0, shown->frameOfCell(word), word, mask, 0);
  if (exitState > 0 && (word & (1 << 26))) {
    G* entering = graphicsAt(playerExitSlot);
    entering->draw(paintTarget, index, x, y, 0, 0, entering->frameAtTick(timerOf(word)), 0, mask, 0);
  }
}

// The floor's background, the object it carries or passes at the floor's
// own move offset, then the floor, animated while a passage runs.
void kavrel_Level::drawFloor(jint index, jint x, jint y, jint dx, jint dy, jint word, jint mask) {
  jint element = elementOf(word);
  G* background = graphicsAt(element == pfloor ? pfloorBackground : cfloorBackground);
  background->draw(paintTarget, index, x, y, dx, dy, background->frameOfCell(0), 0, mask, 0);
  jint phase = phaseOf(word);
  bool carries = (word & ((1 << 24) | (1 << 26))) != 0 || phase != 0;
  if (carries) {
    G* carried = graphicsAt(word & (1 << 25) ? jint(diamond) : jint(stone));
    jint offset = subCellAt(phase, directionOf(word));
    carried->draw(paintTarget, index, x, y, dx + unpackX(offset), dy + unpackOffsetY(offset), carried->frameOfCell(word),
                  0, mask, 0);
  }
  G* floor = graphicsAt(element);
  bool running = (word & ((1 << 24) | movingBit)) != 0;
  jint frame = running ? floor->frameAtTick(timerOf(word)) : floor->restFrame();
  floor->draw(paintTarget, index, x, y, dx, dy, frame, word & 0x0FFFFFFF, mask, 0);
}

// What the explosion leaves shows under the smoke.
void kavrel_Level::drawBoom(jint index, jint x, jint y, jint dx, jint dy, jint word, jint mask) {
  jint leaves = (word >> subKindShift) & 15;
  if (leaves != 0) {
    G* under = graphicsAt(leaves);
    under->draw(paintTarget, index, x, y, dx, dy, under->frameOfCell(0), 0, mask, 0);
  }
  jint variant = (word >> 21) & 7, stage = (word >> 16) & 31;
  jint frame = jint((jlong(variant) * boomFramesPerVariant) >> 16) + stage;
  graphicsAt(boom)->draw(paintTarget, index, x, y, dx, dy, frame, word, mask, 0);
}

// ---- the exit's variation (a step's work) ----------------------------------------------

void kavrel_Level::varyOpeningExits() {
  jintArray* table = variations->data[exitSlot];
  if (table == nullptr) return;
  for (jint row = 1; row <= rowsOf(sizeWord); row++)
    for (jint column = 1; column <= columnsOf(sizeWord); column++) {
      jint index = cellIndex(row, column);
      jint word = cells->data[index];
      if (elementOf(word) != exit || (word & (1 << subKindShift))) continue;
      cells->data[index] = (word & 0x0FFFFFFF) | table->data[cosmeticRnd->next(4)] | (1 << subKindShift) | redrawBit;
    }
}

// ---- hint-animation caves ------------------------------------------------------------------

namespace {

// Puts the level's cave, grid and target back however the painting ends.
struct MiniSwap {
  kavrel_Level* level;
  jintArray* cells;
  jintArray* grid;
  jint size;
  rt_image_Graphics* buffer;
  rt_image_Graphics* target;
  jint wobble;
  jint ticks[3];
  jint firstColumn, lastColumn, firstRow, lastRow;
  static constexpr jint slots[3] = {7, 18, 19};

  explicit MiniSwap(kavrel_Level* l)
      : level(l), cells(l->cells), grid(l->redraw), size(l->sizeWord), buffer(l->backBuffer), target(l->paintTarget),
        wobble(l->wobbleCell), firstColumn(l->paintFirstColumn), lastColumn(l->paintLastColumn),
        firstRow(l->paintFirstRow), lastRow(l->paintLastRow) {
    for (jint i = 0; i < 3; i++) ticks[i] = l->graphicsAt(slots[i])->tick;
  }
  ~MiniSwap() {
    level->cells = cells;
    level->redraw = grid;
    level->sizeWord = size;
    level->backBuffer = buffer;
    level->paintTarget = target;
    level->wobbleCell = wobble;
    level->paintFirstColumn = firstColumn;
    level->paintLastColumn = lastColumn;
    level->paintFirstRow = firstRow;
    level->paintLastRow = lastRow;
    for (jint i = 0; i < 3; i++) level->graphicsAt(slots[i])->setTick(ticks[i]);
  }
};

}  // namespace

void kavrel_Level::renderMini(jintArray* miniCells, jintArray* grid, jint size, rt_image_Graphics* target,
                              jint tick) {
  MiniSwap keep(this);
  cells = miniCells;
  redraw = grid;
  sizeWord = size;
  backBuffer = target;
  paintTarget = target;
  wobbleCell = -1;
  for (jint slot : MiniSwap::slots) graphicsAt(slot)->setTick(tick);
  paintFirstColumn = 0;
  paintLastColumn = columnsOf(size);
  paintFirstRow = 1;
  paintLastRow = rowsOf(size) + 1;
  for (jint row = 0; row <= rowsOf(size) + 1; row++)
    for (jint column = 0; column <= columnsOf(size) + 1; column++) redraw->data[cellIndex(row, column)] = 0x1F;
  drawBackgrounds();
  drawCells();
  clearGrid();
}
