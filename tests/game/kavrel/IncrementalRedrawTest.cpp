// The property the incremental drawing rests on: after any change of the
// cave (cells, moves, animation frames, particles, the camera), painting only what is
// flagged gives the same back buffer as painting everything afresh.
#include <gtest/gtest.h>

#include <random>

#include "game/kavrel/Rnd.h"
#include "tests/game/kavrel/DrawingFixture.h"

using namespace drawtest;
using C = kavrel_Cell;

namespace {

// Repeated characters weigh the choice: the space has 3 chances in 30 and the dot 2, the others
// one each. The divisor leaves out the terminating zero.
constexpr char caveChars[] = "   ..#+-|@*$owg=TLptdrz~}><!%S";

// Each row gets its own pair of quotes, with nothing between one row and the next.
std::string randomMap(std::mt19937& random, int rowCount, int columnCount) {
  std::string map;
  for (int r = 0; r < rowCount; r++) {
    map += '"';
    for (int c = 0; c < columnCount; c++) map += caveChars[random() % (sizeof caveChars - 1)];
    map += '"';
  }
  return map;
}

// Changes the cave the way the rules do: whatever changes gets the redraw
// bit, ground that goes tells its neighbours, moves keep their links.
struct Mutator {
  // The scene is a copy, but its members are pointers, so changes reach the same level the test
  // draws. The generator is a reference, so that all choices come from one sequence.
  Scene s;
  std::mt19937& random;

  jint& at(jint index) { return s.level->cells->data[index]; }
  jint rows() { return kavrel_Level::rowsOf(s.level->sizeWord); }
  jint columns() { return kavrel_Level::columnsOf(s.level->sizeWord); }
  // Rows and columns count from 1, so the border around the cave is never picked.
  jint randomCell() { return kavrel_Level::cellIndex(1 + jint(random() % rows()), 1 + jint(random() % columns())); }
  // The mask takes in the five element bits and the moving bit, so a cell counts as free only when
  // it is empty and no move passes through it.
  bool freeCell(jint index) {
    return kavrel_Level::isPlayable(index, s.level->sizeWord) && (at(index) & 0x3F) == 0;
  }
  bool busy(jint index) { return (at(index) & C::movingBit) != 0; }

  // The old word is needed to tell whether ground disappears, so the neighbours are told before
  // the cell is overwritten.
  void set(jint index, jint word) {
    if (C::elementOf(at(index)) == C::ground && C::elementOf(word) != C::ground)
      kavrel_Level::exposeGround(s.level->cells, index);
    at(index) = word | C::redrawBit;
  }

  // A resting element, with a timer or variation now and then.
  void changeSomeCells(int count) {
    static constexpr jint elements[] = {C::empty, C::cwall, C::wall, C::hcloser, C::vcloser, C::amoeba, C::diamond,
                                        C::stone, C::bomb, C::pickup, C::pfloor, C::eenemy, C::denemy,
                                        C::detonator, C::exit, C::player};
    for (int i = 0; i < count; i++) {
      jint index = randomCell();
      // Overwriting one cell of a running move would leave its other cells linked to nothing.
      if (busy(index)) continue;
      jint word = elements[random() % std::size(elements)];
      // The timer, 0 to 10, goes in from bit 16 and the variation, 0 to 3, from bit 28.
      if (random() % 3 == 0) word |= jint(random() % 11) << 16;
      if (random() % 3 == 0) word |= jint(random() % 4) << 28;
      if (random() % 4 == 0) word |= C::mirrorBit;
      set(index, word);
    }
  }

  struct Move {
    jint direction, side, sideLink, targetLink;
  };

