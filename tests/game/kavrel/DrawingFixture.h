// Shared helpers of the cave drawing tests: test sprite sheets drawn here
// (so no binary sheet is committed), PNG files written and read back, a
// level with a camera and a screen on an archive of sheets, and the stored
// reference pictures.
//
// Reference pictures live in tests/game/kavrel/pictures/. They are written
// only on purpose: scripts/regen-cave-pictures.sh runs the tests with
// KAVREL_WRITE_PICTURES=1, which stores what is drawn instead of comparing.
#pragma once
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/kavrel/Camera.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/LevelItemGraphics.h"
#include "game/kavrel/Particles.h"
#include "game/kavrel/Screen.h"
#include "platform/image/Graphics.h"
#include "platform/image/ImageResourceDecoder.h"
#include "tests/game/kavrel/CaveFixture.h"

namespace drawtest {

using Pixels = std::vector<uint32_t>;

// ---- PNG files --------------------------------------------------------------

// 8-bit RGBA (colour type 6) or grey (0), rows unfiltered.
inline std::string png(int width, int height, const Pixels& argb, bool grey = false) {
  std::string out = "\x89PNG\r\n\x1a\n";
  auto chunk = [&](const char* type, const std::string& body) {
    std::string typed = std::string(type, 4) + body;
    uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size())));
    for (int s = 24; s >= 0; s -= 8) out += char(body.size() >> s);
    out += typed;
    for (int s = 24; s >= 0; s -= 8) out += char(crc >> s);
  };
  std::string header;
  for (uint32_t v : {uint32_t(width), uint32_t(height)})
    for (int s = 24; s >= 0; s -= 8) header += char(v >> s);
  header += std::string{8, char(grey ? 0 : 6), 0, 0, 0};
  chunk("IHDR", header);
  std::string raw;
  for (int y = 0; y < height; y++) {
    raw += '\0';
    for (int x = 0; x < width; x++) {
      uint32_t p = argb[size_t(y * width + x)];
      if (grey) {
        raw += char(p & 0xFF);
      } else {
        raw += char(p >> 16);
        raw += char(p >> 8);
        raw += char(p);
        raw += char(p >> 24);
      }
    }
  }
  std::string packed(compressBound(uLong(raw.size())), '\0');
  uLongf size = uLongf(packed.size());
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
           uLong(raw.size()));
  packed.resize(size);
  chunk("IDAT", packed);
  chunk("IEND", "");
  return out;
}

// ---- test sprite sheets ---------------------------------------------------------

// A sheet of 60 x 60 sprites, one row per slot picture, `frames` columns.
// Each sprite: a translucent 10-pixel rim (the overhang shows as a blend),
// an opaque body in the row's colour, lighter per frame, a white bar near
// its left side (mirroring moves it right), clear corners.
inline Pixels spriteSheet(int rows, int frames) {
  int w = frames * 60, h = rows * 60;
  Pixels p(size_t(w * h), 0);
  for (int row = 0; row < rows; row++)
    for (int f = 0; f < frames; f++)
      for (int y = 0; y < 60; y++)
        for (int x = 0; x < 60; x++) {
          uint32_t r = uint32_t((row * 53 + 40) & 0xFF), g = uint32_t((row * 97 + 20 + f * 40) & 0xFF),
                   b = uint32_t((row * 31 + 90 + f * 25) & 0xFF);
          bool rim = x < 10 || x >= 50 || y < 10 || y >= 50;
          bool corner = (x < 4 || x >= 56) && (y < 4 || y >= 56);
          bool bar = x >= 14 && x < 20 && y >= 15 && y < 45;
          uint32_t a = corner ? 0 : rim ? 0x80 : 0xFF;
          uint32_t c = bar ? 0xFFFFFF : (r << 16 | g << 8 | b);
          p[size_t((row * 60 + y) * w + f * 60 + x)] = a << 24 | c;
        }
  return p;
}

