/*
 * Decides which hint bubble appears during play, when and where. configure reads texts, animations
 * and places into arrays indexed by concept number. checkCell tests the triggers at the player's
 * cell, and fire queues the concepts of one that applies and may set the player's hintPending.
 * showRequested waits for the camera to rest and calls next, which picks the queue entry that show
 * then marks, places and opens. These steps share sequence, seqPos, the target and state, which is
 * above 0 while a bubble is up. The shown set and the queue can be written out and read back.
 */
#include "game/kavrel/Concepts.h"

#include <cstdint>
#include <cstring>

#include "game/kavrel/BubbleAnim.h"
#include "game/kavrel/BubbleHelp.h"
#include "game/kavrel/CaveHooks.h"
#include "game/kavrel/Game.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "lib/util/AsynVector.h"
#include "lib/util/InitStringTokenizer.h"
#include "lib/util/IntValueHashtable.h"
#include "lib/util/IntVector.h"
#include "platform/Parameters.h"
#include "platform/Resources.h"

J_DEFINE_CLASS(kavrel_Concepts, kavrel_GameComponent, nullptr)

namespace {

// The pieces of text between separators, each trimmed; empty ones dropped.
jStringArray* piecesOf(java_lang_String* text, jchar separator) {
  // Two passes, since the array's length must be known first: "a, ,b" split at ',' counts two
  // pieces, then stores "a" and "b".
  jint count = 0;
  for (jint from = 0; from <= text->count;) {
    jint end = text->indexOf(separator, from);
    if (end < 0) end = text->count;
    if (text->substring(from, end)->trim()->count > 0) count++;
    from = end + 1;
  }
  jStringArray* pieces = jNewArray<java_lang_String*>(count);
  count = 0;
  for (jint from = 0; from <= text->count;) {
    jint end = text->indexOf(separator, from);
    if (end < 0) end = text->count;
    java_lang_String* piece = text->substring(from, end)->trim();
    if (piece->count > 0) pieces->data[count++] = piece;
    from = end + 1;
  }
  return pieces;
}

// An anchor code from its text ("<3", ">0", "|-20", "40"), or fallback.
jint anchorOf(java_lang_String* text, jint fallback) {
  if (text == nullptr || text->trim()->count == 0) return fallback;
  return gui_InitStringTokenizer::parseAnchor(text->trim());
}

// A decimal number with an optional minus. Missing or empty text, a lone minus or another
// character such as '+' gives the fallback.
jint intOf(java_lang_String* text, jint fallback) {
  if (text == nullptr) return fallback;
  text = text->trim();
  if (text->count == 0) return fallback;
  jint sign = 1, at = 0, value = 0;
  if (text->chars[0] == '-') sign = -1, at = 1;
  if (at >= text->count) return fallback;
  for (; at < text->count; at++) {
    jchar c = text->chars[at];
    if (c < '0' || c > '9') return fallback;
    value = value * 10 + (c - '0');
    // Tested after each digit, so value cannot overflow: at most 16777215 * 10 + 9 is reached.
    if (value > 0xFFFFFF) return fallback;
  }
  return sign * value;
}

}  // namespace

kavrel_Concepts::kavrel_Concepts()
    : texts(jNewArray<jStringArray*>(maxConcepts)),
      anims(jNewArray<jcharArray*>(maxConcepts)),
      locations(jNewArray<jint>(maxConcepts)),
      shown(jNewArray<jlong>(2)),
      triggers(jnew<util_AsynVector>(10, 0)),
      sequence(jnew<util_IntVector>(10, 0)),
      index(jnew<util_IntValueHashtable>(101, 0.75f, -1)) {
  // -1 marks a concept without a place of its own; showAlone tests for it.
  for (jint& location : *locations) location = -1;
}

// ---- configuration ----------------------------------------------------------------------------

rt_Parameters* kavrel_Concepts::withHintFile(rt_Parameters* parameters, rt_Resources* resources) {
  java_lang_String* name = parameters == nullptr ? nullptr : parameters->get("concept.file"_j);
  if (name == nullptr) name = jnew<java_lang_String>(defaultHintFile, jint(strlen(defaultHintFile)));
  // Without such a resource the parameters come back unchanged, possibly null, which configure
  // accepts.
  if (resources == nullptr || resources->getResource(name) == nullptr) return parameters;
  auto* file = jnew<rt_FileParameters>(resources, name);
  return parameters == nullptr ? static_cast<rt_Parameters*>(file) : jnew<rt_DefaultParameters>(parameters, file);
}