  // Tries the given number of random cells and starts a move where a movable element rests and its
  // way is free. A straight move takes two cells, the mover and its target; a diagonal one also
  // takes the side cell it goes round by. Tries that don't fit are dropped, so fewer moves may
  // start.
  void startMoves(int count) {
    for (int i = 0; i < count; i++) {
      jint index = randomCell();
      jint element = C::elementOf(at(index));
      if (busy(index) || (element != C::stone && element != C::diamond && element != C::eenemy &&
                          element != C::player && element != C::bomb))
        continue;
      static constexpr jint directions[] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15};
      jint d = directions[random() % std::size(directions)];
      jint offset = kavrel_GameComponent::directionOffset->data[d];
      jint target = index + offset;
      if (!freeCell(target)) continue;
      jint side = -1, sideLink = 0;
      if (offset != -1 && offset != 1 && offset != -64 && offset != 64) {
        // A row is 64 cells, so a diagonal offset splits into a row part and a column part: 63
        // gives dy 64 and dx -1, -65 gives dy -64 and dx -1. Directions from 12 up go by the cell
        // above or below, the others by the cell to the left or right.
        jint dy = offset < -1 ? -64 : 64, dx = offset - dy;
        side = d >= 12 ? index + dy : index + dx;
        if (!freeCell(side)) continue;
        // The side link points back at the mover: a side cell to the left gets 1, right, and one
        // above gets 3, down.
        sideLink = d >= 12 ? (dy < 0 ? 3 : 2) : (dx < 0 ? 1 : 0);
      }
      // The target's link holds the opposite direction. A fall, 3, leaves a link with 2, up; the
      // diagonals pair 4 with 7, 5 with 6, 12 with 15 and 13 with 14.
      static constexpr jint reversed[16] = {1, 0, 3, 2, 7, 6, 5, 4, 0, 0, 0, 0, 15, 14, 13, 12};
      // The mask clears the moving bit, direction, phase and bits 24 to 27, and keeps the element,
      // timer and variation. The move then starts at phase 1.
      at(index) = (at(index) & 0xF0FF00DF) | d << 8 | 1 << 12 | C::movingBit;
      at(target) = C::link | C::movingBit | reversed[d] << 8;
      if (side >= 0) at(side) = C::link | C::movingBit | sideLink << 8;
    }
  }

  // Moves go on a phase; at phase 6 the mover lands in its target.
  void advanceMoves() {
    for (jint row = 1; row <= rows(); row++)
      for (jint column = 1; column <= columns(); column++) {
        jint index = kavrel_Level::cellIndex(row, column);
        jint word = at(index);
        // Links are passed over because the mover does the work for all cells of its move.
        if (!busy(index) || C::elementOf(word) == C::link || C::elementOf(word) == C::empty) continue;
        jint d = C::directionOf(word), phase = C::phaseOf(word);
        if (phase == 0 || phase == 7) continue;
        jint offset = kavrel_GameComponent::directionOffset->data[d];
        jint corner = -1, side = -1;
        if (offset != -1 && offset != 1 && offset != -64 && offset != 64) {
          jint dy = offset < -1 ? -64 : 64, dx = offset - dy;
          side = d >= 12 ? index + dy : index + dx;
          // The corner is the fourth cell of the 2 x 2 block of a diagonal move. It holds no link
          // to the move, so it gets its redraw bit by hand.
          corner = d >= 12 ? index + dx : index + dy;
        }
        if (phase < 6) {
          // Adding 0x1000 raises the phase by one. A move begun at 1 reaches 6 after five calls
          // and lands on the sixth.
          at(index) = word + 0x1000;
          if (corner >= 0) at(corner) |= C::redrawBit;
          continue;
        }
        // Landing clears the moving bit, direction and phase but keeps timer and variation. As the
        // moving bit is gone, the scan skips the element if it meets it again further on.
        at(index + offset) = (word & 0xFFFF00DF) | C::redrawBit | C::movedBit;
        at(index) = C::empty | C::redrawBit;
        if (side >= 0) at(side) = C::empty | C::redrawBit;
        if (corner >= 0) at(corner) |= C::redrawBit;
      }
    // The moved marks last only for this pass and must not reach the drawing or the next step.
    for (jint i = 0; i < kavrel_Level::gridSize; i++) at(i) &= ~C::movedBit;
  }

  // What the step's animation does to the graphics.
  void animate() {
    for (jint element = 0; element < C::elementCount; element++)
      if ((s.level->animatedMask >> element) & 1) s.level->graphicsAt(element)->advance();
    for (jint k = 0; k < kavrel_Level::pickupKinds; k++) s.level->graphicsAt(kavrel_Level::pickupSlot + k)->advance();
    s.level->graphicsAt(kavrel_Level::superDiamondSlot)->advance();
  }
};

Pixels viewPicture(Scene s) { return area(s, s.screen->viewLeft(), s.screen->viewTop(), 600, 600); }

