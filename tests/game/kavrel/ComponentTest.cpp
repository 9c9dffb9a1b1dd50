// The game's gadget component: the framework's and the game's type names,
// matched without regard to case, the play-field panel type, and the
// options dialog that registered last.
#include <gtest/gtest.h>

#include "game/kavrel/Component.h"
#include "game/sp/SPPanel.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetDialog.h"
#include "tests/game/kavrel/GameShellFixture.h"

using namespace shell_test;

namespace {

// Counts the refreshes of the options dialog's screen toggles.
class test_ToggleComponent : public kavrel_Component {
  J_CLASS(test_ToggleComponent)

public:
  using kavrel_Component::kavrel_Component;
  void refreshScreenToggles(gui_GadgetDialog*) override { refreshes++; }
  jint refreshes = 0;
};

}  // namespace

J_DEFINE_CLASS(test_ToggleComponent, kavrel_Component, nullptr)

TEST(GameComponentTest, TypeNamesMatchWithoutCase) {
  withThrowablesReported([] {
    entries.clear();
    entries["params"] = "";
    auto* component = jnew<kavrel_Component>(jnew<test_ShellApp>(), jnew<test_ShellResources>());
    struct Case {
      const char* name;
      jint type;
    };
    for (Case c : {Case{"sppanel", 28}, Case{"PROMO", 29}, Case{"Options", 32}, Case{"highscore", 33},
                   Case{"NEWGAME", 34}, Case{"LoadGame", 35}, Case{"bubblehelp", 36}, Case{"BubbleAnim", 37},
                   Case{"level", 38}, Case{"MainMenu", 39}, Case{"dialog", 2}, Case{"nosuch", -1}})
      EXPECT_EQ(component->gadgetTypeOf(jStringFromAnsi(c.name, jint(strlen(c.name)))), c.type) << c.name;
    // 30 and 31 are no types: the toolkit's default refuses them.
    EXPECT_THROW(component->createGadget(30, 5, "x"_j), java_lang_Throwable*);
    EXPECT_TRUE(jInstanceOf(component->createGadget(28, 5, "p"_j), &sp_SPPanel::classRecord));
    EXPECT_TRUE(jInstanceOf(component->createGadget(39, 6, "m"_j), &gui_GadgetDialog::classRecord));
  });
}

TEST(GameComponentTest, TheLastOptionsDialogIsTheOneThatRefreshes) {
  withThrowablesReported([] {
    entries.clear();
    entries["params"] = "";
    auto* component = jnew<test_ToggleComponent>(jnew<test_ShellApp>(), jnew<test_ShellResources>());
    auto* first = static_cast<gui_GadgetDialog*>(component->createGadget(32, 198, "a"_j));
    auto* second = static_cast<gui_GadgetDialog*>(component->createGadget(32, 198, "b"_j));
    EXPECT_EQ(component->optionsDialog, second);
    first->visible = true;
    component->handleWindowEvent(220);  // the shown one is not the registered one
    EXPECT_EQ(component->refreshes, 0);
    second->visible = true;
    component->handleWindowEvent(221);
    EXPECT_EQ(component->refreshes, 1);
  });
}

TEST(GameComponentTest, TheLayoutsPlayFieldHostsTheGame) {
  withThrowablesReported([] {
    entries.clear();
    entries["params"] = fullLayout();
    PlayField p;
    EXPECT_TRUE(jInstanceOf(p.root->findChildById(3), &sp_SPPanel::classRecord));
    ASSERT_NE(p.game, nullptr);
    // Window events reach the running game first.
    EXPECT_EQ(p.component->handleWindowEvent(206), 1);
    EXPECT_TRUE(p.game->paused);
  });
}
