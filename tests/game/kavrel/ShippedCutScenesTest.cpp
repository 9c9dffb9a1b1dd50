// The shipped cut-scenes (the story's scripts and texts, the drawn pages,
// the bubble and its tails, the bitmap fonts) play to their end through the
// cut-scene player, every bubble on its page. With
// KAVREL_WRITE_CUTSCENES=<folder> each finished page is written there as a
// PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/GC.h"
#include "platform/image/Image.h"
#include "tests/game/kavrel/CutSceneFixture.h"

using namespace cutscene_test;
using Cartoon = kavrel_Cartoon;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes of pictures and fonts as they are. A file that cannot be opened
// gives an empty string, not an error.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The archive's names for the built pictures and fonts and the story.
void shippedStory() {
  // The entries are shared by the tests that use this archive, so those of an earlier test are
  // dropped first.
  shell_test::entries.clear();
  fs::path ui = fs::path(GRAPHICS_DIR) / "ui" / "kavrel";
  for (const char* folder : {"cartoon", "gfx/ui"})
    for (const auto& file : fs::directory_iterator(ui / folder))
      shell_test::entries[std::string("kavrel/") + folder + "/" + file.path().filename().string()] = fileText(file.path());
  for (const auto& file : fs::directory_iterator(fs::path(GRAPHICS_DIR) / ".." / "fonts"))
    shell_test::entries["fonts/" + file.path().filename().string()] = fileText(file.path());
  std::string story = fileText(fs::path(ARCHIVE_SOURCE_DIR) / "kavrel" / "cartoon" / "story");
  // The play field is the cut-scene's size here, 600 x 600.
  std::string text = layout(story);
  std::string field = "play.ov=class:OVERLAY;l:<0;r:+400;t:<0;b:+300";
  // If the layout no longer contains this exact text, find returns npos and replace throws, so the
  // test stops instead of running with another field size. The %G line below works the same way.
  text.replace(text.find(field), field.size(), "play.ov=class:OVERLAY;l:<0;r:+600;t:<0;b:+600");
  size_t g = text.find("%G=g\n");
  text.replace(g, 5, "%G=kavrel\n");
  shell_test::entries["params"] = text;
}

void writePage(rt_image_Image* page, jint n) {
  const char* folder = std::getenv("KAVREL_WRITE_CUTSCENES");
  if (folder == nullptr) return;
  drawtest::Pixels pixels(size_t(page->width * page->height));
  for (jint y = 0; y < page->height; y++)
    for (jint x = 0; x < page->width; x++)
      pixels[size_t(y * page->width + x)] = uint32_t(page->pixels->data[page->offset + y * page->scan + x]);
  std::ofstream(std::string(folder) + "/page-" + std::to_string(n) + ".png", std::ios::binary)
      << drawtest::png(page->width, page->height, pixels);
}

}  // namespace

TEST(ShippedCutScenes, PlayToTheirEndWithEveryBubbleOnItsPage) {
  withThrowablesReported([] {
    shippedStory();
    // The player is built after the archive has been filled, so that it finds the story there.
    CutScenePlay p;
    Cartoon* c = p.cartoon();
    ASSERT_GT(c->sheetByEpisode->length, 0);
    ASSERT_EQ(c->fonts->length, 2);
    for (jint i = 0; i < c->sheetByEpisode->length; i++) {
      jint first = c->sheetByEpisode->data[i];
      SCOPED_TRACE(first);
      c->begin(first);
      ASSERT_EQ(c->number, first);
      int bubbles = 0;
      // The step limit ends a scene that never slides out; the slidOut check after the loop then
      // reports it.
      for (int step = 0; step < 20000 && !c->slidOut(); step++) {
        jint seen = c->bubbleCount;
        c->tick();
        // A changed count above zero means a new bubble has just been placed. A fall to zero, when
        // the bubbles are cleared, is not checked.
        if (c->bubbleCount != seen && c->bubbleCount > 0) {
          bubbles++;
          rt_image_Image* bubble = c->bubbleImage->target;
          rt_image_Image* page = c->picture->target;
          EXPECT_GE(c->bubbleX, 0) << "page " << c->number << " bubble " << c->bubbleCount;
          EXPECT_GE(c->bubbleY, 0) << "page " << c->number << " bubble " << c->bubbleCount;
          EXPECT_LE(c->bubbleX + bubble->width, page->width) << "page " << c->number << " bubble " << c->bubbleCount;
          EXPECT_LE(c->bubbleY + bubble->height, page->height) << "page " << c->number << " bubble " << c->bubbleCount;
        }
        // The page is complete and waiting at this point. It has to be written before skip moves
        // the scene on, since the picture may then change.
        if (c->delay == Cartoon::pageEnd || (c->panel == 0 && c->slideDir == 0 && c->slidePos > 0)) {
          writePage(c->picture->target, c->number);
          c->skip();
        }
      }
      EXPECT_TRUE(c->slidOut());
      EXPECT_GT(bubbles, 0);
      // The same player goes on to the next episode, so the state of this one is cleared first.
      c->reset();
    }
  });
}