// The view as a full redraw paints it; the buffer, the cells and the grid
// are put back, so the incremental drawing goes on from its own state.
Pixels fullRedrawLeavingNoTrace(Scene s) {
  // Four things are saved: the pixels, the cell words with their redraw bits, the redraw grid and
  // the drawn rectangle. If one stayed as the full redraw left it, later steps would no longer
  // test the incremental drawing.
  jintArray* buffer = s.screen->backBuffer->pixels;
  std::vector<jint> pixels(buffer->data, buffer->data + buffer->length);
  std::vector<jint> cells(s.level->cells->data, s.level->cells->data + kavrel_Level::gridSize);
  std::vector<jint> grid(s.level->redraw->data, s.level->redraw->data + kavrel_Level::gridSize);
  kavrel_Level* l = s.level;
  jint drawn[4] = {l->drawnX1, l->drawnY1, l->drawnX2, l->drawnY2};
  fullRedraw(s);
  // The picture has to be taken before the old pixels go back into the same buffer.
  Pixels full = viewPicture(s);
  std::copy(pixels.begin(), pixels.end(), buffer->data);
  std::copy(cells.begin(), cells.end(), s.level->cells->data);
  std::copy(grid.begin(), grid.end(), s.level->redraw->data);
  l->drawnX1 = drawn[0], l->drawnY1 = drawn[1], l->drawnX2 = drawn[2], l->drawnY2 = drawn[3];
  return full;
}

// Where two view pictures first differ, and the cells around that pixel.
std::string firstDifference(Scene s, const Pixels& a, const Pixels& b) {
  for (size_t i = 0; i < a.size(); i++) {
    if (a[i] == b[i]) continue;
    int x = s.screen->viewLeft() + int(i % 600), y = s.screen->viewTop() + int(i / 600);
    char text[400];
    // Cells are 50 pixels wide and count from 1, so x 120 lies in column 3.
    int column = x / 50 + 1, row = y / 50 + 1;
    int n = std::snprintf(text, sizeof text, "pixel (%d, %d) in cell (%d, %d):", x, y, row, column);
    for (int dr = -1; dr <= 1; dr++)
      for (int dc = -1; dc <= 1; dc++)
        n += std::snprintf(text + n, sizeof text - size_t(n), " %08x",
                           uint32_t(s.level->cells->data[kavrel_Level::cellIndex(row + dr, column + dc)]));
    return text;
  }
  return "none";
}

}  // namespace

TEST(IncrementalRedraw, MatchesAFullRedrawOverRandomCavesAndChanges) {
  // The fixed seed gives the same numbers on each run, so a failure can be repeated.
  std::mt19937 random(20261219);
  int stepsWithParticles = 0;
  for (int cave = 0; cave < 24; cave++) {
    int rowCount = 3 + int(random() % 22), columnCount = 3 + int(random() % 22);
    Scene s = sceneFor(randomMap(random, rowCount, columnCount), 1 + int(random() % 4), jlong(cave + 1), true);
    // The first paint happens before any change, so the steps below start from a finished picture.
    s.level->redrawStep();
    Mutator m{s, random};
    for (int step = 0; step < 30; step++) {
      // Running moves go on before new ones start, so a fresh move is drawn at phase 1 first.
      m.animate();
      m.advanceMoves();
      m.changeSomeCells(int(random() % 6));
      m.startMoves(int(random() % 6));
      s.level->stepParticles();
      for (int i = int(random() % 3); i > 0; i--) s.level->effectAt("dig", m.randomCell());
      if (random() % 3 == 0) {
        // Targets run from -300 to 1099, so the camera is also sent towards places outside the
        // cave.
        s.camera->targetX = jint(random() % 1400) - 300;
        s.camera->targetY = jint(random() % 1400) - 300;
      }
      s.camera->tick();
      if (s.level->particles->runningCount() > 0) stepsWithParticles++;
      s.level->redrawStep();
      // The incremental picture is read first, because the full redraw paints over the same back
      // buffer.
      Pixels incremental = viewPicture(s);
      Pixels full = fullRedrawLeavingNoTrace(s);
      ASSERT_EQ(incremental, full) << firstDifference(s, incremental, full) << ", cave " << cave << " (" << rowCount << " x " << columnCount << "), step "
                                   << step << ", view " << s.screen->viewLeft() << ", " << s.screen->viewTop();
    }
  }
  // Of the 720 steps more than 300 must have had particles running, or that part of the property
  // would hardly be tested.
  EXPECT_GT(stepsWithParticles, 300);
}
