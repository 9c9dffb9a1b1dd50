// The statistics of a game: eleven counters, the selected tool, the score
// at the start of the level, and the profile's name and options. Counters
// and the tool are kept masked in memory (every read unmasks, every write
// masks), so that a memory scanner finds no plain score or life count.
// A value is capped at its counter's maximum and has no lower bound.
#pragma once
#include "game/kavrel/GameComponent.h"

class gui_Gadget;
class java_io_DataInputStream;
class java_io_DataOutputStream;
class rt_Parameters;

class kavrel_PlayerInfo : public kavrel_GameComponent {
  J_CLASS(kavrel_PlayerInfo)

public:
  enum Counter : jint {
    lives, time, diamonds, score, bombs, hammers, boots, skips, levels, superGems, doublePoints, counterCount
  };
  enum Tool : jint { noTool = 0, hand = 1, bombTool = 4, hammerTool = 5, bootTool = 6 };

  static constexpr jint counterMask = jint(0x6D2B79F5u);
  static constexpr jint secondMask = jint(0x1B873593u);

  static jint maximumOf(jint counter);
  // The HUD gadget that shows a counter, or 0.
  static jint hudGadgetOf(jint counter);

  kavrel_PlayerInfo();

  jint get(jint counter) { return counters->data[counter] ^ counterMask; }
  jint set(jint counter, jint value);
  jint add(jint counter, jint delta) { return set(counter, get(counter) + delta); }
  jint increment(jint counter) { return add(counter, 1); }
  jboolean use(jint counter);

  jint tool() { return selectedTool ^ secondMask; }
  void selectTool(jint newTool);
  void cycleTool(jboolean backward);

  jint levelStart() { return levelStartScoreMasked ^ secondMask; }
  void setLevelStart(jint value) { levelStartScoreMasked = value ^ secondMask; }
  // At level start the score is remembered, for a lost life or a skip.
  void rememberLevelStart() { setLevelStart(get(score)); }

  void levelReset(jint seconds, jint diamondsNeeded);
  void newGame();
  void init();
  jint lifeBonus(jint defaultBonus);
  jint skipBonus(jint defaultBonus);
  void setEpisodeGems();

  void save(java_io_DataOutputStream* out, jboolean oneLifeLess);
  void read(java_io_DataInputStream* in, jboolean withHud);

  jintArray* counters;
  jint levelStartScoreMasked;
  jint selectedTool;
  jStringArray* toolTips;  // bomb, hammer, boot: the tip at count 0, then at a positive count
  java_lang_String* name;
  jint style;
  jint mode;
  jboolean noTimeLimit;

private:
  jint storeCapped(jint counter, jint value);
  jint bonusFor(jint counter, java_lang_String* key, jint defaultBonus);
  void showOnHud(jint counter, jint value);
  void showDigit(jint id, jint value);
  void showNumber(jint id, jint value);
  jboolean isToolCounter(jint counter) { return counter >= bombs && counter <= boots; }

  // PlayerInfoLinks.cpp: the HUD, the player, the hints and the episode.
  gui_Gadget* hud(jint id);
  void tellHintsPlayerCell();
  void stopMouseRepeat();
  rt_Parameters* episodeParameters();
  jboolean isLandEpisode();
  jint episodeGemsBeforeLevel();
  java_lang_String* parameterText(java_lang_String* key);

  static jStringArray* digitTexts;

public:
  static void clinit();
};
