// The base of the game's components, and the cave geometry they share.
//
// Cells are indexed row * 64 + column. Pixel offsets are packed into one int
// as x + y * 2^18 (x as the sign-extended low 16 bits); a position that has
// to be read back alone carries a bias of 2^17 on x.
#pragma once
#include "game/sp/GameComponent.h"

class kavrel_Game;
class kavrel_Rnd;

class kavrel_GameComponent : public sp_GameComponent {
  J_CLASS(kavrel_GameComponent)

public:
  kavrel_GameComponent() : kavrelGame(nullptr), rnd(nullptr) {}

  kavrel_Game* kavrelGame;
  kavrel_Rnd* rnd;

  // ---- cave geometry --------------------------------------------------------
  static constexpr jint cellSize = 50;
  static constexpr jint phases = 7;  // sub-cell offsets exist for phases 0-6
  static constexpr jint ySh = 18;
  static constexpr jint xBias = 1 << 17;

  static constexpr jint pack(jint x, jint y) { return x + y * (1 << ySh); }
  static constexpr jint unpackX(jint packed) { return jint(jshort(packed & 0xFFFF)); }
  // y of an offset (no bias on x): the bias keeps the x part from borrowing.
  static constexpr jint unpackOffsetY(jint packed) { return (packed + xBias) >> ySh; }

  // Per direction 0-15: the cell offset (0 left, 1 right, 2 up, 3 down,
  // 4-7 the diagonals, 12-15 the diagonals on their steep arc).
  static jintArray* directionOffset;
  // phase * 16 + direction: where a mover is drawn, relative to its cell.
  static jintArray* subCellOffset;
  static jintArray* pixelOffset;
  static jintArray* transposition;
  static jintArray* turn;
  static jintArray* frameStep;
  static jintArray* walk4;
  static jintArray* walk8;
  static jintArray* groundEdgeBits;

  // The straight move of phase i: (50 i + 3) / 7 pixels.
  // Where a mover of (phase, direction) is drawn. Phase 7 (a floor's carried
  // object still wholly in the cell it came from) is the whole cell step,
  // the row the 112-entry table does not have.
  static jint moverOffset(jint phase, jint direction) {
    return phase >= phases ? pixelOffset->data[direction & 15] : subCellOffset->data[phase * 16 + (direction & 15)];
  }

  static jint straightStep(jint phase) { return (cellSize * phase + 3) / 7; }
  // The quarter circle of radius 50 that a roll follows: the sideways and
  // the downward part at phase i.
  static jint arcAlong(jint phase);
  static jint arcAcross(jint phase);

  static void clinit();

private:
  static jint subCell(jint phase, jint direction);
};