void kavrel_Concepts::configure(rt_Parameters* parameters, rt_Parameters* gameParameters,
                                kavrel_BubbleHelp* bubbleGadget) {
  bubble = bubbleGadget;
  if (parameters != nullptr) {
    java_lang_String* names = parameters->get("names"_j);
    jStringArray* tokens = names == nullptr ? jNewArray<java_lang_String*>(0) : piecesOf(names, ',');
    // The position in "names" becomes the concept number, which is also the bit in the shown set.
    // Reordering the names would change what a stored set means.
    for (jint n = 0; n < tokens->length && n < maxConcepts; n++) readConcept(parameters, n, tokens->data[n]);
  }
  // Looked up only after the names have been entered in the index.
  escapeIndex = index->get("escape"_j);
  readDefaultPlace(gameParameters);
}

void kavrel_Concepts::readConcept(rt_Parameters* parameters, jint n, java_lang_String* token) {
  // The whole token is the lookup name, but only the part before ':' is the parameter key. "dig:1"
  // and "dig:2" are thus two concepts with the same text, animation and place.
  index->put(token, n);
  jint colon = token->indexOf(':');
  java_lang_String* key = colon < 0 ? token : token->substring(0, colon);
  java_lang_String* text = parameters->get(key);
  // The pieces between '|' are variants of the text, from which textFor picks by theme.
  texts->data[n] = text == nullptr ? jNewArray<java_lang_String*>(0) : piecesOf(text, '|');
  java_lang_String* anim = parameters->get(jnew<java_lang_StringBuffer>()->append(key)->append(".anim")->toString());
  anims->data[n] = anim == nullptr ? nullptr : anim->toCharArray();
  java_lang_String* loc = parameters->get(jnew<java_lang_StringBuffer>()->append(key)->append(".loc")->toString());
  if (loc != nullptr) {
    jStringArray* xy = piecesOf(loc, ',');
    // y goes in the upper half and x in the lower; the mask keeps a negative x from overwriting y.
    // x = -1 with y = 40 gives 0x0028FFFF.
    if (xy->length >= 2) locations->data[n] = anchorOf(xy->data[1], 0) << 16 | (anchorOf(xy->data[0], 0) & 0xFFFF);
  }
}

void kavrel_Concepts::readDefaultPlace(rt_Parameters* gameParameters) {
  java_lang_String* pos = gameParameters == nullptr ? nullptr : gameParameters->get("bubblehelp.pos"_j);
  if (pos == nullptr) return;
  jStringArray* parts = piecesOf(pos, ',');
  if (parts->length < 2) return;
  // A part that is not a number leaves the earlier default. Without a third part both y positions
  // are the same.
  defaultX = intOf(parts->data[0], defaultX);
  defaultY = intOf(parts->data[1], defaultY);
  defaultY2 = parts->length > 2 ? intOf(parts->data[2], defaultY) : defaultY;
}

jint kavrel_Concepts::numberOfName(java_lang_String* name) { return index->get(name); }

// Closes an open bubble and lets triggers that have fired do so again. The shown set stays, so
// hints seen in an earlier level still count as seen.
void kavrel_Concepts::resetLevel() {
  dropSequence();
  seqPos = 0;
  firedMask = 0;
  targetX = -1;
  targetY = 0;
  followPlayer = noAnim = false;
}

// ---- the shown set ----------------------------------------------------------------------------

jboolean kavrel_Concepts::isShown(jint n) {
  // A number out of range counts as shown, so it is never reported as fresh.
  if (n < 0 || n >= maxConcepts) return true;
  // One bit per concept: number 70 is bit 6 of the second long.
  return (shown->data[n >> 6] >> (n & 63)) & 1;
}

void kavrel_Concepts::markShown(jint n) {
  if (n >= 0 && n < maxConcepts) shown->data[n >> 6] |= jlong(uint64_t(1) << (n & 63));
}

void kavrel_Concepts::markShownByName(java_lang_String* name) { markShown(index->get(name)); }
jboolean kavrel_Concepts::isShownByName(java_lang_String* name) { return isShown(index->get(name)); }

void kavrel_Concepts::readShown(java_io_DataInputStream* in) {
  shown->data[0] = in->readLong();
  shown->data[1] = in->readLong();
}

