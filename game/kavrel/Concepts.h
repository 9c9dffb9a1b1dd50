// The hints ("concepts"): the game's elements explained while the player
// plays. A level names triggers, each a rectangle of cells with conditions;
// when the player steps into one, its hints are queued and the first is
// shown in the hint bubble (gadget 130 of the play field) with its text and
// usually a small animated example. The host character gives the next one
// when clicked. Which hints a profile has seen is a 128-bit set saved with
// the game.
//
// Configuration, through the global parameters under "concept.":
//   names          the concept names, ',' between them (name i is concept i,
//                  at most 128); a name may carry a suffix after ':' that
//                  only tells it apart in the index
//   <key>          the texts, '|' between variants (one per theme number)
//   <key>.anim     the animation script of the hint bubble
//   <key>.loc      where a hint shown on its own points: x, y anchor codes
// and "kavrel.bubblehelp.pos" (x, y, optional y2): the bubble's place when
// a hint has no target.
//
// The level's triggers: see ConceptsTrigger.cpp.
#pragma once
#include "game/kavrel/GameComponent.h"
#include "gui/Rect.h"

class java_io_DataInputStream;
class java_io_DataOutputStream;
class kavrel_BubbleHelp;
class kavrel_Concepts;
class kavrel_Level;
class kavrel_Player;
class kavrel_PlayerInfo;
class rt_Parameters;
class rt_Resources;
class util_AsynVector;
class util_IntValueHashtable;
class util_IntVector;

class kavrel_Concepts_Trigger : public gui_Rect {
  J_CLASS(kavrel_Concepts_Trigger)

public:
  // x1..x2, y1..y2 in cells, x2 and y2 exclusive.
  kavrel_Concepts_Trigger(kavrel_Concepts* owner, jint x1, jint y1, jint x2, jint y2)
      : gui_Rect(x1, y1, x2, y2), owner(owner) {}

  jboolean coversCell(jint cell) { return contains(cell & 63, cell >> 6); }
  jboolean allows(jboolean moving) { return moving ? direction >= 0 : direction <= 0; }
  jboolean conditionsHold(kavrel_PlayerInfo* info, jintArray* cells);
  // One condition word against the statistics and the cave.
  static jboolean conditionHolds(jint word, kavrel_PlayerInfo* info, jintArray* cells);

  jintArray* concepts = nullptr;    // flags | concept number, per named concept
  jintArray* conditions = nullptr;  // null: none
  jint targetX = -1, targetY = -1;  // anchor codes; targetX -1: none
  jboolean sticky = false;
  jint direction = 0;  // 1 only while moving, -1 only when not, 0 both
  kavrel_Concepts* owner;
};

class kavrel_Concepts : public kavrel_GameComponent {
  J_CLASS(kavrel_Concepts)

public:
  static constexpr jint maxConcepts = 128;
  static constexpr jint bubbleId = 130;
  // Flags of a trigger's concept word.
  static constexpr jint neverAlone = 0x40000000;  // '!' never opens by itself
  static constexpr jint staysPut = 0x20000000;    // '$' does not follow the player
  static constexpr jint noAnimFlag = 0x8000000;   // '~' shown without its animation
  static constexpr jint stopFlag = 0x1000000;     // '|' ends the trigger scan
  static constexpr jint numberMask = 0x7F;
  // A name that "names" does not list: its number is kept apart from the
  // flags, so that it never reads as a flag and never as a concept.
  static constexpr jint missingName = 0x80;
  static constexpr jint flagMask = neverAlone | staysPut | noAnimFlag | stopFlag;
  // The concept of a word, -1 for a missing name.
  static jint numberOf(jint word) { return (word & missingName) ? -1 : word & numberMask; }
  // Condition words.
  static constexpr jint toolSubject = 11;
  static constexpr jint firstCellSubject = 64;
  static constexpr jint differBit = jint(0x80000000u);
  // A shown hint holds the player's input this many steps.
  static constexpr jint pauseAfterHint = 13;

  kavrel_Concepts();

