// The game leaves a slot undefined when its picture does not load, and reads
// frames outside a sheet as whatever lies there; both are faults in the data.
#include "tools/datacheck/GraphicsCheck.h"

#include <algorithm>
#include <string>

#include "game/kavrel/Level.h"
#include "game/kavrel/LevelItemGraphics.h"
#include "game/kavrel/Rnd.h"
#include "lib/util/InitStringTokenizer.h"
#include "platform/Parameters.h"
#include "platform/Resource.h"
#include "platform/ZipResources.h"
#include "platform/image/Image.h"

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
    if (key->startsWith("pfx."_j)) continue;  // particle effects are checked where they load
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

}  // namespace

void checkGraphicsFile(rt_ZipResources* set, java_lang_String* name) {
  checkPicturesNamed(set, jnew<rt_FileParameters>(set, name));
  kavrel_Level* level = levelWithGraphics(set, name);
  for (jint slot = 0; slot < kavrel_Level::slotCount; slot++) {
    auto* g = static_cast<kavrel_Level_ItemGraphics*>(level->graphics->data[slot]);
    if (g->defined) checkFramesInside(g, slot);
  }
}
