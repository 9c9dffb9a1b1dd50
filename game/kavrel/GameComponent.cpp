/*
 * Computes the direction and motion tables the cave shares, so that movers are placed by lookup
 * instead of by trigonometry. clinit fills directionOffset first, because subCell and the
 * pixelOffset loop read it.
 */
#include "game/kavrel/GameComponent.h"

#include <cmath>

J_DEFINE_CLASS(kavrel_GameComponent, sp_GameComponent, kavrel_GameComponent::clinit)

jintArray* kavrel_GameComponent::directionOffset;
jintArray* kavrel_GameComponent::subCellOffset;
jintArray* kavrel_GameComponent::pixelOffset;
jintArray* kavrel_GameComponent::transposition;
jintArray* kavrel_GameComponent::turn;
jintArray* kavrel_GameComponent::frameStep;
jintArray* kavrel_GameComponent::walk4;
jintArray* kavrel_GameComponent::walk8;
jintArray* kavrel_GameComponent::groundEdgeBits;

namespace {

jint roundedHalfUp(double v) { return jint(std::floor(v + 0.5)); }

// The column and row steps of a direction's cell offset.
jint dxOf(jint offset) { return offset - ((offset + 65 + 32) / 64 - 1) * 64; }
// The bias keeps the division on non-negative numbers, so it rounds down: -63 gives 34 / 64 - 1 =
// -1, and dxOf then gives 1.
jint dyOf(jint offset) { return (offset + 65 + 32) / 64 - 1; }

}  // namespace

jint kavrel_GameComponent::arcAlong(jint phase) {
  return roundedHalfUp(cellSize * std::sin(phase * M_PI / 14));
}

jint kavrel_GameComponent::arcAcross(jint phase) {
  return roundedHalfUp(cellSize - cellSize * std::cos(phase * M_PI / 14));
}

jint kavrel_GameComponent::subCell(jint phase, jint direction) {
  jint offset = directionOffset->data[direction];
  jint dx = dxOf(offset), dy = dyOf(offset);
  if (phase == 0 || offset == 0) return 0;
  if (direction < 4) return pack(dx * straightStep(phase), dy * straightStep(phase));
  jint s = arcAlong(phase), c = arcAcross(phase);
  // Directions 12-15 swap the two arc parts, so they leave the cell vertically while 4-7 leave it
  // sideways; at phase 3 the parts are 31 and 11 pixels.
  if (direction >= 12) return pack(dx * c, dy * s);
  return pack(dx * s, dy * c);
}

void kavrel_GameComponent::clinit() {
  directionOffset = jArrayOf<jint>(-1, 1, -64, 64, -65, -63, 63, 65, 0, 0, 0, 0, -65, -63, 63, 65);
  subCellOffset = jNewArray<jint>(phases * 16);
  for (jint phase = 0; phase < phases; phase++)
    for (jint d = 0; d < 16; d++) subCellOffset->data[phase * 16 + d] = subCell(phase, d);
  pixelOffset = jNewArray<jint>(16);
  for (jint d = 0; d < 16; d++) {
    jint offset = directionOffset->data[d];
    pixelOffset->data[d] = pack(dxOf(offset) * cellSize, dyOf(offset) * cellSize);
  }
  // Swapping x and y turns a flat arc into a steep one: up-right (5, -63) becomes down-left on the
  // steep arc (14, 63). Directions 8-11 have no counterpart.
  transposition = jArrayOf<jint>(2, 3, 0, 1, 12, 14, 13, 15, -1, -1, -1, -1, 4, 6, 5, 7);
  turn = jArrayOf<jint>(2, 3, 1, 0);
  frameStep = jArrayOf<jint>(1, -1, 0, 0, -1, 1, 1, -1, 0, 0, 0, 0, 1, -1, -1, 1);
  // The walks are running steps, added one after another: -1, 2, -65, 128 visits left, right, up
  // and down.
  walk4 = jArrayOf<jint>(-1, 2, -65, 128);
  walk8 = jArrayOf<jint>(-65, 1, 1, 62, 2, 62, 1, 1);
  // The bit a ground neighbour gets, by its place in walk8: it names the
  // side of that neighbour where the ground ends.
  groundEdgeBits = jArrayOf<jint>(0x80000040u, 0x08000040, 0x40000040, 0x02000040, 0x01000040, 0x20000040,
                                  0x04000040, 0x10000040);
}