  // ---- configuration ----------------------------------------------------------
  // Reads the concepts from parameters and the bubble's default place from
  // gameParameters (either may be null); bubble may be null.
  void configure(rt_Parameters* parameters, rt_Parameters* gameParameters, kavrel_BubbleHelp* bubble);
  // The parameters with the hint file behind them: the file that the key
  // "concept.file" names, else kavrel/concepts; the parameters alone when
  // there is no such file.
  static rt_Parameters* withHintFile(rt_Parameters* parameters, rt_Resources* resources);
  static constexpr const char* defaultHintFile = "kavrel/concepts";
  // The level's trigger list ("-" or null: none).
  void setTriggers(java_lang_String* list);
  // What is wrong with a trigger list, or null when every trigger has a
  // rectangle and names only known concepts (for the data check).
  java_lang_String* checkTriggers(java_lang_String* list);
  jint numberOfName(java_lang_String* name);
  // A level (re)starts: no trigger has fired, nothing is queued or shown.
  void resetLevel();

  // ---- the shown set ----------------------------------------------------------
  jboolean isShown(jint n);
  void markShown(jint n);
  void markShownByName(java_lang_String* name);
  jboolean isShownByName(java_lang_String* name);
  void readShown(java_io_DataInputStream* in);
  void writeShown(java_io_DataOutputStream* out);
  void clearShown();
  void writeProgress(java_io_DataOutputStream* out);
  void readProgress(java_io_DataInputStream* in);

  // ---- the play -----------------------------------------------------------------
  void checkCell(jint cell, jboolean moving);
  jboolean next(jboolean manual);
  jboolean show(jint n, jboolean more, jboolean quiet);
  // A hint by name on its own (the menu's "resume" and "restart").
  jboolean showAlone(java_lang_String* name);
  void hide(jint result);
  void track();
  void onPress(jint bits);
  void onHostClick();
  jboolean isPlayerUnderBubble(jboolean onlyMoving);
  void reopen();
  // The player's step asks for the requested hint: the steps its input
  // pauses (13 for a hint new to the profile, 1 for one seen before), 0
  // when nothing could be shown, -1 while the camera still moves.
  jint showRequested(jboolean manual);

  // The text of concept n for a theme: its variant of that number, the last
  // one for higher numbers, "" when it has none.
  java_lang_String* textFor(jint n, jint theme);
  // The placement word and pointing flag for the current target.
  jint placement(jboolean more, jboolean& pointing);

  // ---- the options ----------------------------------------------------------------
  // How readily hints open (-1 never, 0 only new ones, 1 all) and whether
  // bubbles open by themselves: the game's options (its options dialog);
  // these fields serve when the game has no options dialog, or no game is
  // around.
  jint hintLevel = 1;
  jboolean hintBubbles = true;
  jint settingLevel();
  jboolean settingBubbles();

  // ---- fields ------------------------------------------------------------------------
  jArray<jStringArray*>* texts;
  jArray<jcharArray*>* anims;
  jintArray* locations;
  jlongArray* shown;
  util_AsynVector* triggers;
  jint seqPos = 0;
  jint firedMask = 0;
  util_IntVector* sequence;
  jint targetX = -1, targetY = 0;
  jint defaultX = 400, defaultY = 300, defaultY2 = 300;
  jint escapeIndex = -1;
  kavrel_BubbleHelp* bubble = nullptr;
  util_IntValueHashtable* index;
  jboolean followPlayer = false;
  jboolean noAnim = false;
  jint state = 0;
  // The cave the triggers look at and the player they hold; the game's
  // level and player unless a test gives its own.
  kavrel_Level* level = nullptr;
  kavrel_Player* player = nullptr;
  kavrel_PlayerInfo* info = nullptr;

  // Bit i of firedMask, 0 for triggers past the first 32 (never tracked).
  static jint firedBit(jint trigger) { return trigger >= 0 && trigger < 32 ? jint(1u << trigger) : 0; }

private:
  void readConcept(rt_Parameters* parameters, jint n, java_lang_String* token);
  void readDefaultPlace(rt_Parameters* gameParameters);
  void queue(kavrel_Concepts_Trigger* trigger, jint cell);
  jboolean fire(kavrel_Concepts_Trigger* trigger, jint i, jint cell);
  void dropSequence();
  void hideShowing();
  void hostReactsToEscape();
  jboolean inDemo();
  jboolean dialogOpen();
  jboolean playerInCave();
  jint cameraX();
  jint cameraY();
  jboolean cameraResting();
  kavrel_Concepts_Trigger* parseTrigger(java_lang_String* text, java_lang_StringBuffer* faults);
};