void kavrel_Concepts::writeShown(java_io_DataOutputStream* out) {
  out->writeLong(shown->data[0]);
  out->writeLong(shown->data[1]);
}

void kavrel_Concepts::clearShown() { shown->data[0] = shown->data[1] = 0; }

// The queued words are written whole: a byte would keep the number and
// lose the flags, and a restored sticky trigger compares them.
void kavrel_Concepts::writeProgress(java_io_DataOutputStream* out) {
  // readProgress reads in this same order: position, count, the words, the fired mask.
  out->writeByte(seqPos);
  out->writeByte(sequence->elementCount);
  for (jint i = 0; i < sequence->elementCount; i++) out->writeInt(sequence->elementData->data[i]);
  out->writeInt(firedMask);
}

void kavrel_Concepts::readProgress(java_io_DataInputStream* in) {
  // The position is read signed because it may be -1, the count unsigned.
  jint pos = in->readByte();
  jint count = in->readUnsignedByte();
  sequence->elementCount = 0;
  for (jint i = 0; i < count; i++) {
    jint word = in->readInt();
    if (numberOf(word) >= 0) sequence->addElement(word);
  }
  // Checked against the words actually kept. A position outside them becomes -1, from which next
  // goes to entry 0.
  seqPos = pos < -1 || pos >= sequence->elementCount ? -1 : pos;
  firedMask = in->readInt();
}

// ---- the shell around ---------------------------------------------------------------------------

jboolean kavrel_Concepts::inDemo() {
  // Recorded input may hang on the game or, without one, on the player. During a demo fire leaves
  // hintPending alone.
  if (kavrelGame != nullptr && kavrelGame->demoInput != nullptr) return true;
  return player != nullptr && player->demo != nullptr;
}

// A running game's settings take precedence over the fields held here.
jint kavrel_Concepts::settingLevel() { return kavrelGame != nullptr ? kavrelGame->hintLevel() : hintLevel; }
jboolean kavrel_Concepts::settingBubbles() { return kavrelGame != nullptr ? kavrelGame->hintBubbles() : hintBubbles; }

jboolean kavrel_Concepts::dialogOpen() { return game != nullptr && game->dialogId != 0; }
jboolean kavrel_Concepts::playerInCave() { return player != nullptr && player->cell >= 0; }
jint kavrel_Concepts::cameraX() { return level == nullptr ? 0 : level->h()->cameraX(); }
jint kavrel_Concepts::cameraY() { return level == nullptr ? 0 : level->h()->cameraY(); }
jboolean kavrel_Concepts::cameraResting() { return level == nullptr || !level->h()->cameraMoving(); }

// The host character's reaction to the "escape" hint: one of four
// animations; the host keeps an animation it already plays.
void kavrel_Concepts::hostReactsToEscape() {
  if (rnd == nullptr || level == nullptr) return;
  // Draws from 0 to 99 split into 27, 26, 27 and 20 chances.
  jint r = rnd->nextInt(100);
  level->h()->hostReact(r < 27 ? 6 : r < 53 ? 12 : r < 80 ? 18 : 19);
}

void kavrel_Concepts::hideShowing() {
  if (state > 0 && bubble != nullptr) bubble->close();
  state = 0;
}

void kavrel_Concepts::dropSequence() {
  sequence->elementCount = 0;
  hideShowing();
}

// ---- triggers ---------------------------------------------------------------------------------

jboolean kavrel_Concepts_Trigger::conditionHolds(jint word, kavrel_PlayerInfo* info, jintArray* cells) {
  // The low 16 bits say what is tested: a cell of the cave, the tool or a counter of the player.
  // Bits 24-30 hold the value. A subject that cannot be read makes the condition false, even when
  // it asks for a difference.
  jint subject = word & 0xFFFF;
  jint value = (word >> 24) & 0x7F;
  jint actual;
  if (subject >= kavrel_Concepts::firstCellSubject) {
    if (cells == nullptr || subject >= cells->length) return false;
    actual = kavrel_Cell::elementOf(cells->data[subject]);
  } else if (info == nullptr) {
    return false;
  } else if (subject == kavrel_Concepts::toolSubject) {
    actual = info->tool();
  } else if (subject < kavrel_PlayerInfo::counterCount) {
    actual = info->get(subject);
  } else {
    return false;
  }
  // A stored 127 means -1 in this test, but 127 in the equality test below.
  if (word & kavrel_Concepts::differBit) return actual != (value >= 64 ? value - 128 : value);  // signed 7 bits
  return actual == value;
}

