// Text painting speed: a 40-character label painted through its label look
// in a bitmap font and in the system font (unchanged, so the system font's
// kept run is blended, and changing on every call, so it is rendered), and
// a 2,000-character multi-line text broken into lines 400 pixels wide.
// Prints microseconds per call.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "gui/GC.h"
#include "gui/Gadget.h"
#include "gui/look/Font.h"
#include "gui/look/FontEnvironment.h"
#include "gui/look/LabelLook.h"
#include "gui/look/Text.h"
#include "gui/look/TextStyle.h"
#include "lib/util/AsynHashtable.h"
#include "lib/util/AsynVector.h"
#include "platform/Resource.h"
#include "platform/image/Image.h"
#include "runtime/Startup.h"

namespace {

// Best of several rounds, in microseconds per call.
double microsecondsPerCall(const std::function<void()>& work, int calls) {
  work();
  double best = 1e9;
  for (int round = 0; round < 7; round++) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; i++) work();
    std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / calls);
  }
  return best;
}

java_lang_String* ansi(const std::string& s) { return jStringFromAnsi(s.c_str(), jint(s.size())); }

// A bitmap font of the printable ASCII codes, each glyph a soft-edged box of
// 5 to 9 pixels in a 10 x 16 cell, as a fonttool sheet would give them.
rt_image_Image* glyphSheet(jint glyphs, jint columns) {
  jint rows = (glyphs + columns - 1) / columns;
  auto* sheet = jnew<rt_image_Image>(columns * 10, rows * 16, 0, columns * 10, 0);
  sheet->indices = jNewArray<jbyte>(columns * 10 * rows * 16);
  sheet->palette = rt_image_Image::greyPalette;
  for (jint i = 0; i < sheet->indices->length; i++) {
    jint x = i % (columns * 10) % 10, y = i / (columns * 10) % 16;
    sheet->indices->data[i] = jbyte(x < 6 && y > 2 && y < 13 ? (x == 0 || y == 3 ? 0x80 : 0xFF) : 0);
  }
  return sheet;
}

std::string glyphTable(jint first, jint last, jint columns) {
  std::string t;
  t += char(first >> 8);
  t += char(first);
  t += char(last >> 8);
  t += char(last);
  for (jint c = first; c <= last; c++) t += char(5 + c % 5);
  t += char(columns);
  t += char(4);   // space
  t += char(1);   // spacing
  t += char(0);
  t += char(12);  // ascent
  return t;
}

}  // namespace

// The resources of the benchmark: one glyph sheet and its table.
class bench_TextEnvironment : public gui_look_FontEnvironment {
  J_CLASS(bench_TextEnvironment)

public:
  bench_TextEnvironment() {
    cache = jnew<util_AsynHashtable>(101, 0.75f);
    sheet = glyphSheet('~' - '!' + 1, 16);
    std::string table = glyphTable('!', '~', 16);
    jbyteArray* bytes = jNewArray<jbyte>(jint(table.size()));
    std::copy(table.begin(), table.end(), reinterpret_cast<char*>(bytes->data));
    tableEntry = jnew<rt_Resource>("bench.fmc"_j, bytes, 0, bytes->length);
  }
  java_lang_Object* getResource(java_lang_String* name) override {
    return name->equals("bench.png"_j) ? static_cast<java_lang_Object*>(sheet) : tableEntry;
  }
  java_lang_Object* getLook(jint kind, java_lang_String* spec) override {
    auto* key = jnew<java_lang_StringBuffer>()->append(kind)->append(spec)->toString();
    java_lang_Object* made = cache->get(key);
    if (made == nullptr && (made = makeLook(kind, spec)) != nullptr) cache->put(key, made);
    return made;
  }
  void logError(java_lang_Throwable*, java_lang_String*) override {}

  util_AsynHashtable* cache;
  rt_image_Image* sheet;
  rt_Resource* tableEntry;
};

J_DEFINE_CLASS(bench_TextEnvironment, gui_look_FontEnvironment, nullptr)

class bench_Gadget : public gui_Gadget {
  J_CLASS(bench_Gadget)

public:
  bench_Gadget() : gui_Gadget(nullptr, 1, nullptr) {}
};

J_DEFINE_CLASS(bench_Gadget, gui_Gadget, nullptr)

// Kept reachable for the collector while the benchmark runs.
java_lang_Object* benchRoots[8];

namespace {

gui_look_LabelLook* labelIn(gui_look_Font* font) {
  auto* style = jnew<gui_look_TextStyle>();
  style->font = font;
  style->colour = jint(0xFFFFFFFF);
  style->yAnchor = 2;  // centred
  auto* look = jnew<gui_look_LabelLook>();
  look->style = style;
  return look;
}

bench_Gadget* labelGadget(gui_look_LabelLook* look, java_lang_String* text) {
  auto* g = jnew<bench_Gadget>();
  g->x1 = 10;
  g->y1 = 10;
  g->x2 = 790;
  g->y2 = 40;
  g->look = look;
  g->text = jnew<gui_look_Text>();
  g->text->setText(text);
  return g;
}

void paint(gui_GC* gc, gui_Gadget* g) {
  gc->gadget = g;
  g->look->paint(gc);
}

}  // namespace

int main(int argc, char** argv) {
  jStartRuntime(argc, argv);
  auto* env = jnew<bench_TextEnvironment>();
  auto* gc = jnew<gui_GC>(800, 600);
  benchRoots[0] = env;
  benchRoots[1] = gc;
  java_lang_String* forty = ansi("The quick brown fox jumps over a lazy do");

  auto* bitmap = static_cast<gui_look_Font*>(env->getLook(1, "!bench.png,0,,,,"_j));
  bench_Gadget* bitmapLabel = labelGadget(labelIn(bitmap), forty);
  auto* system = static_cast<gui_look_Font*>(env->getLook(1, "Arial,0,14,,,"_j));
  bench_Gadget* systemLabel = labelGadget(labelIn(system), forty);
  benchRoots[2] = bitmapLabel;
  benchRoots[3] = systemLabel;

  std::printf("40-character label, best of 7 rounds\n");
  std::printf("  %-40s %8.2f us\n", "bitmap font", microsecondsPerCall([&] { paint(gc, bitmapLabel); }, 20000));
  std::printf("  %-40s %8.2f us\n", "system font, unchanged (kept run)",
              microsecondsPerCall([&] { paint(gc, systemLabel); }, 20000));
  int serial = 0;
  std::printf("  %-40s %8.2f us\n", "system font, new text every call",
              microsecondsPerCall(
                  [&] {
                    std::string text = "The quick brown fox jumps over a la " + std::to_string(100000 + serial++ % 900000);
                    systemLabel->text->setText(ansi(text.substr(0, 40)));
                    paint(gc, systemLabel);
                  },
                  500));

  std::string words;
  while (words.size() < 2000) words += (words.size() % 300 < 5 && !words.empty() ? "\n" : "") + std::string("lorem ipsum dolor sit amet ");
  words.resize(2000);
  java_lang_String* paragraph = ansi(words);
  auto* text = jnew<gui_look_Text>();
  benchRoots[4] = text;
  size_t lines = 0;
  for (gui_look_Font* font : {bitmap, system}) {
    double us = microsecondsPerCall(
        [&] {
          text->setText(paragraph);
          lines = size_t(text->wrap(font, 400)->elementCount);
        },
        500);
    std::printf("2000-character text into 400 px, %-13s %8.2f us (%zu lines)\n",
                font == bitmap ? "bitmap font" : "system font", us, lines);
  }
  return 0;
}
