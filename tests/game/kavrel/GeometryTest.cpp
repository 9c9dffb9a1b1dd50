/*
 * Checks the fixed lookup tables behind cell movement against values worked out by hand. Two
 * helpers turn packed pixel pairs and cell offsets, where one row is 64 cells, into plain x and y
 * pairs, so tables with different encodings can be compared. The tests share no mutable state and
 * read the tables directly, so a changed entry shows up as a mismatch at its phase, direction or
 * walk index.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/kavrel/GameComponent.h"

using G = kavrel_GameComponent;

namespace {

struct Offset {
  jint x, y;
  bool operator==(const Offset&) const = default;
};

Offset subCell(jint phase, jint direction) {
  // Each phase owns a run of 16 direction entries, so phase 2, direction 5 is entry 37.
  jint v = G::subCellOffset->data[phase * 16 + direction];
  return {G::unpackX(v), G::unpackOffsetY(v)};
}

// Column and row steps of a cell offset.
Offset steps(jint offset) {
  for (jint dy = -1; dy <= 1; dy++)
    for (jint dx = -1; dx <= 1; dx++)
      if (dx + dy * 64 == offset) return {dx, dy};
  // No real step equals this pair, so an offset outside the 3 by 3 neighbourhood fails the
  // comparison; 0 is inside it and gives {0, 0}.
  return {99, 99};
}

}  // namespace

TEST(CaveGeometry, StraightMovesFollowTheWorkedSteps) {
  // A 50 pixel cell is crossed in seven phases, rounded to the nearest pixel: phase 4 gives 200 /
  // 7 = 28.57, hence 29.
  const jint worked[] = {0, 7, 14, 21, 29, 36, 43};
  for (jint phase = 0; phase < 7; phase++) {
    jint d = worked[phase];
    EXPECT_EQ(subCell(phase, 0), (Offset{-d, 0})) << phase;
    EXPECT_EQ(subCell(phase, 1), (Offset{d, 0})) << phase;
    EXPECT_EQ(subCell(phase, 2), (Offset{0, -d})) << phase;
    EXPECT_EQ(subCell(phase, 3), (Offset{0, d})) << phase;
  }
}

TEST(CaveGeometry, RollsFollowAQuarterCircle) {
  const Offset arc[] = {{0, 0}, {11, 1}, {22, 5}, {31, 11}, {39, 19}, {45, 28}, {49, 39}};
  for (jint phase = 0; phase < 7; phase++) {
    jint s = arc[phase].x, c = arc[phase].y;
    // The worked values lie on the circle of radius 50 around the corner.
    if (phase > 0) {
      // Whole-pixel rounding needs the tolerance: phase 1 gives hypot(11, 49), about 50.2.
      EXPECT_NEAR(std::hypot(double(s), 50.0 - c), 50.0, 1.0);
    }
    EXPECT_EQ(subCell(phase, 4), (Offset{-s, -c}));
    EXPECT_EQ(subCell(phase, 5), (Offset{s, -c}));
    EXPECT_EQ(subCell(phase, 6), (Offset{-s, c}));
    EXPECT_EQ(subCell(phase, 7), (Offset{s, c}));
    EXPECT_EQ(subCell(phase, 12), (Offset{-c, -s}));  // steep arcs swap the two
    EXPECT_EQ(subCell(phase, 15), (Offset{c, s}));
    for (jint d = 8; d < 12; d++) EXPECT_EQ(subCell(phase, d), (Offset{0, 0}));
  }
}

TEST(CaveGeometry, PackedPositionsReadBack) {
  for (jint x : {-600, -1, 0, 49, 3099})
    for (jint y : {-50, 0, 1, 3099}) {
      jint biased = G::pack(x, y) + G::xBias;
      EXPECT_EQ(G::unpackX(biased), x);
      EXPECT_EQ(biased >> G::ySh, y);
      EXPECT_EQ(G::unpackOffsetY(G::pack(x, y)), y);
    }
}

TEST(CaveGeometry, DirectionTablesAgree) {
  for (jint d = 0; d < 16; d++) {
    jint offset = G::directionOffset->data[d];
    Offset step = steps(offset);
    jint pixels = G::pixelOffset->data[d];
    EXPECT_EQ((Offset{G::unpackX(pixels), G::unpackOffsetY(pixels)}), (Offset{step.x * 50, step.y * 50})) << d;
    jint t = G::transposition->data[d];
    if (offset == 0) {
      EXPECT_EQ(t, -1);
      continue;
    }
    // Transposing swaps x and y, turns a flat arc steep, and undoes itself.
    EXPECT_EQ(steps(G::directionOffset->data[t]), (Offset{step.y, step.x})) << d;
    EXPECT_EQ(G::transposition->data[t], d);
    if (d >= 4) {
      EXPECT_NE(t >= 12, d >= 12);
    }
  }
  for (jint d = 0; d < 4; d++) {
    Offset step = steps(G::directionOffset->data[d]);
    // A quarter turn clockwise on screen (y grows downward).
    EXPECT_EQ(steps(G::directionOffset->data[G::turn->data[d]]), (Offset{-step.y, step.x})) << d;
    // Flipping the lowest bit must reverse a straight direction, pairing 0 with 1 and 2 with 3.
    EXPECT_EQ(G::directionOffset->data[d ^ 1], -G::directionOffset->data[d]);
  }
}

TEST(CaveGeometry, NeighbourWalksAndGroundEdges) {
  jint at = 0;
  const jint four[] = {-1, 1, -64, 64};
  // The table holds differences between successive neighbours, so the running sum matters: -1,
  // then +2 reaches 1, then -65 reaches -64.
  for (jint k = 0; k < 4; k++) EXPECT_EQ(at += G::walk4->data[k], four[k]);
  at = 0;
  const jint eight[] = {-65, -64, -63, -1, 1, 63, 64, 65};
  // The bit a ground cell reads for where its non-ground neighbour lies.
  auto sideBit = [](jint towardsExposer) -> uint32_t {
    switch (towardsExposer) {
      case -1: return 0x01000000;
      case 1: return 0x02000000;
      case -64: return 0x04000000;
      case 64: return 0x08000000;
      case -65: return 0x10000000;
      case -63: return 0x20000000;
      case 63: return 0x40000000;
      case 65: return 0x80000000;
    }
    return 0;
  };
  for (jint k = 0; k < 8; k++) {
    EXPECT_EQ(at += G::walk8->data[k], eight[k]);
    // The neighbour sees the centre from the opposite side: at k = 0 it lies at -65, so the centre
    // is at +65 and the expected value is 0x80000040.
    EXPECT_EQ(uint32_t(G::groundEdgeBits->data[k]), sideBit(-eight[k]) | 0x40) << k;
  }
}
