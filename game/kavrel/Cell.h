// The cell word: one int per cell of the cave.
//
//   bits 0-4    element           bit 5 in motion (or, empty, vacated this scan)
//   bit 6       redraw            bit 7 moved this scan
//   bits 8-11   direction         bits 12-14 move phase (7: arrived last scan)
//   bit 15      leaves a link     bits 16-23 timer or stage
//   bits 24-27  sub-kind          bits 28-31 graphics variation
#pragma once
#include "runtime/Types.h"

// Fieldless: the level, the rules, the player and the drawing share it.
struct kavrel_Cell {
  enum Element : jint {
    empty, ground, cwall, wall, exit, hcloser, vcloser, amoeba, diamond, stone, sstone, dynamite, bomb,
    hammer, boot, pickup, pfloor, cfloor, eenemy, denemy, player, detonator, warp, boom, start, link,
    elementCount
  };
  static constexpr jint elementMask = 0x1F;
  static constexpr jint movingBit = 0x20;
  static constexpr jint redrawBit = 0x40;
  static constexpr jint movedBit = 0x80;
  static constexpr jint directionShift = 8;
  static constexpr jint phaseShift = 12;
  static constexpr jint leavesLinkBit = 0x8000;
  static constexpr jint timerShift = 16;
  static constexpr jint subKindShift = 24;
  static constexpr jint mirrorBit = 1 << 27;
  static constexpr jint variationShift = 28;
  static constexpr jint exitSlot = 15;  // the open exit's graphics slot
  static constexpr jint hiddenBorder = cwall | (1 << timerShift);

  static constexpr jint elementOf(jint word) { return word & elementMask; }
  static constexpr jint directionOf(jint word) { return (word >> directionShift) & 15; }
  static constexpr jint phaseOf(jint word) { return (word >> phaseShift) & 7; }
};