// An opaque tile of w x h pixels with a checker, so that pieces of it are
// told apart; frames side by side.
inline Pixels tileSheet(int w, int h, int frames, uint32_t base) {
  Pixels p(size_t(w * frames * h), 0);
  for (int f = 0; f < frames; f++)
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        uint32_t shade = uint32_t(((x / 5 + y / 5) & 1) * 0x18 + x + y / 2 + f * 30) & 0xFF;
        p[size_t(y * w * frames + f * w + x)] = 0xFF000000u | (base + (shade << 8) + shade);
      }
  return p;
}

// The "glace" mask: each edge strip fades to 0 at its outer side, the
// corners at both of theirs (mask bytes 0-128).
inline Pixels edgeMask() {
  Pixels p(80 * 65, 0);
  auto ramp = [](int d) { return uint32_t(std::min(std::max(d, 0) * 128 / 15, 128)); };
  for (int y = 0; y < 65; y++)
    for (int x = 0; x < 80; x++) {
      uint32_t v = 128;
      if (x < 15 && y < 50) v = ramp(x);                         // left edge: cell x 0..15
      else if (x < 30 && y < 50) v = ramp(29 - x);               // right edge: cell x 45..60
      else if (x >= 30 && y < 15) v = ramp(y);                   // top: cell y -10..5
      else if (x >= 30 && y < 30) v = ramp(29 - y);              // bottom: cell y 35..50
      else if (x >= 30 && x < 45 && y < 45) v = std::min(ramp(x - 30), ramp(y - 30));
      else if (x >= 45 && y < 45) v = std::min(ramp(59 - x), ramp(y - 30));
      else if (x >= 30 && x < 45) v = std::min(ramp(x - 30), ramp(59 - y));
      else if (x >= 45) v = std::min(ramp(59 - x), ramp(59 - y));
      p[size_t(y * 80 + x)] = v;
    }
  return p;
}

// The slots the sprite sheet has a row for, in row order.
inline const std::vector<std::string>& sheetSlots() {
  static const std::vector<std::string> names = {
      "cwall", "wall", "hcloser", "vcloser", "amoeba", "diamond", "stone", "sstone", "dynamite", "bomb",
      "hammer", "boot", "exit", "pfloor", "cfloor", "eenemy", "denemy", "player", "detonator", "warp",
      "boom", "start", "extralife", "extratime", "doublepts", "reversectl", "freeze", "diamondX",
      "pfloorBgnd", "cfloorBgnd", "playerExit"};
  return names;
}

// A graphics file over those sheets. frames > 1 animates every sprite slot
// (looping), which the variation tables and the animated mask then see.
inline std::string graphicsFile(int frames, bool withGroundMask = true) {
  std::string text = "empty=0,empty.png,0,0,2,2\nground=0,ground.png,0,0,1,1,1,1,1\n";
  if (withGroundMask) text += "glace=glace.png\n";
  const auto& slots = sheetSlots();
  for (size_t row = 0; row < slots.size(); row++)
    text += slots[row] + "=0,sprites.png,0," + std::to_string(row) + ",1,1," + std::to_string(frames) + ",1," +
            std::to_string(frames) + ",2," + (frames > 1 ? "true" : "false") + "\n";
  return text;
}

inline std::map<std::string, std::string> sheets(int frames, bool withGroundMask = true) {
  int rows = int(sheetSlots().size());
  return {
      {"sprites.png", png(frames * 60, rows * 60, spriteSheet(rows, frames))},
      {"empty.png", png(100, 100, tileSheet(100, 100, 1, 0x202020))},
      {"ground.png", png(50, 50, tileSheet(50, 50, 1, 0x603000))},
      {"glace.png", png(80, 65, edgeMask(), true)},
      {"g.gfx", graphicsFile(frames, withGroundMask)},
  };
}

// ---- a level on a screen ------------------------------------------------------------

struct Scene {
  kavrel_Level* level;
  kavrel_Camera* camera;
  kavrel_Screen* screen;
};

