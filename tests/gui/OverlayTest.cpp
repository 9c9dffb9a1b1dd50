// Overlays and their target's life, without a window: keys and hot keys to
// the target, a second overlay showing the primary target's picture, and a
// target that fails or closes its holder from inside its own tick.
#include <gtest/gtest.h>

#include "gui/GC.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "tests/gui/GadgetTestSupport.h"

using namespace gadget_test;

namespace {

struct Play {
  test_Component* component;
  gui_GadgetContainerRoot* root;
  gui_GadgetPanel* main;
  gui_OverlayHolder* holder;
  gui_Overlay* second;

  Play() {
    std::string section = ansi(test_GuiApp::classRecord.getName()) + "gui";
    entries.clear();
    entries["params"] = section + ".ctls=main=1,play=3\n" +
                        "main.class=DIALOG\n"
                        "play.class=OPANEL\n"
                        "play.ctls=ov=50,mini=51\n"
                        "play.ov=class:OVERLAY;l:<0;r:+400;t:<0;b:+300;hotkey:F3=104,F4\n"
                        "play.ov.target.class=TestTarget\n"
                        "play.mini=class:OVERLAY;l:<500;r:+100;t:<0;b:+100\n";
    clearLogs();
    targetTick = TickDoes::Count;
    component = makeLoadedComponent();
    component->start();
    root = component->root;
    main = static_cast<gui_GadgetPanel*>(root->findChildById(1));
    holder = static_cast<gui_OverlayHolder*>(root->findChildById(3));
    second = static_cast<gui_Overlay*>(holder->findChildById(51));
    main->openDialog(3, false);
    root->dialogChanged = false;
    root->focusEvent(1004);
    clearLogs();
  }
  void key(jint id, jint keyCode) { component->handleEvent(id, 0, (keyCode << 16) | 0xFFFF, 0); }
};

}  // namespace

TEST(OverlayTest, KeysAndHotKeysReachTheRunningTarget) {
  withThrowablesReported([] {
    Play p;
    ASSERT_TRUE(p.holder->primaryOverlay->running);
    p.holder->primaryOverlay->takeFocus();
    p.key(401, 114);  // F3: a hot key with a value is an action, 1 on press
    p.key(402, 114);
    p.key(401, 115);  // F4 has no value: dropped
    p.key(402, 115);
    p.key(401, 'Q');
    // The target sees every key first; those it declines may be hot keys.
    EXPECT_EQ(seenBy("target"), (std::vector<std::string>{"target key401 114 0 0", "target action 104 1 0",
                                                          "target key402 114 0 0", "target action 104 0 0",
                                                          "target key401 115 0 0", "target key402 115 0 0",
                                                          "target key401 81 0 0"}));
  });
}

TEST(OverlayTest, ASecondOverlayShowsThePrimaryTargetsPicture) {
  withThrowablesReported([] {
    Play p;
    ASSERT_NE(p.second, nullptr);
    EXPECT_EQ(p.second->target, nullptr);
    auto* gc = jnew<gui_GC>(800, 600);
    p.second->paintArea(gc, 500, 0, 600, 100);
    EXPECT_EQ(gc->target->pixels->data[50 * 800 + 550], test_Target::colour);
    EXPECT_EQ(p.holder->primaryOverlay->target->servedId, 51);
    // Without a running target the area is black.
    p.holder->close();
    p.second->paintArea(gc, 500, 0, 600, 100);
    EXPECT_EQ(uint32_t(gc->target->pixels->data[50 * 800 + 550]), 0xFF000000u);
  });
}

TEST(OverlayTest, ClosingTheHolderInsideTheTickStopsTheTargetAfterIt) {
  withThrowablesReported([] {
    Play p;
    targetTick = TickDoes::CloseHolder;
    p.root->tick(false);
    EXPECT_EQ(seenBy("target"), (std::vector<std::string>{"target closed in tick 0 0 0", "target stop 0 0 0"}));
    targetTick = TickDoes::Count;
  });
}

TEST(OverlayTest, AFailingTickStopsTheTargetOnceAndIsLoggedUnderTheOverlaysName) {
  withThrowablesReported([] {
    Play p;
    targetTick = TickDoes::Throw;
    p.root->tick(false);
    p.root->tick(false);
    EXPECT_EQ(seenBy("target"), std::vector<std::string>{"target stop 0 0 0"});
    EXPECT_EQ(reports, std::vector<std::string>{"ov.tick|tick failed"});
    EXPECT_FALSE(p.holder->primaryOverlay->running);
    targetTick = TickDoes::Count;
  });
}
