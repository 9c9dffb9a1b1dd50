// Shared helpers for the cave model's tests: an archive of level files in
// memory, a level on it, and writers for both cave text forms (the inverse
// of the character table, written out here from the element list).
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/kavrel/Level.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"
#include "platform/Resource.h"
#include "platform/ZipResources.h"
#include "runtime/J.h"

namespace cavetest {

inline java_lang_String* str(const std::string& s) { return jStringFromAnsi(s.c_str(), jint(s.size())); }

inline rt_ZipResources* archive(const std::map<std::string, std::string>& files) {
  auto* set = jnew<rt_ZipResources>();
  for (const auto& [name, text] : files) {
    jbyteArray* bytes = jNewArray<jbyte>(jint(text.size()));
    for (size_t i = 0; i < text.size(); i++) bytes->data[i] = jbyte(text[i]);
    set->addEntry(str(name), jnew<rt_Resource>(str(name), bytes, 0, jint(text.size())), nullptr);
  }
  return set;
}

inline kavrel_Level* levelOn(rt_Resources* resources, kavrel_PlayerInfo* info = nullptr, jlong seed = 1) {
  auto* level = jnew<kavrel_Level>(resources, info == nullptr ? jnew<kavrel_PlayerInfo>() : info);
  level->rnd = jnew<kavrel_Rnd>();
  level->rnd->setSeed(seed);
  return level;
}

// A level loaded from one file "t.lev" with the given text, and started.
inline kavrel_Level* startedLevel(const std::string& fileText, jlong seed = 1) {
  kavrel_Level* level = levelOn(archive({{"t.lev", fileText}}), nullptr, seed);
  level->loadLevel("t.lev"_j);
  level->start();
  return level;
}

// The characters of the cave text and the cell words they stand for.
struct Glyph {
  char c;
  jint word;
};
inline const std::vector<Glyph>& glyphs() {
  using C = kavrel_Cell;
  static const std::vector<Glyph> list = {
      {' ', C::empty},   {'.', C::ground},  {'#', C::cwall},   {'+', C::wall},      {'e', C::exit},
      {'-', C::hcloser}, {'|', C::vcloser}, {'@', C::amoeba},  {'*', C::diamond},   {'$', C::diamond | 1 << 24},
      {'o', C::stone},   {'w', C::sstone},  {'=', C::dynamite}, {'g', C::bomb},     {'T', C::hammer},
      {'L', C::boot},    {'p', C::pickup},  {'t', C::pickup | 1 << 24}, {'d', C::pickup | 2 << 24},
      {'r', C::pickup | 3 << 24}, {'z', C::pickup | 4 << 24}, {'~', C::pfloor}, {'}', C::cfloor},
      {'>', C::eenemy},  {'<', C::denemy},  {'S', C::player},  {'!', C::detonator}, {'%', C::warp},
      {'x', C::boom | 0x20}, {'s', C::start}, {'X', C::link | 0x20},
  };
  return list;
}

inline char glyphOf(jint word) {
  for (const Glyph& g : glyphs())
    if (g.word == word) return g.c;
  return '?';
}

// Cave text of the playable cells, one row per line.
inline std::string caveText(kavrel_Level* level) {
  std::string text;
  for (jint row = 1; row <= kavrel_Level::rowsOf(level->sizeWord); row++) {
    for (jint column = 1; column <= kavrel_Level::columnsOf(level->sizeWord); column++) {
      jint w = level->cells->data[kavrel_Level::cellIndex(row, column)];
      text += glyphOf((w & 0x1F) == kavrel_Cell::ground ? kavrel_Cell::ground : w & 0x0F00003F);
    }
    text += '\n';
  }
  return text;
}

// Hint-animation rows of a grid: digit, '$' timer, '&' sub-kind, '^' boom
// variant, element. Covers what the tests write.
inline std::string richText(jintArray* cells, jint size) {
  using C = kavrel_Cell;
  static const char hex[] = "0123456789ABCDEF";
  std::string text;
  for (jint row = 1; row <= kavrel_Level::rowsOf(size); row++)
    for (jint column = 1; column <= kavrel_Level::columnsOf(size); column++) {
      jint w = cells->data[kavrel_Level::cellIndex(row, column)] & 0x0FFFFFFF;  // no variation
      jint e = w & 0x1F;
      bool facingRight = e == C::player && (w & C::mirrorBit) != 0;
      // On ground the upper bits are its edges, which the rows do not hold.
      jint sub = e == C::ground ? 0 : (w >> 24) & (facingRight ? 7 : 15);
      jint timer = (w >> 16) & 0x1F;
      if (e == C::boom) {
        jint variant = (w >> 21) & 7;
        text += variant ? std::string("^") + hex[variant] : "";
        text += 'x';
        continue;
      }
      jint tableBits = e == C::link ? 0x20 : 0;
      if ((w & 0x20) != tableBits || ((w >> 8) & 15) != 0) text += char('0' + ((w >> 8) & 15));
      if (timer != 0) text += std::string("$") + hex[timer / 7];
      if (facingRight) {
        if (sub) text += std::string("&") + hex[sub];
        text += 's';
        continue;
      }
      jint base = e | tableBits;
      if (e == C::pickup && sub >= 1 && sub <= 4) {  // '$' is the timer here: a super diamond is &1*
        base |= sub << 24;
        sub = 0;
      }
      if (sub) text += std::string("&") + hex[sub];
      text += glyphOf(base);
    }
  return text;
}

}  // namespace cavetest
