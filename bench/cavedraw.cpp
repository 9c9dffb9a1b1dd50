// Cave drawing speed: the 600 x 600 view of a 62 x 62 cave painted into the
// screen's back buffer, once in full and incrementally after steps in which
// 20 stones fall and 200 animated cells (diamonds changing frame every step)
// lie in and around the view. Prints microseconds per redraw (best of
// several rounds, one core).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "game/kavrel/Camera.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/LevelItemGraphics.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"
#include "game/kavrel/Screen.h"
#include "platform/ZipResources.h"
#include "platform/image/Image.h"
#include "runtime/Startup.h"

namespace {

using C = kavrel_Cell;
using G = kavrel_Level_ItemGraphics;

double bestMicroseconds(const std::function<void()>& prepare, const std::function<void()>& work, int calls) {
  double best = 1e9;
  for (int round = 0; round < 7; round++) {
    double total = 0;
    for (int i = 0; i < calls; i++) {
      prepare();
      auto start = std::chrono::steady_clock::now();
      work();
      total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
    best = std::min(best, total / calls);
  }
  return best;
}

// Sprites with a translucent rim, so blending is part of the cost.
rt_image_Image* spriteSheet(int rows, int frames) {
  auto* image = jnew<rt_image_Image>(frames * 60, rows * 60, rt_image_Image::alphaTransparency);
  for (int y = 0; y < rows * 60; y++)
    for (int x = 0; x < frames * 60; x++) {
      int u = x % 60, v = y % 60;
      bool rim = u < 10 || u >= 50 || v < 10 || v >= 50;
      image->pixels->data[y * image->scan + x] = jint((rim ? 0x80000000u : 0xFF000000u) | uint32_t(x * 997 + y * 31));
    }
  return image;
}

rt_image_Image* tile(int w, int h) {
  auto* image = jnew<rt_image_Image>(w, h, 0);
  for (int i = 0; i < w * h; i++) image->pixels->data[i] = jint(0xFF000000u | uint32_t(i * 2654435761u >> 8));
  return image;
}

const char* const sheetSlots[] = {"cwall", "wall", "diamond", "stone", "amoeba", "eenemy", "exit", "boom"};
constexpr jint slotNumbers[] = {2, 3, 8, 9, 50, 18, 15, 23};

void loadGraphics(kavrel_Level* level, rt_Resources* resources) {
  resources->put("sprites.png"_j, spriteSheet(8, 8));
  resources->put("empty.png"_j, tile(100, 100));
  resources->put("ground.png"_j, tile(50, 50));
  level->graphicsAt(0);
  auto set = [&](jint slot, const std::string& definition, bool restingFirst = false) {
    G* g = G::parse(resources, jStringFromAnsi(definition.c_str(), jint(definition.size())), restingFirst);
    g->level = level;
    level->graphics->data[slot] = g;
  };
  set(0, "0,empty.png,0,0,2,2");
  set(1, "0,ground.png,0,0,1,1");
  for (int row = 0; row < 8; row++)
    set(slotNumbers[row], "0,sprites.png,0," + std::to_string(row) + ",1,1,8,1,8,1,true", slotNumbers[row] == 18);
  level->graphics->data[C::amoeba] = level->graphics->data[50];
  level->graphics->data[C::exit] = level->graphics->data[2];
  level->graphicsAt(1)->buildGroundEdges(nullptr);
}

struct Bench {
  kavrel_Level* level;
  kavrel_Camera* camera;
  kavrel_Screen* screen;
  jint viewRow = 20, viewColumn = 20;  // the view's top-left cell
  jint fallers[20];
};

Bench build() {
  auto* resources = jnew<rt_ZipResources>();
  auto* level = jnew<kavrel_Level>(resources, jnew<kavrel_PlayerInfo>());
  level->rnd = jnew<kavrel_Rnd>();
  level->rnd->setSeed(42);
  std::string map;
  const char cells[] = "   ....#+o*@>";
  for (int r = 0; r < 62; r++) {
    map += '"';
    for (int c = 0; c < 62; c++) map += cells[(r * 131 + c * 71 + r * c * 7) % (sizeof cells - 1)];
    map += '"';
  }
  level->parseCave(jStringFromAnsi(map.c_str(), jint(map.size())));
  loadGraphics(level, resources);
  level->buildVariationTables();
  level->randomizeVariations();
  level->computeGroundEdges();
  level->updateAnimatedMask();
  auto* camera = jnew<kavrel_Camera>(level);
  auto* screen = jnew<kavrel_Screen>(level, camera);
  screen->resetView();
  Bench b{level, camera, screen, 20, 20, {}};
  camera->setPosition((b.viewColumn - 1) * 50, (b.viewRow - 1) * 50);
  // 200 diamonds in and around the view; 20 stones above empty cells.
  jint placed = 0;
  for (jint r = b.viewRow - 1; r <= b.viewRow + 13 && placed < 200; r++)
    for (jint c = b.viewColumn - 1; c <= b.viewColumn + 13 && placed < 200; c++) {
      level->cells->data[kavrel_Level::cellIndex(r, c)] = C::diamond | jint(placed % 8) << 28;
      placed++;
    }
  for (int i = 0; i < 20; i++) {
    jint r = b.viewRow + 1 + (i / 5) * 3, c = b.viewColumn + 1 + (i % 5) * 2;
    b.fallers[i] = kavrel_Level::cellIndex(r, c);
    level->cells->data[b.fallers[i]] = C::stone;
    level->cells->data[b.fallers[i] + 64] = C::empty;
  }
  level->updateAnimatedMask();
  level->redrawStep();
  return b;
}

// One step of the rules' drawing work: every animated slot on a frame,
// each stone a phase further down (and back up when it lands).
void step(Bench& b, bool animate = true) {
  if (animate)
    for (jint slot = 0; slot < kavrel_Level::slotCount; slot++) b.level->graphicsAt(slot)->advance();
  for (jint& at : b.fallers) {
    jint* cells = b.level->cells->data;
    jint word = cells[at];
    jint phase = C::phaseOf(word);
    if (phase == 6) {
      cells[at] = C::empty | C::redrawBit;
      cells[at + 64] = C::stone | C::redrawBit;
      at += 64;
      if ((at >> 6) > b.viewRow + 10) {
        cells[at] = C::empty | C::redrawBit;
        at -= 64 * 4;
        cells[at] = C::stone | C::redrawBit;
      }
      continue;
    }
    cells[at] = (word & 0xFFFF00FF) | 3 << 8 | (phase + 1) << 12 | C::movingBit;
    cells[at + 64] = C::link | C::movingBit | 2 << 8;
  }
}

}  // namespace

int main(int argc, char** argv) {
  jStartRuntime(argc, argv);
  Bench b = build();
  double full = bestMicroseconds([&] { b.level->flagAll(); }, [&] { b.level->redrawView(); }, 20);
  double incremental = bestMicroseconds([&] { step(b); }, [&] { b.level->redrawView(); }, 100);
  double moversOnly = bestMicroseconds([&] { step(b, false); }, [&] { b.level->redrawView(); }, 100);
  double stepAlone = bestMicroseconds([] {}, [&] { step(b); }, 100);
  std::printf("cave redraw, 600 x 600 view of a 62 x 62 cave\n");
  std::printf("  full redraw                          %8.1f us\n", full);
  std::printf("  incremental, 20 movers + 200 animated %8.1f us per step\n", incremental);
  std::printf("  incremental, the 20 movers alone      %8.1f us per step\n", moversOnly);
  std::printf("  (the bench's own step work            %8.1f us)\n", stepAlone);
  return 0;
}
