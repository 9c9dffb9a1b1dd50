// The game leaves a slot undefined when its picture does not load, and reads
// frames outside a sheet as whatever lies there; both are faults in the data.
#include "tools/datacheck/GraphicsCheck.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/kavrel/Level.h"
#include "game/kavrel/LevelItemGraphics.h"
#include "game/kavrel/Particles.h"
#include "game/kavrel/Rnd.h"
#include "lib/util/InitStringTokenizer.h"
#include "platform/Parameters.h"
#include "platform/Resource.h"
#include "platform/ZipResources.h"
#include "platform/image/Image.h"
#include "tools/datacheck/FontCheck.h"

namespace {

[[noreturn]] void fault(const std::string& what) {
  jThrow(jnew<java_lang_RuntimeException>(jStringFromAnsi(what.c_str(), jint(what.size()))));
}

std::string ansi(java_lang_String* s) { return std::string(s->toAnsi()); }

// The picture a definition names: its second field, or for plain keys
// ("glace") the value itself; null when the value names none.
java_lang_String* pictureOf(java_lang_String* value) {
  if (value->indexOf(',') < 0) return value->trim()->toLowerCase()->endsWith(".png"_j) ? value->trim() : nullptr;
  auto* fields = jnew<gui_InitStringTokenizer>(value, ',');
  fields->skipToken();
  java_lang_String* name = fields->nextToken();
  return name == nullptr || name->trim()->length() == 0 ? nullptr : name->trim();
}

// Every picture named in the file decodes as a picture.
void checkPicturesNamed(rt_ZipResources* set, rt_FileParameters* definitions) {
  java_util_Enumeration* keys = definitions->keys();
  while (keys->hasMoreElements()) {
    auto* key = static_cast<java_lang_String*>(keys->nextElement());
    // particle effects and text styles are checked on their own
    if (key->startsWith("pfx."_j) || key->startsWith("style."_j)) continue;
    java_lang_String* picture = pictureOf(definitions->get(key));
    if (picture == nullptr) continue;
    if (!jInstanceOf(set->get(picture), &rt_image_Image::classRecord))
      fault(ansi(key) + ": " + ansi(picture) + " is not a picture in the archive");
  }
}

// A defined slot's frames, from frame 0 to its last, lie inside its sheet.
void checkFramesInside(kavrel_Level_ItemGraphics* g, jint slot) {
  bool tiled = g->isTiled() || slot == 1;  // the ground is always a texture
  jint frameW = tiled ? g->cellsWide * 50 : 60, frameH = tiled ? g->cellsHigh * 50 : 60;
  jint frames = std::max(g->frameCount, g->framesPerRow * g->variantRows);
  jint columns = g->firstColumn + std::min(g->framesPerRow, frames);
  jint rows = g->firstRow + (frames - 1) / g->framesPerRow + 1;
  if (columns * frameW > g->image->width || rows * frameH > g->image->height)
    fault("slot " + std::to_string(slot) + ": its frames need " + std::to_string(columns * frameW) + " x " +
          std::to_string(rows * frameH) + " pixels of a " + std::to_string(g->image->width) + " x " +
          std::to_string(g->image->height) + " sheet");
}

// The graphics load as the game loads them: through a level whose theme
// names the file. That level file is added to a copy of the archive's
// table, so the table being walked by the caller stays as it is.
kavrel_Level* levelWithGraphics(rt_ZipResources* set, java_lang_String* name) {
  auto* view = jnew<rt_ZipResources>();
  java_util_Enumeration* names = set->entries->keys();
  while (names->hasMoreElements()) {
    auto* entry = static_cast<rt_Resource*>(set->entries->get(names->nextElement()));
    view->addEntry(entry->name, entry, nullptr);
  }
  std::string text = "graphicsFile=" + ansi(name) + "\nmap=\"#\"\n";
  jbyteArray* bytes = jNewArray<jbyte>(jint(text.size()));
  for (size_t i = 0; i < text.size(); i++) bytes->data[i] = jbyte(text[i]);
  java_lang_String* levelName = "datacheck/graphics.lev"_j;
  view->addEntry(levelName, jnew<rt_Resource>(levelName, bytes, 0, jint(text.size())), nullptr);
  kavrel_Level* level = jnew<kavrel_Level>(view, nullptr);
  level->rnd = jnew<kavrel_Rnd>();
  level->loadLevel(levelName);
  return level;
}

std::vector<std::string> pieces(const std::string& s, char at) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string piece; std::getline(in, piece, at);) {
    size_t a = piece.find_first_not_of(" \t\r"), b = piece.find_last_not_of(" \t\r");
    out.push_back(a == std::string::npos ? std::string() : piece.substr(a, b - a + 1));
  }
  return out;
}

rt_image_Image* pictureNamed(rt_ZipResources* set, const std::string& name, const std::string& where) {
  java_lang_String* entry = jStringFromAnsi(name.c_str(), jint(name.size()));
  if (set->getResource(entry) == nullptr) fault(where + ": " + name + " is not in the archive");
  java_lang_Object* o = set->get(entry);
  if (!jInstanceOf(o, &rt_image_Image::classRecord)) fault(where + ": " + name + " is not a picture in the archive");
  return static_cast<rt_image_Image*>(o);
}

// One picture entry of an effect, read as the particles read it. The game
// skips what does not load, so an effect would quietly lose its pictures.
void checkEffectPicture(rt_ZipResources* set, const std::string& spec, const std::string& where) {
  kavrel_Particles_PictureEntry entry = kavrel_Particles_PictureEntry::parse(spec);
  if (entry.names.empty()) fault(where + ": " + spec + " numbers no pictures");
  for (const std::string& name : entry.names) {
    rt_image_Image* picture = pictureNamed(set, name, where);
    if (entry.sheet && (picture->width % entry.columns != 0 || picture->height % entry.rows != 0))
      fault(where + ": a " + std::to_string(picture->width) + " x " + std::to_string(picture->height) +
            " sheet does not split into " + std::to_string(entry.columns) + " x " + std::to_string(entry.rows) +
            " frames");
  }
}