// With particles, the graphics file also defines a drifting, fading,
// additive "dig" effect on a small spark image.
inline Scene sceneFor(const std::string& map, int frames = 1, jlong seed = 1, bool withParticles = false) {
  auto files = sheets(frames);
  files["t.lev"] = "graphicsFile=g.gfx\nlevelTime=-1\nmap=" + map + "\n";
  if (withParticles) {
    files["spark.png"] = png(7, 7, Pixels(49, 0xC0FFE080u));
    files["g.gfx"] += "pfx.dig=spark.png;0.2-0.6,0.04-0.1,0.3-1;1/0,1;0.5-1/1-2;0,0+40/0,0+*60:0.2/;0,-30+20/0,10+10\n";
  }
  kavrel_Level* level = cavetest::levelOn(cavetest::archive(files), nullptr, seed);
  if (withParticles) jnew<kavrel_Particles>(level);
  auto* camera = jnew<kavrel_Camera>(level);
  auto* screen = jnew<kavrel_Screen>(level, camera);
  level->loadLevel("t.lev"_j);
  level->start();
  return {level, camera, screen};
}

// The back buffer's pixels of the level rectangle (x, y, w, h).
inline Pixels area(Scene s, int x, int y, int w, int h) {
  Pixels out;
  rt_image_Image* b = s.screen->backBuffer;
  for (int row = 0; row < h; row++)
    for (int col = 0; col < w; col++)
      out.push_back(uint32_t(b->pixels->data[(y - s.screen->originY + row) * b->scan + x - s.screen->originX + col]));
  return out;
}

// The whole cave as drawn (the cave must fit the view).
inline Pixels cavePicture(Scene s) {
  return area(s, 0, 0, kavrel_Level::columnsOf(s.level->sizeWord) * 50, kavrel_Level::rowsOf(s.level->sizeWord) * 50);
}

// Paints everything afresh over a scribbled buffer.
inline void fullRedraw(Scene s) {
  auto* g = jnew<rt_image_Graphics>(s.screen->backBuffer);
  g->clear(jint(0x5A1234C7u));
  for (jint i = 0; i < kavrel_Level::gridSize; i++) s.level->redraw->data[i] = 0;
  s.level->flagAll();
  s.level->redrawView();
}

inline std::string picturePath(const std::string& name) {
  return std::string(TEST_DATA_DIR) + "/game/kavrel/pictures/" + name + ".png";
}

// Compares the colours with the stored picture, or stores it when asked
// to. The back buffer's alpha byte means nothing on screen, so the stored
// pictures are opaque and viewable.
inline void expectPicture(const std::string& name, int w, int h, Pixels pixels) {
  for (uint32_t& p : pixels) p |= 0xFF000000u;
  std::string path = picturePath(name);
  if (std::getenv("KAVREL_WRITE_PICTURES") != nullptr) {
    std::ofstream(path, std::ios::binary) << png(w, h, pixels);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "no reference picture " << path << " (scripts/regen-cave-pictures.sh)";
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  jbyteArray* data = jNewArray<jbyte>(jint(bytes.size()));
  for (size_t i = 0; i < bytes.size(); i++) data->data[i] = jbyte(bytes[i]);
  rt_image_Image* stored = rt_image_ImageResourceDecoder::decodeImage(
      data, 0, jint(bytes.size()), rt_image_ImageResourceDecoder::kMaskedPngCode);
  ASSERT_EQ(stored->width, w);
  ASSERT_EQ(stored->height, h);
  int differ = 0, first = -1;
  for (int i = 0; i < w * h; i++) {
    uint32_t want = uint32_t(stored->pixels->data[stored->offset + (i / w) * stored->scan + i % w]);
    if (want != pixels[size_t(i)] && differ++ == 0) first = i;
  }
  EXPECT_EQ(differ, 0) << name << ": first difference at (" << first % w << ", " << first / w << ")";
}

}  // namespace drawtest
