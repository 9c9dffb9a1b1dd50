// The running-level record, saved inside a saved game.
//
// This version writes recordTag first and, after the level's own state, the
// restart countdown, the start delay and the exit graphics, so that a game
// saved while a lost life counts down, while the start animation waits or
// while the exit fades in resumes where it was. A record without the tag is
// the older form: it starts with the size word, and those three are derived
// (no countdown, the full start delay, the exit graphics from exitState).
//
// Every cell word is checked before any cell changes.
#include "game/kavrel/Level.h"

#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "lib/java/lang/Integer.h"

using C = kavrel_Cell;

namespace {

[[noreturn]] void badRecord(const char* what, jint value) {
  java_lang_StringBuffer* text = jnew<java_lang_StringBuffer>();
  text->append("saved level: ")->append(what)->append(" (")->append(value)->append(jchar(')'));
  jThrow(jnew<java_io_IOException>(text->toString()));
}

[[noreturn]] void badCell(const char* fault, jint row, jint column, jint word) {
  java_lang_StringBuffer* text = jnew<java_lang_StringBuffer>();
  text->append("saved level: the cell at row ")->append(row)->append(", column ")->append(column);
  text->append(": ")->append(fault)->append(" (0x")->append(java_lang_Integer::toUnsignedString(word, 4))->append(jchar(')'));
  jThrow(jnew<java_io_IOException>(text->toString()));
}

jint checkedRange(jint value, jint low, jint high, const char* what) {
  if (value < low || value > high) badRecord(what, value);
  return value;
}

}  // namespace

void kavrel_Level::save(java_io_DataOutputStream* out) {
  out->writeInt(recordTag);
  out->writeInt(sizeWord);
  for (jint row = 1; row <= rowsOf(sizeWord); row++)
    for (jint column = 1; column <= columnsOf(sizeWord); column++) out->writeInt(cells->data[cellIndex(row, column)]);
  out->writeInt(animatedMask);
  out->writeInt(amoebaCount);
  if (amoebaCount != 0) {
    out->writeInt(amoebaPressure);
    out->writeInt(amoebaGrowable);
    out->writeInt(amoebaScan);
    out->writeInt(amoebaTarget);
    out->writeInt(amoebaStartDirection);
    out->writeBoolean(amoebaEnclosed);
  }
  out->writeBoolean(detonating);
  out->writeInt(diamondAmbientCount);
  out->writeInt(denemyAmbientCount);
  out->writeInt(eenemyAmbientCount);
  out->writeInt(freezeTimer);
  out->writeInt(exitState);
  out->writeInt(done);
  out->writeByte(startState);
  out->writeInt(restartCountdown);
  // The delay counts on below 0 while the start animates and after it;
  // every value up to 0 means the same, and the record keeps 0.
  out->writeInt(startDelay > 0 ? startDelay : 0);
  out->writeByte(exitGraphics);
  out->writeInt(exitAlpha);
  textY = -50;
  savePlayerAndHints(out);
}

const char* kavrel_Level::savedCellFault(jint word, jint index, jint size) {
  jint element = elementOf(word), direction = directionOf(word), phase = phaseOf(word);
  if (element >= C::elementCount) return "no such element";
  if (element == C::empty) return nullptr;  // empty or vacated: flags only
  // An explosion and a start cell use bit 5 for their own animation.
  if (element == C::boom || element == C::start) return nullptr;
  jboolean moving = (word & movingBit) != 0;
  if (element == C::link && !moving) return "a link at rest";
  if ((moving || phase != 0) && directionOffset->data[direction] == 0) return "a move without a direction";
  if (moving && phase == 7) return "a move past its last phase";
  if (!moving && phase >= 1 && phase <= 6) return "a move phase at rest";
  // A floor's passing object leaves through the floor, not into a cell.
  jboolean leavesCell = element != C::pfloor && element != C::cfloor;
  if (moving && leavesCell && !isPlayable(index + directionOffset->data[direction], size))
    return "a move out of the cave";
  return nullptr;
}

void kavrel_Level::readCells(java_io_DataInputStream* in) {
  jint rows = rowsOf(sizeWord), columns = columnsOf(sizeWord);
  jintArray* read = jNewArray<jint>(gridSize);
  for (jint row = 1; row <= rows; row++)
    for (jint column = 1; column <= columns; column++) {
      jint index = cellIndex(row, column);
      jint word = in->readInt();
      if (const char* fault = savedCellFault(word, index, sizeWord)) badCell(fault, row, column, word);
      read->data[index] = word;
    }
  for (jint row = 1; row <= rows; row++)
    for (jint column = 1; column <= columns; column++) {
      jint index = cellIndex(row, column);
      cells->data[index] = read->data[index] | redrawBit;
    }
}

void kavrel_Level::load(java_io_DataInputStream* in) {
  jint first = in->readInt();
  jboolean tagged = first == recordTag;
  jint size = tagged ? in->readInt() : first;
  if (size != sizeWord) jThrow(jnew<java_io_IOException>("msm"_j));
  readCells(in);
  animatedMask = in->readInt();
  amoebaCount = in->readInt();
  if (amoebaCount != 0) {
    amoebaPressure = in->readInt();
    amoebaGrowable = in->readInt();
    amoebaScan = in->readInt();
    amoebaTarget = in->readInt();
    amoebaStartDirection = in->readInt();
    amoebaEnclosed = in->readBoolean();
  }
  detonating = in->readBoolean();
  diamondAmbientCount = in->readInt();
  denemyAmbientCount = in->readInt();
  eenemyAmbientCount = in->readInt();
  restartAmbients();
  freezeTimer = in->readInt();
  exitState = checkedRange(in->readInt(), -exitOpeningSteps, 1, "exit state");
  done = in->readInt();
  startState = checkedRange(in->readByte(), -1, 1, "start state");
  if (tagged)
    readExtension(in);
  else
    exitGraphicsFromState();
  loadPlayerAndHints(in);
  wobbleCell = -1;
}

void kavrel_Level::readExtension(java_io_DataInputStream* in) {
  restartCountdown = checkedRange(in->readInt(), 0, restartSteps, "restart countdown");
  startDelay = checkedRange(in->readInt(), 0, startDelaySteps, "start delay");
  jint slot = in->readByte();
  if (slot != C::cwall && slot != exitSlot) badRecord("exit graphics", slot);
  setExitGraphics(slot, checkedRange(in->readInt(), 0, 256, "exit alpha"));
}

// The older record keeps only exitState: an exit that has begun to open
// shows the exit graphics at the alpha its fade has reached.
void kavrel_Level::exitGraphicsFromState() {
  if (exitState == 0)
    setExitGraphics(C::cwall, 0);
  else if (exitState < 0)
    setExitGraphics(exitSlot, (exitState + 14) * 256 / 14);
  else
    setExitGraphics(exitSlot, 0);
}