jboolean kavrel_Concepts_Trigger::conditionsHold(kavrel_PlayerInfo* info, jintArray* cells) {
  // No list means no restriction; otherwise every condition must hold.
  if (conditions == nullptr) return true;
  for (jint word : *conditions)
    if (!conditionHolds(word, info, cells)) return false;
  return true;
}

void kavrel_Concepts::checkCell(jint cell, jboolean moving) {
  jintArray* cells = level == nullptr ? nullptr : level->cells;
  // Triggers are tried in order. Each one that fires replaces the queue of the one before, so the
  // last wins unless a stop flag ends the scan earlier.
  for (jint i = 0; i < triggers->elementCount; i++) {
    // A trigger that is not sticky fires once until resetLevel clears the mask.
    if (firedMask & firedBit(i)) continue;
    auto* t = static_cast<kavrel_Concepts_Trigger*>(triggers->elementAt(i));
    jint first = t->concepts->length == 0 ? -1 : t->concepts->data[0];
    // The queue holds words without the stop flag, so it is masked off before the search.
    jboolean queued = first != -1 && sequence->indexOf(first & ~stopFlag, 0) >= 0;
    if (t->coversCell(cell) && t->conditionsHold(info, cells) && t->allows(moving)) {
      // A sticky trigger whose hints are still queued for the same target is not fired again,
      // which would close and restart its bubble at each check. Its stop flag still ends the scan.
      if (t->sticky && queued && targetX == t->targetX && targetY == t->targetY) {
        if (first & stopFlag) return;
        continue;
      }
      if (fire(t, i, cell)) return;
    } else if (t->sticky && queued) {
      dropSequence();
      targetX = -1;
      targetY = 0;
    }
  }
}

// Queues the trigger's concepts; true when one of them stops the scan.
jboolean kavrel_Concepts::fire(kavrel_Concepts_Trigger* t, jint i, jint cell) {
  if (!t->sticky) firedMask |= firedBit(i);
  dropSequence();
  seqPos = 0;
  targetX = t->targetX;
  targetY = t->targetY;
  followPlayer = targetX >= 0;
  noAnim = false;
  jboolean stop = false;
  // Going backwards and inserting at the front keeps the written order. seqPos restarts at 0 at
  // each concept that may appear unasked, and the final decrement leaves it just before the first
  // of them, because next advances before it shows. With A, B, C where only B may appear it goes
  // 1, 0, 1 and ends at 0, so next shows entry 1, B. If none may, it ends on the last entry and
  // next wraps to the first.
  for (jint j = t->concepts->length - 1; j >= 0; j--) {
    jint word = t->concepts->data[j];
    jint n = numberOf(word);
    // A name the concepts do not know has nothing to show; only a stop
    // written before it still counts.
    if (n < 0) {
      if (word & stopFlag) stop = true;
      continue;
    }
    sequence->insertElementAt(word & ~stopFlag, 0);
    seqPos++;
    if (n == escapeIndex) hostReactsToEscape();
    if (word & staysPut) followPlayer = false;
    if (word & noAnimFlag) noAnim = true;
    if (!inDemo()) {
      jint e = settingLevel();
      // With bubbles switched off, only a trigger checked at cell 0 that has no player to follow
      // can still appear unasked.
      if (!settingBubbles() && (cell != 0 || followPlayer)) e = -1;
      // Level 0 brings up only hints not seen yet, a higher one repeats them, a negative one none.
      // The entry stays queued in any case, so a click can still ask for it.
      if ((word & neverAlone) || e < 0 || (e == 0 && isShown(n))) {
        followPlayer = false;
      } else {
        if (player != nullptr) player->hintPending = 1;
        seqPos = 0;
      }
    }
    if (word & stopFlag) stop = true;
  }
  seqPos--;
  return stop;
}

// ---- showing ------------------------------------------------------------------------------------

java_lang_String* kavrel_Concepts::textFor(jint n, jint theme) {
  if (n < 0 || n >= maxConcepts || texts->data[n] == nullptr || texts->data[n]->length == 0) return ""_j;
  jStringArray* variants = texts->data[n];
  // A theme beyond the variants takes the last one: theme 5 of three variants gives index 2.
  jint pick = theme < 0 ? 0 : theme < variants->length ? theme : variants->length - 1;
  return variants->data[pick];
}

