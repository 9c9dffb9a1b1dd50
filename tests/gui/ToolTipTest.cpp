// The tool tip: sizing to its text, anchoring with an alternative or kept
// inside the root, following its gadget's state, and the root's timing.
#include <gtest/gtest.h>

#include "gui/control/MultiState.h"
#include "gui/control/ToolTip.h"
#include "gui/look/Text.h"
#include "tests/gui/ControlTestSupport.h"

using namespace gadget_test;
using namespace control_test;

namespace {

// The root is the shell's size; the tips use a system font so that they
// have a size without archive fonts.
test_Component* loadTips(const std::string& anchors) {
  return loadLayout(rootSection() + ".ctls=main=1,tip\n" +
                    "main=class:RDIALOG;l:<0;r:+600;t:<0;b:+400\n"
                    "main.ctls=ms=7,plain=8\n"
                    "main.ms=class:MSTATE;l:<100;r:+80;t:<100;b:+20;tip:Turn on|Turn off\n"
                    "main.plain=class:BUTTON;l:<300;r:+80;t:<100;b:+20;tip:Plain\n"
                    "tip=class:TIP;r:+8;b:+4;" + anchors + "\n" +
                    "tip.txt.sep=|\n"
                    "tip.bgnd.color=202020\n"
                    "tip.label.font.name=Arial\n"
                    "tip.label.font.size=12\n"
                    "tip.label.color=ffffff\n");
}

gui_control_ToolTip* tipOf(test_Component* c) { return static_cast<gui_control_ToolTip*>(c->root->tooltip); }

}  // namespace

TEST(ToolTipTest, ACentredTipStaysInsideTheRoot) {
  withThrowablesReported([] {
    test_Component* c = loadTips("x:|0/*;y:>4/<4");
    gui_control_ToolTip* tip = tipOf(c);
    ASSERT_NE(tip, nullptr);
    tip->show("Centre"_j, 0, 300, 200);
    ASSERT_TRUE(tip->visible);
    jint w = tip->x2 - tip->x1;
    jint h = tip->y2 - tip->y1;
    EXPECT_GT(w, 8);
    EXPECT_GT(h, 4);
    EXPECT_EQ(tip->x1, 300 - (w + 1) / 2);
    EXPECT_EQ(tip->y2 - 4, 200);
    tip->show(nullptr, 0, 2, 200);
    EXPECT_EQ(tip->x1, c->root->inner->x1);
    tip->show(nullptr, 0, c->root->inner->x2 - 1, 200);
    EXPECT_EQ(tip->x2, c->root->inner->x2);
    // Above the point it would stick out of the top: below it instead.
    tip->show(nullptr, 0, 300, 5);
    EXPECT_EQ(tip->y1 + 4, 5);
  });
}

TEST(ToolTipTest, AnEmptyTextLeavesTheTipHidden) {
  withThrowablesReported([] {
    test_Component* c = loadTips("x:<0;y:<0");
    gui_control_ToolTip* tip = tipOf(c);
    tip->show(""_j, 0, 50, 50);
    EXPECT_FALSE(tip->visible);
    tip->show("x"_j, 0, 50, 50);
    EXPECT_TRUE(tip->visible);
    tip->command(gui_Gadget::CMD_SET_VALUE, (60 << 16) | 70, "moved"_j);
    EXPECT_EQ(tip->x1, 60);
    EXPECT_EQ(tip->y1, 70);
  });
}

TEST(ToolTipTest, TheTipShowsAfterItsDelayAndFollowsItsGadgetsState) {
  withThrowablesReported([] {
    // Below the pointer: a tip under the pointer would be hidden at once.
    test_Component* c = loadTips("x:<0;y:<-20");
    gui_control_ToolTip* tip = tipOf(c);
    mouse(c, 503, 0, 140, 110);
    advanceTo(c, 290);
    EXPECT_FALSE(tip->visible);
    advanceTo(c, 310);
    ASSERT_TRUE(tip->visible);
    EXPECT_EQ(gadget_test::ansi(tip->text->getString()), "Turn on");
    jint offWidth = tip->x2 - tip->x1;
    // A state change while it shows switches the line at once.
    static_cast<gui_GadgetContainer*>(c->root->findChildById(1))->findChildById(7)->command(
        gui_Gadget::CMD_SET_STATE, 1, nullptr);
    ASSERT_TRUE(tip->visible);
    EXPECT_EQ(gadget_test::ansi(tip->text->getString()), "Turn off");
    EXPECT_NE(tip->x2 - tip->x1, offWidth);
    // Moving straight to another tipped gadget shows its tip quickly.
    mouse(c, 503, 0, 340, 110);
    jint moved = manualNow;
    advanceTo(c, moved + 100);
    EXPECT_TRUE(tip->visible);
    EXPECT_EQ(gadget_test::ansi(tip->text->getString()), "Plain");
  });
}
