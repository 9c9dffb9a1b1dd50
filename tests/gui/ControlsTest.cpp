// The simple controls in a layout: pressing, repeating, cycling, radio
// groups with held hot keys, counters, link buttons, drag handles, frames.
#include <gtest/gtest.h>

#include "gui/control/Action.h"
#include "gui/control/Counter.h"
#include "gui/control/Dragger.h"
#include "gui/control/Frame.h"
#include "gui/control/MultiState.h"
#include "gui/control/Radio.h"
#include "gui/control/URLButton.h"
#include "tests/gui/ControlTestSupport.h"

using namespace gadget_test;
using namespace control_test;

namespace {

// Everything sits in one recording dialog, "main", 600 x 400 at (20, 20).
test_Component* loadControls() {
  // Tests click in root coordinates, so the dialog's 20 is added to each position. For example
  // act, at l 0 and t 30, covers x 20 to 70 and y 50 to 70, and r1, inside the group at t 60,
  // covers y 80 to 100. Moving a control here means moving the clicks in the tests too.
  return loadLayout(rootSection() + ".ctls=main=1\n" +
                    "main=class:RDIALOG;l:<20;r:+600;t:<20;b:+400\n"
                    "main.drag=l:<0;r:+600;t:<0;b:+20\n"
                    "main.ctls=act=5,btn=6,ms=7,grp=8,url=10,frm=11,act0=12,btn0=13\n"
                    "main.act=class:ACTION;l:<0;r:+50;t:<30;b:+20\n"
                    "main.btn=class:BUTTON;l:<60;r:+50;t:<30;b:+20\n"
                    "main.ms=class:MSTATE;l:<120;r:+50;t:<30;b:+20;states:*off,on\n"
                    "main.grp=class:RADIOGRP;l:<0;r:+300;t:<60;b:+30\n"
                    "main.grp.ctls=r1=21,r2=22\n"
                    "main.grp.r1=class:RADIO;l:<0;r:+50;t:<0;b:+20\n"
                    "main.grp.r2=class:RADIO;l:<60;r:+50;t:<0;b:+20;states:*off,on,held;hotkey:H=-2\n"
                    "main.url=class:URLBUTTON;l:<180;r:+50;t:<30;b:+20;url.sep:|\n"
                    "main.url.url=http://example.org/a|http://example.org/b\n"
                    "main.frm=class:FRAME;l:<0;r:+300;t:<100;b:+60\n"
                    "main.frm.ctls=cap=$FFFF,inside=31\n"
                    "main.frm.cap=class:BUTTON;l:<0;r:+50;t:<0;b:+20\n"
                    "main.frm.inside=class:BUTTON;l:<60;r:+50;t:<0;b:+20\n"
                    "main.act0=class:ACTION;l:<240;r:+50;t:<30;b:+20;interval:0\n"
                    "main.btn0=class:BUTTON;l:<300;r:+50;t:<30;b:+20;delay:0\n");
}

gui_Gadget* byId(test_Component* c, jint id) {
  // The search starts in the dialog and goes down into nested containers, which is how 21 in the
  // group and 31 in the frame are found.
  return static_cast<gui_GadgetContainer*>(c->root->findChildById(1))->findChildById(id);
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(ControlsTest, AHeldActionRepeatsAfterItsDelayAtItsInterval) {
  withThrowablesReported([] {
    test_Component* c = loadControls();
    pressAt(c, 45, 55);
    // The press itself sends the first command at time 0, before the loop starts to look.
    std::vector<jint> times{manualNow};
    for (jint t = 10; t <= 1000; t += 10) {
      // Comparing the number of commands around each 10 ms step gives the time at which a repeat
      // was sent.
      size_t before = commandsTo("main").size();
      advanceTo(c, t);
      if (commandsTo("main").size() > before) times.push_back(t);
    }
    // The first repeat comes after a delay of 500 ms and the rest 150 ms apart: 500, 650, 800,
    // 950.
    EXPECT_EQ(times, (std::vector<jint>{0, 500, 650, 800, 950}));
    releaseAt(c, 45, 55);
    // Value 1 is sent for the press and for each of the four repeats, value 0 once for the
    // release.
    EXPECT_EQ(commandsTo("main"), (Lines{"5 1", "5 1", "5 1", "5 1", "5 1", "5 0"}));
    // Released, the timer is gone.
    advanceTo(c, 3000);
    EXPECT_EQ(commandsTo("main").size(), 6u);
  });
}

TEST(ControlsTest, AnIntervalOfZeroNeverRepeatsAndADelayOfZeroFiresOnPress) {
  withThrowablesReported([] {
    test_Component* c = loadControls();
    // This is act0, which spans x 260 to 310. Two seconds are well past the 500 ms after which act
    // would repeat.
    pressAt(c, 265, 55);
    advanceTo(c, 2000);
    releaseAt(c, 265, 55);
    EXPECT_EQ(commandsTo("main"), (Lines{"12 1", "12 0"}));
    clearLogs();
    // With delay:0, btn0 sends its command on the press, and the release then adds nothing.
    pressAt(c, 325, 55);
    EXPECT_EQ(commandsTo("main"), (Lines{"13 1"}));
    releaseAt(c, 325, 55);
    EXPECT_EQ(commandsTo("main"), (Lines{"13 1"}));
  });
}

TEST(ControlsTest, AButtonFiresOnlyWhenReleasedOverIt) {
  withThrowablesReported([] {
    test_Component* c = loadControls();
    pressAt(c, 105, 55);
    EXPECT_TRUE(byId(c, 6)->highlighted);
    // The button ends at y 70, so y 200 is outside: the highlight goes while the mouse is still
    // held, and a release there sends nothing.
    dragTo(c, 105, 200);
    EXPECT_FALSE(byId(c, 6)->highlighted);
    releaseAt(c, 105, 200);
    EXPECT_EQ(commandsTo("main"), Lines{});
    pressAt(c, 105, 55);
    dragTo(c, 105, 200);
    // Coming back over the button before the release arms it again, so leaving it does not cancel
    // the press for good.
    dragTo(c, 100, 58);
    releaseAt(c, 100, 58);
    EXPECT_EQ(commandsTo("main"), (Lines{"6 1"}));
  });
}

TEST(ControlsTest, AMultiStateWithOneReachableStateThatItHoldsTakesNoClicks) {
  withThrowablesReported([] {
    test_Component* c = loadControls();
    auto* ms = static_cast<gui_control_MultiState*>(byId(c, 7));
    EXPECT_TRUE(ms->isActive());
    clickAt(c, 165, 55);
    EXPECT_EQ(ms->state, 1);
    // Clicks cannot reach the starred state, off. Once the control is on, no other state is left
    // to go to, so it turns inactive and the second click sends no command.
    EXPECT_FALSE(ms->isActive());
    clickAt(c, 166, 56);
    EXPECT_EQ(ms->state, 1);
    EXPECT_EQ(commandsTo("main"), (Lines{"7 1"}));
  });
}

TEST(ControlsTest, ARadioGroupKeepsOneSelectionAndAHeldHotkeyLendsIt) {
  withThrowablesReported([] {
    test_Component* c = loadControls();
    auto* r1 = static_cast<gui_control_Radio*>(byId(c, 21));
    auto* r2 = static_cast<gui_control_Radio*>(byId(c, 22));
    clickAt(c, 45, 95);
    EXPECT_EQ(r1->state, 1);
    clickAt(c, 105, 95);
    EXPECT_EQ(r2->state, 1);
    EXPECT_EQ(r1->state, 0);
    clickAt(c, 45, 95);
    // The radio that loses the selection changes its state silently: choosing r2 sends 22 1 but no
    // 21 0.
    EXPECT_EQ(commandsTo("main"), (Lines{"21 1", "22 1", "21 1"}));
    clearLogs();
    // H held: state 2 on r2 while held, r1 back on release.
    key(c, 401, 0, 'H', 'h');
    // The -2 in the layout's H=-2 asks for state 2 only while the key is down, so r1 is remembered
    // and gets the selection back on release.
    EXPECT_EQ(r2->state, 2);
    EXPECT_EQ(r1->state, 0);
    key(c, 402, 0, 'H', 'h');
    EXPECT_EQ(r2->state, 0);
    EXPECT_EQ(r1->state, 1);
    // A click during the hold keeps the held state.
    key(c, 401, 0, 'H', 'h');
    clickAt(c, 105, 95);
    key(c, 402, 0, 'H', 'h');
    // The click has made the lent selection permanent, so this release restores nothing.
    EXPECT_EQ(r2->state, 2);
    EXPECT_EQ(r1->state, 0);
    // In order: the first hold, the return to r1 on release, and the second hold. Neither the
    // click during that hold nor the release after it sends a command.
    EXPECT_EQ(commandsTo("main"), (Lines{"22 2", "21 1", "22 2"}));
  });
}

TEST(ControlsTest, CounterDigits) {
  withThrowablesReported([] {
    // A positive digit count fixes the width: 7 is padded to 007, 1234 keeps its last three
    // digits, and a negative value shows nothing. Zero digits means as many as needed, sign
    // included. The lowest jint is among the cases because its positive counterpart does not fit
    // in a jint.
    struct Case {
      jint digits, value;
      const char* shown;
    } cases[] = {{3, 7, "007"},          {3, 1234, "234"},         {3, -5, ""},
                 {0, 0, "0"},            {0, -5, "-5"},             {0, 2147483647, "2147483647"},
                 {0, jint(0x80000000u), "-2147483648"}, {1, 0, "0"}};
    for (const Case& k : cases) {
      auto* text = jnew<gui_control_Counter_CounterText>(k.digits);
      text->setNumber(k.value);
      EXPECT_EQ(ansi(text->getString()), k.shown) << k.digits << " digits, " << k.value;
    }
  });
}

TEST(ControlsTest, ALinkButtonIsEnabledExactlyWhenItsStateHasALink) {
  withThrowablesReported([] {
    test_Component* c = loadControls();
    auto* url = static_cast<gui_control_URLButton*>(byId(c, 10));
    ASSERT_NE(url->links, nullptr);
    EXPECT_TRUE(url->enabled);
    // The separator set by url.sep splits the text at the bar into one link for each state, so
    // state 1 has the second address.
    url->command(gui_Gadget::CMD_SET_STATE, 1, nullptr);
    EXPECT_TRUE(url->enabled);
    url->command(gui_Gadget::CMD_SET_STATE, 2, nullptr);
    // Two links cover states 0 and 1; state 2 is past the end of the list and has none.
    EXPECT_EQ(url->link, nullptr);
  });
}

TEST(ControlsTest, ALinkThatNamesItselfIsReportedNotFollowedForever) {
  withThrowablesReported([] {
    test_Component* c = loadLayout(rootSection() + ".ctls=main=1\n" +
                                   "main=class:RDIALOG;l:<0;r:+200;t:<0;b:+200\n"
                                   "main.ctls=url=10\n"
                                   "main.url=class:URLBUTTON;l:<0;r:+50;t:<0;b:+20;url:~loop\n"
                                   "~loop=~loop\n");
    // The cycle is found while loading, so it shows up in loadReports and not in reports, which
    // loadLayout has cleared. The size is asserted first because the next line reads entry 0.
    ASSERT_EQ(loadReports.size(), 1u);
    EXPECT_NE(loadReports[0].find("reference cycle"), std::string::npos) << loadReports[0];
    auto* url = static_cast<gui_control_URLButton*>(byId(c, 10));
    EXPECT_EQ(url->link, nullptr);
  });
}

TEST(ControlsTest, TheDragHandleMovesItsDialogInsideTheRoot) {
  withThrowablesReported([] {
    test_Component* c = loadControls();
    gui_Gadget* dialog = c->root->findChildById(1);
    // The handle is the dialog's top 20 pixels, y 20 to 40 in the root, so y 25 grabs it.
    pressAt(c, 300, 25);
    dragTo(c, 310, 35);
    // The dialog moves by as much as the mouse did since the press: 10 each way, from 20 to 30.
    EXPECT_EQ(dialog->x1, 30);
    EXPECT_EQ(dialog->y1, 30);
    dragTo(c, -500, -500);
    // A drag far outside stops at the root's inner area, so the dialog can't be lost off the edge.
    EXPECT_EQ(dialog->x1, c->root->inner->x1);
    EXPECT_EQ(dialog->y1, c->root->inner->y1);
    releaseAt(c, -500, -500);
    EXPECT_EQ(commandsTo("main"), Lines{});
  });
}

TEST(ControlsTest, AFrameReportsItsLabelAsItselfAndPassesItsChildrenOn) {
  withThrowablesReported([] {
    test_Component* c = loadControls();
    auto* frame = static_cast<gui_control_Frame*>(byId(c, 11));
    ASSERT_NE(frame->label, nullptr);
    // The label is kept in its own field and is not found among the frame's children, while the
    // ordinary child 31 is.
    EXPECT_EQ(frame->findChildById(gui_Gadget::PART_FRAME_LABEL), nullptr);
    EXPECT_NE(byId(c, 31), nullptr);
    clickAt(c, 45, 135);
    clickAt(c, 105, 135);
    // The click on the label arrives under the frame's id, 11, and the click on the child under
    // its own, 31.
    EXPECT_EQ(commandsTo("main"), (Lines{"11 1", "31 1"}));
  });
}

TEST(ControlsTest, DisablingAHeldActionReleasesItOnce) {
  withThrowablesReported([] {
    test_Component* c = loadControls();
    pressAt(c, 45, 55);
    byId(c, 5)->command(gui_Gadget::CMD_DISABLE, 0, nullptr);
    // This runs past the 500 ms delay, so a timer that had outlived the disabling would show as
    // another 5 1.
    advanceTo(c, 2000);
    releaseAt(c, 45, 55);
    // The single 5 0 comes from the disabling; the real release afterwards must not send a second
    // one.
    EXPECT_EQ(commandsTo("main"), (Lines{"5 1", "5 0"}));
    EXPECT_FALSE(byId(c, 5)->highlighted);
  });
}
