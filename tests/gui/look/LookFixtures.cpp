/*
 * Builds the inputs of the look tests and compares what the looks paint with stored pictures. Font
 * tables and PNG files are made in memory, zipped into the environment's archive, and read back
 * when a look asks the environment for a resource. The environment makes looks on demand and keeps
 * them by kind and spec. A test configures a look from parameters, hangs it on a gadget, paints it
 * into a drawing context and hands that context to the comparison. The gadget's record of repaint
 * requests is static, so it is shared by all test gadgets.
 */
#include "tests/gui/look/LookFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "gui/GadgetParameters.h"
#include "gui/Look.h"
#include "gui/look/Text.h"
#include "platform/image/ImageDecoder.h"
#include "tests/platform/ZipBuilder.h"

J_DEFINE_CLASS(test_LookEnvironment, gui_look_FontEnvironment, nullptr)
J_DEFINE_CLASS(test_LookGadget, gui_Gadget, nullptr)

jint test_LookGadget::invalidations;
jint test_LookGadget::lastArea[5];

// Overwrites the last area but adds to the count, and both are static: a test that checks the
// count must set it to zero before it paints.
void test_LookGadget::invalidate(jint ix1, jint iy1, jint ix2, jint iy2, jint delayMs) {
  invalidations++;
  jint area[5] = {ix1, iy1, ix2, iy2, delayMs};
  std::copy(area, area + 5, lastArea);
}

test_LookEnvironment::test_LookEnvironment(const std::vector<std::pair<std::string, std::string>>& files) {
  resources = jnew<rt_ZipResources>();
  std::vector<ZipEntrySpec> specs;
  for (auto& [name, content] : files) specs.push_back({name, content});
  // With no files there is no archive to add, and lookups go to an empty resource set.
  if (!specs.empty()) resources->addArchive(toByteArray(buildZip(specs)), nullptr);
  caches = jNewArray<util_AsynHashtable*>(6);
}

java_lang_Object* test_LookEnvironment::getResource(java_lang_String* name) { return resources->get(name); }

java_lang_Object* test_LookEnvironment::getLook(jint kind, java_lang_String* spec) {
  // The bounds on kind match the six cache slots, so the index below stays inside the array. A
  // null, empty or "-" spec means no look and never reaches the cache.
  if (spec == nullptr || spec->length() == 0 || spec->equals("-"_j) || kind < 0 || kind > 5) return nullptr;
  if (caches->data[kind] == nullptr) caches->data[kind] = jnew<util_AsynHashtable>(101, 0.75f);
  java_lang_Object* made = caches->data[kind]->get(spec);
  if (made != nullptr) return made;
  made = makeLook(kind, spec);
  // Only looks that were made are kept, so a spec that yields null is tried again on the next
  // call. A kept look is handed out as the same object each time, so a change made to it is seen
  // by later callers.
  if (made != nullptr) caches->data[kind]->put(spec, made);
  return made;
}

