// The game's own screens as they ship, built from the archive for the
// 800 x 600 picture: every text the layouts give a gadget fits the width its
// look leaves it, in each state the gadget can show, so nothing is cut with
// an ellipsis; every dialog fits the play field and keeps its controls on
// its board, inside the gold inlay and below the title strip; the HUD stays
// on its board above the host character.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/kavrel/Component.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/look/CompositeLook.h"
#include "gui/look/LabelLook.h"
#include "gui/look/MultiText.h"
#include "gui/look/Text.h"
#include "gui/look/TextStyle.h"
#include "lib/util/AsynVector.h"
#include "lib/util/IntVector.h"
#include "platform/ZipResources.h"
#include "tests/game/kavrel/GameShellFixture.h"
#include "tests/game/sp/UserFilesFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/BuiltArchive.h"

using namespace shell_test;

namespace {

// The board's rim with its gold inlay, and the title strip below it.
constexpr jint boardRim = 28;
constexpr jint titleBottom = 56;
constexpr jint fieldSize = 600;
constexpr jint hostTop = 410;

std::vector<gui_Gadget*> childrenOf(gui_Gadget* gadget) {
  std::vector<gui_Gadget*> out;
  if (!jInstanceOf(gadget, &gui_GadgetContainer::classRecord)) return out;
  util_AsynVector* children = static_cast<gui_GadgetContainer*>(gadget)->children;
  for (jint i = 0; children != nullptr && i < children->elementCount; i++)
    out.push_back(static_cast<gui_Gadget*>(children->elementAt(i)));
  return out;
}

std::string pathOf(gui_Gadget* gadget) {
  std::string path;
  for (gui_Gadget* g = gadget; g != nullptr; g = g->parent)
    path = (g->name != nullptr ? ansi(g->name) : "?") + (path.empty() ? "" : "." + path);
  return path;
}

// A dialog's drag handle is its title strip, not one of its controls.
bool isDragHandle(gui_Gadget* g) { return g->id == 0 && g->name != nullptr && ansi(g->name) == "drag"; }

std::string rectOf(gui_Gadget* g) {
  return std::to_string(g->x1) + "," + std::to_string(g->y1) + " .. " + std::to_string(g->x2) + "," +
         std::to_string(g->y2);
}

// The label look that paints the gadget in the given state, null when no
// one-line label does (a wrapped label breaks its lines to the width).
gui_look_LabelLook* oneLineLabelIn(gui_Gadget* gadget, jint state) {
  jint saved = gadget->state;
  gadget->state = state;
  gui_Look* look = gadget->look->resolve(gadget);
  gadget->state = saved;
  if (look == nullptr || !jInstanceOf(look, &gui_look_CompositeLook::classRecord)) return nullptr;
  gui_look_LabelLook* label = static_cast<gui_look_CompositeLook*>(look)->label;
  if (label == nullptr || label->wrap || label->style == nullptr || label->style->font == nullptr) return nullptr;
  return label;
}

// One alternative of a text: its width and what the gadget says.
void checkTextFits(gui_Gadget* gadget, gui_look_Text* text, jint state, std::vector<std::string>& cut) {
  if (text->length == 0) return;
  gui_look_LabelLook* label = oneLineLabelIn(gadget, state);
  if (label == nullptr) return;
  jint room = label->style->availableWidth(gadget->x2 - gadget->x1);
  jint needed = text->width(label->style->font);
  if (needed > room)
    cut.push_back(pathOf(gadget) + " state " + std::to_string(state) + ": \"" + ansi(text->getString()) + "\" needs " +
                  std::to_string(needed) + " of " + std::to_string(room));
}

// A text of alternatives shows alternative n in state n.
void checkTextsOf(gui_Gadget* gadget, std::vector<std::string>& cut) {
  if (gadget->look != nullptr && gadget->text != nullptr) {
    if (jInstanceOf(gadget->text, &gui_look_MultiText::classRecord)) {
      auto* multi = static_cast<gui_look_MultiText*>(gadget->text);
      jint shown = multi->selectedLine;
      for (jint line = 0; line < multi->lineEnds->elementCount; line++) {
        multi->selectLine(line);
        checkTextFits(gadget, multi, line, cut);
      }
      multi->selectLine(shown);
    } else {
      checkTextFits(gadget, gadget->text, gadget->state, cut);
    }
  }
  for (gui_Gadget* child : childrenOf(gadget)) checkTextsOf(child, cut);
}

void expectInside(gui_Gadget* g, jint x1, jint y1, jint x2, jint y2, const char* where) {
  EXPECT_TRUE(g->x1 >= x1 && g->y1 >= y1 && g->x2 <= x2 && g->y2 <= y2)
      << pathOf(g) << " at " << rectOf(g) << " leaves " << where;
}

struct ShippedScreens {
  userfiles::ScratchDir dir;
  kavrel_Component* component = nullptr;

