// The cave rules' cost per cell and step: a 62 x 62 cave full of stones
// falling and rolling off each other, diamonds, enemies in open rooms and
// amoeba growing fast, stepped without drawing. The cave starts afresh every
// 200 steps (outside the timing) so that it stays busy. Prints nanoseconds
// per cell per step; the aim is under 10.
#include <chrono>
#include <cstdio>
#include <string>

#include "game/kavrel/CaveRun.h"
#include "game/kavrel/Level.h"
#include "platform/Resource.h"
#include "platform/ZipResources.h"
#include "runtime/Startup.h"

namespace {

// Bands of stones and diamonds over empty rows, rooms with enemies, amoeba
// in the corners, a floor of walls every 15 rows.
std::string busyCave() {
  std::string map = "amoebaSpeed=20\nlevelTime=-1\nmap=";
  for (int row = 0; row < 62; row++) {
    std::string line;
    for (int column = 0; column < 62; column++) {
      char c = ' ';
      int band = row % 15;
      if (band == 14) c = (column % 9 == 4) ? ' ' : '+';
      else if (band < 3) c = (column + row) % 3 == 0 ? '*' : 'o';
      else if (band == 7 && column % 10 == 5) c = column % 20 == 5 ? '>' : '<';
      else if (band == 10 && column % 13 == 0) c = '@';
      else if (band == 12 && column % 2 == 0) c = '.';
      line += c;
    }
    if (row == 0) line[0] = 'S';
    map += "\"" + line + "\"" + (row < 61 ? "\\\n" : "\n");
  }
  return map;
}

}  // namespace

int main(int argc, char** argv) {
  jStartRuntime(argc, argv);
  std::string text = busyCave();
  jbyteArray* bytes = jNewArray<jbyte>(jint(text.size()));
  for (size_t i = 0; i < text.size(); i++) bytes->data[i] = jbyte(text[i]);
  auto* set = jnew<rt_ZipResources>();
  set->addEntry("b.lev"_j, jnew<rt_Resource>("b.lev"_j, bytes, 0, bytes->length), nullptr);

  const int rounds = 60, stepsPerRound = 200;
  double seconds = 0;
  long moving = 0;
  for (int round = 0; round < rounds; round++) {
    auto* run = jnew<kavrel_CaveRun>(set, "b.lev"_j);
    run->begin("0,1,0"_j);
    kavrel_Level* level = run->level;
    level->startState = 0;  // enemies and amoeba run from the first step
    auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < stepsPerRound; s++) level->tick(1);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (jint i = 0; i < kavrel_Level::gridSize; i++) moving += (level->cells->data[i] & 0x3F) > 32;
  }
  double cellSteps = 62.0 * 62.0 * rounds * stepsPerRound;
  printf("cave: %.2f ns per cell per step (62 x 62, %d steps; %.1f moving cells at the end of a round)\n",
         seconds * 1e9 / cellSteps, rounds * stepsPerRound, double(moving) / rounds);
  return 0;
}