jboolean kavrel_Concepts::next(jboolean manual) {
  if (!playerInCave()) return false;
  jint count = sequence->elementCount;
  // Steps on and wraps after the last entry. With an empty queue concept 0 is shown.
  seqPos = seqPos + 1 >= count ? 0 : seqPos + 1;
  jint n = count == 0 ? 0 : numberOf(sequence->elementData->data[seqPos]);
  jboolean more = count > 1 && seqPos != count - 1;
  return show(n, more, manual);
}

jint kavrel_Concepts::placement(jboolean more, jboolean& pointing) {
  // Packs the place into one word: x in bits 0-11, its side in 12-13, no frame in 15, y in 16-27,
  // its side in 28-29, and bit 31 when more hints follow. The target's lower two bits are the
  // side, the rest the coordinate.
  jint x, y, sideX, sideY, noFrame = 0;
  pointing = false;
  if (targetX < 0) {
    x = defaultX;
    // A negative targetY or an open dialog selects the second default height.
    y = targetY < 0 || dialogOpen() ? defaultY2 : defaultY;
    sideX = 1;
    sideY = y == defaultY2 ? 1 : 0;
  } else if (targetX < 100) {
    // Targets below 100 are cells: 42 is column 10 with side 2. They are turned into pixels
    // relative to the camera.
    x = (targetX >> 2) * cellSize - cameraX() - 20;
    y = (targetY >> 2) * cellSize - cameraY() - 30;
    // A cell outside the view cannot be pointed at, so the bubble goes to the default place.
    if (x < 0 || x > 599 || y < 0 || y > 599) {
      x = defaultX;
      y = defaultY;
      sideX = 1;
      sideY = 0;
    } else {
      // The cave's pixels are the play field's; the bubble's are the root's.
      if (game != nullptr && game->host != nullptr) {
        x += game->host->inner->x1;
        y += game->host->inner->y1;
      }
      sideX = targetX & 3;
      sideY = targetY & 3;
      pointing = true;
    }
  } else {
    // Targets from 100 up are pixels already: 402 is x = 100 with side 2. Neither the camera nor
    // the field's corner is added.
    x = targetX >> 2;
    y = targetY >> 2;
    sideX = targetX & 3;
    sideY = targetY & 3;
    noFrame = 1 << 15;
    pointing = true;
  }
  // Each coordinate has 12 bits; a negative or larger one would spill into the side and flag bits.
  x = x < 0 ? 0 : x > 4095 ? 4095 : x;
  y = y < 0 ? 0 : y > 4095 ? 4095 : y;
  jint word = x | sideX << 12 | noFrame | y << 16 | sideY << 28 | 1 << 30;
  return more ? word | jint(0x80000000u) : word;
}

jboolean kavrel_Concepts::show(jint n, jboolean more, jboolean quiet) {
  // Read before markShown, which would make it false. A hint counts as shown even when there is no
  // bubble gadget.
  jboolean fresh = !isShown(n);
  markShown(n);
  if (bubble == nullptr) return fresh;
  jcharArray* script = noAnim || n < 0 || n >= maxConcepts ? nullptr : anims->data[n];
  // The script is sent with value 0, the text with the packed word, which is never 0 since bit 30
  // is set.
  bubble->command(gui_Gadget::CMD_SET_VALUE, 0, script);
  jint theme = level == nullptr ? 0 : level->themeIndex;
  jboolean pointing;
  jint word = placement(more, pointing);
  bubble->command(gui_Gadget::CMD_SET_VALUE, word, textFor(n, theme));
  bubble->setState(pointing ? 1 : 0);
  gui_GadgetPanel* owner = game != nullptr && game->host != nullptr ? game->host->holder : nullptr;
  bubble->open(owner, false);
  // Set before track, which returns at once while state is not above 0.
  state = 1;
  track();
  if (!quiet) bubble->startAppear(25, 20);
  return fresh;
}