namespace looktest {

java_lang_String* js(const std::string& s) { return jStringFromAnsi(s.c_str(), jint(s.size())); }

std::string str(java_lang_String* s) { return s == nullptr ? "<null>" : s->toAnsi(); }

java_lang_String* ju(const std::u16string& s) {
  jcharArray* chars = jNewArray<jchar>(jint(s.size()));
  std::copy(s.begin(), s.end(), chars->data);
  return jnew<java_lang_String>(chars, 0, jint(s.size()));
}

namespace {

// Big-endian, as PNG wants its numbers: 0x01020304 is appended as the bytes 01 02 03 04.
void put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char(v >> shift);
}

// The length field counts the data alone, while the CRC runs over the four type letters and the
// data together.
void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, uint32_t(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

}  // namespace

std::string png(int width, int height, int colourType, const std::vector<uint8_t>& samples) {
  int channels = colourType == 0 ? 1 : colourType == 2 ? 3 : 4;
  std::string raw;
  for (int y = 0; y < height; y++) {
    // Each PNG row starts with a filter byte; 0 means the samples follow unfiltered. A 12 x 12 RGB
    // picture thus gives 12 * (1 + 36) = 444 bytes to compress.
    raw += char(0);
    raw.append(reinterpret_cast<const char*>(samples.data()) + size_t(y) * width * channels, size_t(width) * channels);
  }
  // size goes in as the room available and comes back as the bytes used, so the buffer is cut to
  // it before it goes into the IDAT chunk.
  uLongf size = compressBound(uLong(raw.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            uLong(raw.size()), 9);
  packed.resize(size);
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  put32(header, uint32_t(width));
  put32(header, uint32_t(height));
  header += char(8);
  header += char(colourType);
  // Compression method, filter method and interlacing, all 0.
  header += std::string(3, '\0');
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", "");
  return out;
}

std::string pngOf(rt_image_Image* image) {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < image->height; y++)
    for (int x = 0; x < image->width; x++) {
      // Rows are scan apart, not width apart, and start at offset, so an image that is a window
      // into a larger pixel array is read correctly.
      uint32_t p = uint32_t(image->pixels->data[image->offset + y * image->scan + x]);
      rgb.push_back(uint8_t(p >> 16));
      rgb.push_back(uint8_t(p >> 8));
      rgb.push_back(uint8_t(p));
    }
  return png(image->width, image->height, 2, rgb);
}

rt_image_Image* decodePng(const std::string& bytes) {
  jbyteArray* data = jNewArray<jbyte>(jint(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(data->data));
  return rt_image_ImageDecoder::decodePNG(data, 0, true, nullptr, 0);
}

// A file that cannot be opened gives an empty string, which is how expectPicture notices a missing
// reference.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

void expectPicture(const std::string& name, rt_image_Image* image) {
  std::string path = std::string(TEST_DATA_DIR) + "/gui/look/pictures/" + name + ".png";
  const char* write = std::getenv("TARNWICK_WRITE_LOOK_PICTURES");
  if (write != nullptr && std::string(write) == "1") {
    // In write mode nothing is compared, so the test passes whatever was painted.
    writeFile(path, pngOf(image));
    return;
  }
  std::string stored = readFile(path);
  ASSERT_FALSE(stored.empty()) << "no reference picture " << path;
  rt_image_Image* expected = decodePng(stored);
  ASSERT_EQ(expected->width, image->width) << name;
  ASSERT_EQ(expected->height, image->height) << name;
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < image->height; y++)
    for (int x = 0; x < image->width; x++) {
      // The stored picture has no alpha, so the top byte is masked off on both sides.
      uint32_t a = uint32_t(image->pixels->data[image->offset + y * image->scan + x]) & 0xFFFFFFu;
      uint32_t b = uint32_t(expected->pixels->data[y * expected->scan + x]) & 0xFFFFFFu;
      // The counter goes up only for differing pixels, and its old value 0 marks the first one in
      // row order.
      if (a != b && differing++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  if (differing > 0) writeFile(std::string("/tmp/") + name + ".actual.png", pngOf(image));
  EXPECT_EQ(differing, 0) << name << ": first difference at " << firstX << "," << firstY
                          << "; the picture painted is in /tmp/" << name << ".actual.png";
}

gui_GadgetParameters* parameters(const std::vector<std::pair<std::string, std::string>>& keys) {
  auto* file = jnew<rt_FileParameters>();
  for (auto& [key, value] : keys) file->set(js(key), js(value));
  return jnew<gui_GadgetParameters>(file);
}

// The look is left for the caller to set, which must happen before painting. A null text leaves an
// empty text object, not a null one.
test_LookGadget* gadget(jint x1, jint y1, jint x2, jint y2, const char16_t* text) {
  auto* g = jnew<test_LookGadget>();
  g->x1 = x1;
  g->y1 = y1;
  g->x2 = x2;
  g->y2 = y2;
  g->text = jnew<gui_look_Text>();
  if (text != nullptr) g->text->setText(ju(text));
  return g;
}

void paint(gui_GC* gc, gui_Gadget* g, jint background) {
  gc->colour = background;
  gc->fillRect(gc->originX, gc->originY, gc->width, gc->height);
  // The look reads its gadget, direction and change time from the context, so these are set before
  // it paints.
  gc->gadget = g;
  gc->rtl = g->rtl;
  gc->changeTime = g->changeTime;
  g->look->paint(gc);
}

std::string BoxFont::table() const {
  std::string t;
  t += char(first >> 8);
  t += char(first);
  t += char(last >> 8);
  t += char(last);
  // No count is written, so widths must hold exactly last - first + 1 entries or the bytes after
  // them shift. For letterFont that is 77 widths and 86 bytes in all.
  for (int w : widths) t += char(w);
  t += char(columns);
  t += char(space);
  t += char(spacing);
  t += char(0);
  t += char(ascent);
  if (flags >= 0) t += char(flags);
  t.append(kerning.begin(), kerning.end());
  return t;
}

// Each glyph a box of its width and the cell's height minus two rows, in
// full coverage, so edges show where every glyph lands.
std::string BoxFont::picture() const {
  int glyphs = 0;
  for (int w : widths) glyphs += w != 0;
  // Rounds up to whole rows: 53 glyphs in 16 columns give (53 + 15) / 16 = 4. At least one row is
  // kept, so a font without glyphs still has a picture.
  int rows = std::max(1, (glyphs + columns - 1) / columns);
  int width = columns * cellWidth, height = rows * cellHeight;
  std::vector<uint8_t> grey(size_t(width) * height, 0);
  int cell = 0;
  for (int w : widths) {
    // A code without a glyph takes no cell, so cells are numbered by glyph and not by code.
    if (w == 0) continue;
    int cx = cell % columns * cellWidth, cy = cell / columns * cellHeight;
    for (int y = 1; y < cellHeight - 1; y++)
      for (int x = 0; x < w; x++) grey[size_t(cy + y) * width + cx + x] = uint8_t(x == 0 || x == w - 1 ? 255 : 160);
    cell++;
  }
  return png(width, height, 0, grey);
}

BoxFont letterFont(bool dots) {
  BoxFont f{u'.', u'z', std::vector<int>(u'z' - u'.' + 1, 0), 16, 6, 30};
  for (int c = u'A'; c <= u'z'; c++)
    if (c <= u'Z' || c >= u'a') f.widths[size_t(c - u'.')] = 4;
  if (dots) f.widths[0] = 1;
  f.ascent = 6;
  return f;
}

}  // namespace looktest