// Elements of an effect that name pictures: the first (after an optional
// "*extra") and the first of a next stage. Only those hold ".png".
void checkEffectPictures(rt_ZipResources* set, const std::vector<std::string>& elements, const std::string& where) {
  for (const std::string& element : elements)
    if (element.find(".png") != std::string::npos)
      for (const std::string& spec : pieces(element, ','))
        if (!spec.empty()) checkEffectPicture(set, spec, where);
}

// Every effect the game starts is defined; all but the text effect draw
// pictures; every sub-effect an effect names is defined too.
void checkEffects(rt_ZipResources* set, rt_FileParameters* definitions) {
  for (jint i = 0; i < kavrel_Particles::effectCount; i++) {
    std::string name = kavrel_Particles::effectName(i), key = "pfx." + name;
    java_lang_String* value = definitions->get(jStringFromAnsi(key.c_str(), jint(key.size())));
    if (value == nullptr) fault(key + " is missing");
    std::vector<std::string> elements = pieces(ansi(value), ';');
    checkEffectPictures(set, elements, key);
    for (const std::string& element : elements)
      if (!element.empty() && element[0] == '&')
        for (const std::string& sub : pieces(element.substr(1), '&'))
          if (!sub.empty() && definitions->get(jStringFromAnsi(("pfx." + sub).c_str(), jint(sub.size() + 4))) == nullptr)
            fault(key + ": its sub-effect pfx." + sub + " is missing");
    auto* props = kavrel_Particles_Props::load(definitions, set, jStringFromAnsi(name.c_str(), jint(name.size())), 0);
    if (props->images == nullptr && i != kavrel_Particles::text) fault(key + " draws no pictures");
    if (props->images != nullptr && i == kavrel_Particles::number && props->images->length != 12)
      fault(key + " needs the 12 pictures '.', '/' and '0' to '9', not " + std::to_string(props->images->length));
  }
}

// What the game writes in a style's lines besides the label texts: the
// numbers, " x " and " = ", and in the tool line each tool's icon (codes
// 128, 129 and 130 for bomb, hammer and boot) before its count.
std::u16string charsDrawnIn(const std::string& style) {
  std::u16string numbers = u"0123456789";
  if (style == "timeBonus") return numbers + u" x=";
  if (style == "toolBonus") return numbers + u" x=" + u"\x80\x81\x82";
  if (style == "levelScore") return numbers;
  return u"";
}

// The bonus and score texts: each style names a bitmap font ("!" and the
// font's picture) whose picture and character table are in the archive,
// with a glyph for every character the game writes in it.
void checkTextStyles(rt_ZipResources* set, rt_FileParameters* definitions) {
  for (jint i = 0; i < kavrel_Particles::styleCount; i++) {
    std::string key = std::string("style.") + kavrel_Particles::styleName(i) + ".font.name";
    java_lang_String* value = definitions->get(jStringFromAnsi(key.c_str(), jint(key.size())));
    if (value == nullptr) fault(key + " is missing");
    std::string font = ansi(value->trim());
    if (font.size() < 2 || font[0] != '!') continue;  // a system font
    font = font.substr(1);
    pictureNamed(set, font, key);
    std::string table = font.substr(0, font.rfind('.') + 1) + "fmc";
    if (set->getResource(jStringFromAnsi(table.c_str(), jint(table.size()))) == nullptr)
      fault(key + ": " + table + " is not in the archive");
    std::u16string chars = charsDrawnIn(kavrel_Particles::styleName(i));
    if (!chars.empty()) {
      try {
        checkFontDraws(set, jStringFromAnsi(font.c_str(), jint(font.size())), chars);
      } catch (java_lang_Throwable* t) {
        fault(key + ": " + (t->getMessage() == nullptr ? std::string("the font does not load") : ansi(t->getMessage())));
      }
    }
  }
}

}  // namespace

void checkGraphicsFile(rt_ZipResources* set, java_lang_String* name) {
  auto* definitions = jnew<rt_FileParameters>(set, name);
  checkPicturesNamed(set, definitions);
  checkEffects(set, definitions);
  checkTextStyles(set, definitions);
  kavrel_Level* level = levelWithGraphics(set, name);
  for (jint slot = 0; slot < kavrel_Level::slotCount; slot++) {
    auto* g = static_cast<kavrel_Level_ItemGraphics*>(level->graphics->data[slot]);
    if (g->defined) checkFramesInside(g, slot);
  }
}

// A descriptor's sheet splits evenly into its rows and columns. (The
// decoder itself refuses frames past the sheet, but cuts an uneven sheet
// into frames that drift across the pictures.)
void checkAnimationDescriptor(rt_ZipResources* set, java_lang_String* name) {
  auto* descriptor = jnew<rt_FileParameters>(set, name);
  java_lang_String* image = descriptor->get("image"_j);
  if (image == nullptr) fault("names no sheet (\"image\")");
  rt_image_Image* sheet = pictureNamed(set, ansi(image->trim()), "image");
  jint rows = descriptor->getInt("rows"_j, 0), cols = descriptor->getInt("cols"_j, 0);
  if (rows < 1 || cols < 1) fault("rows and cols must both be at least 1");
  if (sheet->width % cols != 0 || sheet->height % rows != 0)
    fault("a " + std::to_string(sheet->width) + " x " + std::to_string(sheet->height) + " sheet does not split into " +
          std::to_string(cols) + " x " + std::to_string(rows) + " frames");
}