// A hint alone has no trigger: it points where its ".loc" says, else it
// stands at the default place.
jboolean kavrel_Concepts::showAlone(java_lang_String* name) {
  jint n = index->get(name);
  if (n < 0) return false;
  // With the queue empty, a click closes this bubble instead of stepping on.
  sequence->elementCount = 0;
  seqPos = 0;
  jint location = locations->data[n];
  // The cast brings back the sign of x: 0xFFFF becomes -1. Without a place both are -1, which in
  // placement means the second default height.
  targetX = location == -1 ? -1 : jint(jshort(location & 0xFFFF));
  targetY = location == -1 ? -1 : location >> 16;
  followPlayer = false;
  noAnim = false;
  return show(n, false, false);
}

void kavrel_Concepts::hide(jint result) {
  if (state > 0) {
    if (bubble != nullptr) bubble->close();
    // Result 0 leaves -1, others 0; result 7 then goes on to the next queue entry, even if no
    // bubble was up.
    state = result == 0 ? -1 : 0;
  }
  if (result == 7) next(true);
}

// Opens the bubble as it was last set up: text and place are not sent again and nothing is marked.
void kavrel_Concepts::reopen() {
  if (bubble == nullptr) return;
  gui_GadgetPanel* owner = game != nullptr && game->host != nullptr ? game->host->holder : nullptr;
  bubble->open(owner, false);
  state = 1;
}

// ---- following the play -------------------------------------------------------------------------

jboolean kavrel_Concepts::isPlayerUnderBubble(jboolean onlyMoving) {
  if (bubble == nullptr || player == nullptr || level == nullptr || player->cell < 0) return false;
  jint word = level->cells->data[player->cell];
  if (onlyMoving && !(word & kavrel_Cell::movingBit)) return false;
  // A moving player is drawn between two cells, so the offset for its phase and direction is added
  // to the cell's corner.
  jint offset = (word & kavrel_Cell::movingBit) ? moverOffset(kavrel_Cell::phaseOf(word), kavrel_Cell::directionOf(word)) : 0;
  jint fieldX = game != nullptr && game->host != nullptr ? game->host->inner->x1 : 0;
  jint fieldY = game != nullptr && game->host != nullptr ? game->host->inner->y1 : 0;
  // Column and row 1 are drawn at the cave's corner (0 is its border).
  jint x = ((player->cell & 63) - 1) * cellSize - cameraX() + unpackX(offset) + fieldX;
  // The cell index is row * 64 + column: 195 is row 3, column 3, two cell sizes from the cave's
  // corner on both axes.
  jint y = ((player->cell >> 6) - 1) * cellSize - cameraY() + unpackOffsetY(offset) + fieldY;
  return bubble->intersects(x, y, x + cellSize, y + cellSize);
}

void kavrel_Concepts::track() {
  if (state <= 0) return;
  // A bubble tied to a target gives way once the player moves beneath it; otherwise its animation
  // advances one step.
  if (followPlayer && isPlayerUnderBubble(true)) {
    hide(1);
    return;
  }
  if (bubble != nullptr && bubble->anim != nullptr) bubble->anim->step();
}

void kavrel_Concepts::onPress(jint) {
  // A press leaves a bubble alone that watches for the player beneath it, and does nothing while
  // hintPending is negative.
  if (followPlayer || state <= 0 || (player != nullptr && player->hintPending < 0)) return;
  if (bubble != nullptr) bubble->close();
  state = -1;
}

void kavrel_Concepts::onHostClick() {
  // playerInCave also proves that player is not null, so it must come before alive.
  if (dialogOpen() || !playerInCave() || !player->alive) return;
  if (kavrelGame != nullptr && kavrelGame->state != kavrel_Game::playing) return;
  if (level != nullptr && level->rotation != 0) return;
  if (state > 0) {
    // With a bubble up, a click walks through the queue and closes the bubble at the last entry.
    if (sequence->elementCount > 1 && seqPos < sequence->elementCount - 1) {
      next(true);
    } else {
      if (bubble != nullptr) bubble->close();
      state = 0;
    }
    return;
  }
  // With no bubble up, the click asks for a hint through the player's step; a request already
  // pending is kept.
  if (player->hintPending == 0) player->hintPending = 2;
}

jint kavrel_Concepts::showRequested(jboolean manual) {
  // The place is worked out from the camera once, when the bubble opens, so the request is put off
  // until the camera rests.
  if (!cameraResting()) return -1;
  if (!playerInCave()) return 0;
  // A hint seen for the first time pauses the input for pauseAfterHint steps, a repeated one for a
  // single step.
  return next(manual) ? pauseAfterHint : 1;
}
