// Episodes and the levels in them. An episode is a parameter file that
// names its level files. A "land" episode is played level by level and
// keeps a progress state per level (done, skipped) and the super gems; a
// "demo" episode replays recorded levels, one not shown yet on each load;
// any other type is a plain list of levels.
//
// Sections: the episode and the level choice (Map.cpp); reading and
// checking an episode file (MapEpisodeFile.cpp); what the map asks of the
// rest of the game (MapLinks.cpp).
#pragma once
#include "game/kavrel/GameComponent.h"

class java_io_DataInputStream;
class java_io_DataOutputStream;
class kavrel_Level;
class kavrel_PlayerInfo;
class rt_DefaultPrefixParameters;
class rt_FileParameters;
class rt_Parameters;
class rt_Resources;

class kavrel_Map : public kavrel_GameComponent {
  J_CLASS(kavrel_Map)

public:
  // Level states of a land episode.
  static constexpr jint notDone = 0;
  static constexpr jint completed = 1;
  static constexpr jint skipped = 255;

  // The progress record holds the position and the count in one byte each.
  static constexpr jint maxLevels = 255;
  // The shown demo levels are the bits of one int, one per level after the
  // first.
  static constexpr jint maxDemoLevels = 32;

  // What levelDone answers.
  static constexpr jint nextLevel = 0;
  static constexpr jint episodeDone = 1;
  static constexpr jint demoDone = 2;
  static constexpr jint gameOver = -1;

  // The user property (kept in the preferences, with the window and sound
  // settings) that holds the demo levels already shown: bit k for level k + 1.
  static java_lang_String* demoLevelsKey();

  kavrel_Map(rt_Resources* resources, kavrel_PlayerInfo* playerInfo, kavrel_Level* level);

  // ---- interfaces -----------------------------------------------------------
  // The episode of game mode n: the game parameter "map." + n, else the
  // default episode.
  void select(jint n);
  // Reads and checks the episode file; a fault in it is an IOException that
  // names the file and its line. The same file again keeps the progress,
  // except that a demo episode chooses its next level.
  void loadEpisode(java_lang_String* file);
  // The level file to play now, or null when the position is outside the
  // episode. In a demo, also hands the level's recorded input to the game.
  java_lang_String* levelAt();
  // What the HUD and the level list show for a level file.
  java_lang_String* displayName(java_lang_String* levelFile);
  // The environment's text for a level file ("level." + its stem), null
  // when there is none.
  java_lang_String* titleText(java_lang_String* levelFile);
  // What comes after the level that just ended: nextLevel, episodeDone,
  // demoDone or gameOver.
  jint levelDone();
  void newGame();

  // For the statistics: how many super gems the levels before the current
  // one hold (0 outside a land episode).
  jint gemsBeforeLevel();
  jint levelCount() { return levels == nullptr ? 0 : levels->length; }

  // The map part of a saved game: position, count, state bytes.
  void save(java_io_DataOutputStream* out);
  void read(java_io_DataInputStream* in);

  // A demo entry "prefix, input": both trimmed, the input null without a
  // comma.
  static java_lang_String* demoPrefixOf(java_lang_String* entry);
  static java_lang_String* demoInputOf(java_lang_String* entry);

  // ---- fields ---------------------------------------------------------------
  rt_Resources* resources;        // where episode files are read from
  kavrel_PlayerInfo* playerInfo;  // the game's statistics
  kavrel_Level* level;            // the cave the levels are played in
  java_lang_String* episodeFile;
  jintArray* gemCounts;  // [j]: super gems in levels 1..j; land episodes only
  java_lang_String* defaultEpisode;
  jint episodeNumber;
  // The episode's own values, and what the levels see: the episode itself,
  // or in a demo episode a view that puts the demo level's prefix first.
  rt_FileParameters* episode;
  rt_Parameters* parameters;
  rt_DefaultPrefixParameters* demoView;
  jStringArray* levels;
  jint current;
  java_lang_String* levelPath;
  jboolean land, demo;
  jint progressLength;
  jbyteArray* states;  // per level; land episodes only

private:
  void readEpisodeFile(java_lang_String* file);
  jboolean isDemoEpisode();
  void chooseDemoLevel();
  void useDemoEntry();
  void setState(jint index, jint state);
  static java_lang_String* stemOf(java_lang_String* levelFile, java_lang_String* path);

  // MapEpisodeFile.cpp
  void readLevelList();
  void readSuperGems();
  void checkDemoEntries();
  [[noreturn]] void episodeError(java_lang_String* key, jint valueIndex, java_lang_String* what);

  // MapLinks.cpp: the game's parameters, texts and user properties, its
  // demo input and random generator, the saved game, the hints, the level
  // list and the cut-scenes.
  java_lang_String* gameParameter(java_lang_String* key);
  java_lang_String* text(java_lang_String* key);
  rt_Parameters* userProperties();
  void startDemoInput(java_lang_String* input);
  void reseedFromClock();
  jboolean saveGame();
  jboolean loadSavedGame();
  jboolean wasHintShown(java_lang_String* hint);
  void setPendingHint(java_lang_String* hint);
  void showHint(java_lang_String* hint);
  jboolean continuing();
  jint startChoice();
  jint levelListSelection();
  void restartCutScene();
};
