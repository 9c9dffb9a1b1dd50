// Runs small caves through the rules: a level made of a cave text and
// settings, the player placed on its 'S', the input of a recorded solution,
// a number of steps, and the cave text that comes out. The table of cases
// is tests/game/kavrel/rules.caves; its format is described at its top.
#pragma once
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/kavrel/CaveHooks.h"
#include "game/kavrel/CaveRun.h"
#include "game/kavrel/DemoInput.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"
#include "tests/game/kavrel/CaveFixture.h"

namespace caverules {

using C = kavrel_Cell;
using I = kavrel_PlayerInfo;

// One glyph per cell by element (and pick-up kind, super diamond); '_' is
// an empty cell, also in the cave text.
inline char glyphOf(jint word) {
  static const char glyphs[] = "_.#+e-|@*ow=gTLp~}><S!%xsX";
  jint e = word & 31;
  if (e == C::diamond && (word & (1 << 24))) return '$';
  if (e == C::pickup) return "ptdrz?????????????"[(word >> 24) & 15];
  return e < C::elementCount ? glyphs[e] : '?';
}

inline std::string caveOf(kavrel_Level* level) {
  std::string text;
  for (jint row = 1; row <= kavrel_Level::rowsOf(level->sizeWord); row++) {
    for (jint column = 1; column <= kavrel_Level::columnsOf(level->sizeWord); column++)
      text += glyphOf(level->cells->data[kavrel_Level::cellIndex(row, column)]);
    text += '\n';
  }
  return text;
}

// A level file whose map is the given rows, with parameter lines before it.
inline std::string levelFile(const std::vector<std::string>& parameters, const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& p : parameters) text += p + "\n";
  text += "map=";
  for (size_t i = 0; i < rows.size(); i++) text += "\"" + rows[i] + "\"" + (i + 1 < rows.size() ? "\\\n" : "\n");
  return text;
}

// A running small cave: the level with its player and statistics.
struct SmallCave {
  kavrel_CaveRun* run;
  kavrel_Level* level;
  kavrel_Player* player;
  kavrel_PlayerInfo* info;

  // The level starts; with started, it runs at once (no start animation)
  // with the player on the 'S' of the text.
  SmallCave(const std::string& file, const std::string& input, jboolean started = true,
            kavrel_CaveHooks* hooks = nullptr) {
    run = jnew<kavrel_CaveRun>(cavetest::archive({{"t.lev", file}}), "t.lev"_j, hooks);
    level = run->level;
    player = run->player;
    info = run->info;
    run->begin(cavetest::str("0,1,0" + input));
    if (!started) return;
    level->startState = 0;
    jint at = kavrel_Level::findElement(level->cells, level->sizeWord, C::player, 0);
    if (at >= 0) player->spawn(at);
  }
  void steps(jint n) {
    for (jint i = 0; i < n; i++) level->tick(1);
  }
};

}  // namespace caverules