  gui_GadgetContainerRoot* build() {
    rt_ZipResources* archive = test_support::builtArchive();
    if (archive == nullptr) return nullptr;
    auto* app = jnew<test_ShellApp>();
    app->preferences = jnew<test_MemoryRegistry>();
    app->dataDirectory = dir.dataDir();
    rt_loader_LoaderApp::application = app;
    component = jnew<kavrel_Component>(app, archive);
    if (!component->load()) return nullptr;
    component->start();
    return component->root;
  }
};

}  // namespace

TEST(ShippedScreensTest, EveryTextOfTheLayoutsFitsItsGadgetInEveryState) {
  withThrowablesReported([] {
    ScopedEnv layout("TARNWICK_LAYOUT", "dlgui");
    ShippedScreens screens;
    gui_GadgetContainerRoot* root = screens.build();
    ASSERT_NE(root, nullptr) << "the built archive dl.bin and its layouts";
    std::vector<std::string> cut;
    checkTextsOf(root, cut);
    EXPECT_EQ(cut, std::vector<std::string>{});
  });
}

TEST(ShippedScreensTest, DialogsFitTheFieldAndKeepTheirControlsOnTheBoard) {
  withThrowablesReported([] {
    ScopedEnv layout("TARNWICK_LAYOUT", "dlgui");
    ShippedScreens screens;
    gui_GadgetContainerRoot* root = screens.build();
    ASSERT_NE(root, nullptr) << "the built archive dl.bin and its layouts";
    for (jint id : {141, 142, 143, 144, 145, 146, 147, 148, 149, 197, 198}) {
      gui_Gadget* dialog = root->findChildById(id);
      ASSERT_NE(dialog, nullptr) << id;
      // The shell centres a dialog over the cave; the layout centres it in height.
      EXPECT_LE(dialog->x2 - dialog->x1, fieldSize) << pathOf(dialog);
      expectInside(dialog, 0, 0, 800, fieldSize, "the screen");
      if (id != 197) {
        EXPECT_LE(std::abs(dialog->y1 + dialog->y2 - fieldSize), 1) << pathOf(dialog) << " is not centred";
      }
      for (gui_Gadget* child : childrenOf(dialog)) {
        if (isDragHandle(child)) continue;
        expectInside(child, dialog->x1 + boardRim, dialog->y1 + titleBottom, dialog->x2 - boardRim,
                     dialog->y2 - boardRim, "the board");
      }
    }
  });
}

TEST(ShippedScreensTest, TheHudStaysOnItsBoardAboveTheHost) {
  withThrowablesReported([] {
    ScopedEnv layout("TARNWICK_LAYOUT", "dlgui");
    ShippedScreens screens;
    gui_GadgetContainerRoot* root = screens.build();
    ASSERT_NE(root, nullptr) << "the built archive dl.bin and its layouts";
    gui_Gadget* play = root->findChildById(1);
    ASSERT_NE(play, nullptr);
    std::set<jint> onBoard;
    for (gui_Gadget* child : childrenOf(play)) {
      std::string name = child->name != nullptr ? ansi(child->name) : "";
      // The cave, the board itself, the pulse and the host are not read-outs.
      if (isDragHandle(child) || name == "field" || name == "side" || child->id == 152 || child->id == 159) continue;
      expectInside(child, fieldSize + 12 - 2, 8, 800 - 12 + 2, hostTop - 4, "the HUD's board");
      onBoard.insert(child->id);
    }
    // The level, the numbers, lives and skips, the gems, the levels done, the menu and the help.
    for (jint id : {121, 124, 123, 125, 106, 107, 133, 134, 135, 136, 137, 130, 110, 111})
      EXPECT_EQ(onBoard.count(id), 1u) << id;
  });
}
