// What the look tests share: a font environment over an in-memory archive,
// PNG files written with zlib, and stored reference pictures compared
// exactly (TARNWICK_WRITE_LOOK_PICTURES=1 writes them afresh instead; see
// scripts/write-look-pictures.sh).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gui/GC.h"
#include "gui/Gadget.h"
#include "gui/look/FontEnvironment.h"
#include "lib/util/AsynHashtable.h"
#include "platform/Parameters.h"
#include "platform/ZipResources.h"

class gui_GadgetParameters;
class gui_Look;

// Looks built from a test archive; caches like the gadget environment's.
class test_LookEnvironment : public gui_look_FontEnvironment {
  J_CLASS(test_LookEnvironment)

public:
  explicit test_LookEnvironment(const std::vector<std::pair<std::string, std::string>>& files);

  java_lang_Object* getLook(jint kind, java_lang_String* spec) override;
  java_lang_Object* getResource(java_lang_String* name) override;
  jint lookClock() override { return clock; }
  void openLink(gui_URL* link) override { lastLink = link; }
  void logError(java_lang_Throwable*, java_lang_String*) override {}

  gui_GadgetEnvironment* asGadgets() { return asGadgetEnvironment(this); }

  rt_ZipResources* resources;
  jArray<util_AsynHashtable*>* caches;
  jint clock = 0;
  gui_URL* lastLink = nullptr;
};

// A gadget that keeps the last area it asked to have painted again.
class test_LookGadget : public gui_Gadget {
  J_CLASS(test_LookGadget)

public:
  test_LookGadget() : gui_Gadget(nullptr, 1, nullptr) {}
  void invalidate(jint ix1, jint iy1, jint ix2, jint iy2, jint delayMs) override;

  static jint invalidations;
  static jint lastArea[5];  // x1, y1, x2, y2, delay
};

namespace looktest {

java_lang_String* js(const std::string& s);
std::string str(java_lang_String* s);
java_lang_String* ju(const std::u16string& s);

// 8-bit PNG: colour type 0 grey (1 byte a pixel), 2 RGB (3), 6 RGBA (4).
std::string png(int width, int height, int colourType, const std::vector<uint8_t>& samples);
// The RGB of an image (alpha dropped), as a PNG.
std::string pngOf(rt_image_Image* image);
rt_image_Image* decodePng(const std::string& bytes);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// The image's RGB equals the stored picture name.png (pixel for pixel).
void expectPicture(const std::string& name, rt_image_Image* image);

// Parameters from key=value pairs, seen through the gadget sections entered.
gui_GadgetParameters* parameters(const std::vector<std::pair<std::string, std::string>>& keys);

// A gadget of that rectangle with a text, painted into a fresh gc.
test_LookGadget* gadget(jint x1, jint y1, jint x2, jint y2, const char16_t* text);
// Clears gc to colour and paints the gadget with its look as the gadget
// paint does it: the context names the gadget first.
void paint(gui_GC* gc, gui_Gadget* gadget, jint background);

// A bitmap font for the tests: glyphs drawn as filled boxes (each code's
// cell holds a rectangle of its width), so expectations are easy to read.
struct BoxFont {
  BoxFont(int first, int last, std::vector<int> widths, int columns, int cellWidth, int cellHeight)
      : first(first), last(last), widths(std::move(widths)), columns(columns), cellWidth(cellWidth),
        cellHeight(cellHeight) {}
  int first, last;
  std::vector<int> widths;  // per code; 0 = no glyph
  int columns, cellWidth, cellHeight;
  int space = 3, spacing = 1, ascent = 8;
  int flags = -1;  // -1: no flags byte
  std::vector<uint8_t> kerning;  // raw bytes after the flags
  std::string table() const;
  std::string picture() const;  // grey PNG
};

// Letters 4 wide (advance 5), space 3, and with dots '.' 1 wide (advance
// 2, which makes U+2026 three of them); cells 30 high, ascent 6.
BoxFont letterFont(bool dots);

}  // namespace looktest
