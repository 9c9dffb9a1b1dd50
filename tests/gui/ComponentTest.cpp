// The gadget component without a window: event unpacking, the gadget
// factory, the frame loop's catching up, hot keys and the error log.
#include <gtest/gtest.h>

#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetDialog.h"
#include "gui/GadgetPanel.h"
#include "gui/URL.h"
#include "gui/control/Static.h"
#include "lib/java/net/URL.h"
#include "tests/gui/GadgetTestSupport.h"

using namespace gadget_test;

namespace {

// A top dialog with a focusable probe and hot keys in and outside a hidden
// dialog.
test_Component* loadProbes() {
  // The root's keys in the params text begin with the application class's own name followed by
  // gui, so the prefix is computed here and not written out.
  std::string section = ansi(test_GuiApp::classRecord.getName()) + "gui";
  entries.clear();
  // Ids 10 to 12 sit in the visible dialog and 20 in the hidden one. Both pb and ph claim F2 but
  // with different values, 7 and 9, so the log shows which of them a press reached. The class of
  // pa is written in lower case and must still build a probe.
  entries["params"] = section + ".ctls=main=1,hidden=2\n" +
                      "main=class:DIALOG\n"
                      "main.ctls=pa=10,pb=11,pc=12\n"
                      "main.pa=class:probe;l:<0;r:+50;t:<0;b:+50;focusable:1\n"
                      "main.pb=class:PROBE;l:<100;r:+50;t:<0;b:+50;hotkey:F2=7\n"
                      "main.pc=class:PROBE;l:<200;r:+50;t:<0;b:+50;notify:1\n"
                      "hidden=class:DIALOG\n"
                      "hidden.ctls=ph=20\n"
                      "hidden.ph=class:PROBE;hotkey:F2=9\n"
                      "~link=http://example.org/x,_popup\n";
  clearLogs();
  test_Component* c = makeLoadedComponent();
  c->start();
  c->root->dialogChanged = false;  // as the frame's step does
  c->root->focusEvent(1004);
  // Whatever loading, starting and focusing logged is dropped here, so that a test can compare the
  // whole log from its first event on.
  clearLogs();
  return c;
}

}  // namespace

TEST(ComponentTest, EventsAreUnpackedForTheRoot) {
  withThrowablesReported([] {
    test_Component* c = loadProbes();
    // The third argument packs y in the high and x in the low 16 bits, both signed: 0xFFFE is y =
    // -2 and 0x0010 is x = 16.
    c->handleEvent(503, 0, jint(0xFFFE0010u), 77);
    EXPECT_EQ(c->root->mouseX, 16);
    EXPECT_EQ(c->root->mouseY, -2);
    EXPECT_EQ(c->lastEventTime, 77);
    // The character goes on in the low 16 bits only.
    c->handleEvent(401, 0, (65 << 16) | 0xFFFF, 0);
    // A 400 event carries only the character: 97 without a key code arrives as code 0 and
    // character 97.
    c->handleEvent(400, 0, 97, 0);
    c->handleEvent(402, 0, (65 << 16) | 0xFFFF, 0);
    // Each entry reads event id, modifiers, key code, character. The low half 0xFFFF has to come
    // out as 65535; with its sign extended it would be -1.
    EXPECT_EQ(seenBy("pa key"), (std::vector<std::string>{"pa key401 0 65 65535", "pa key400 0 0 97",
                                                          "pa key402 0 65 65535"}));
  });
}

TEST(ComponentTest, HotKeysSkipHiddenDialogsAndAltEnterTogglesFullScreen) {
  withThrowablesReported([] {
    test_Component* c = loadProbes();
    c->handleEvent(401, 0, (113 << 16) | 0xFFFF, 0);  // F2
    c->handleEvent(402, 0, (113 << 16) | 0xFFFF, 0);
    // A hot key's owner doesn't see the real key code 113. It gets -1 as the code and the value
    // from the layout, 7, as the character, for the press and for the release.
    EXPECT_EQ(seenBy("pb key"), (std::vector<std::string>{"pb key401 0 -1 7", "pb key402 0 -1 7"}));
    EXPECT_TRUE(seenBy("ph").empty());
    clearLogs();
    c->handleEvent(401, 8, (10 << 16) | 0xFFFF, 0);  // Alt+Enter
    c->handleEvent(401, 10, (10 << 16) | 0xFFFF, 0);  // Ctrl+Alt+Enter
    c->handleEvent(402, 0, (10 << 16) | 0xFFFF, 0);
    // Modifiers 10 are 8 for Alt plus 2 for Ctrl, and that second press must not toggle again: one
    // entry for both presses.
    EXPECT_EQ(seenBy("component"), std::vector<std::string>{"component fullscreen -1 0 0"});
    // A key pressed before the window lost the focus is released then; its
    // real release later is dropped.
    clearLogs();
    c->handleEvent(401, 0, (66 << 16) | 0xFFFF, 0);
    c->handleEvent(1005, 0, 0, 0);
    c->handleEvent(1004, 0, 0, 0);
    c->handleEvent(402, 0, (66 << 16) | 0xFFFF, 0);
    // The release made when the focus goes has character 0, while the real one would show 65535.
    // The second entry is therefore the early release, and the late 402 left no entry.
    EXPECT_EQ(seenBy("pa key"), (std::vector<std::string>{"pa key401 0 66 65535", "pa key402 0 66 0"}));
  });
}

TEST(ComponentTest, GadgetTypesAreMatchedUpperCased) {
  withThrowablesReported([] {
    test_Component* c = loadProbes();
    EXPECT_EQ(c->gadgetTypeOf("ListElem"_j), 14);
    EXPECT_EQ(c->gadgetTypeOf("LISTELEM"_j), 14);
    // Custom names go through the same upper-casing as the built-in ones.
    EXPECT_EQ(c->gadgetTypeOf("Probe"_j), test_Component::TYPE_PROBE);
    EXPECT_EQ(c->gadgetTypeOf("NOSUCH"_j), -1);
    // Type 10 has no name and builds a label like 11 does.
    EXPECT_TRUE(jInstanceOf(c->createGadget(10, 1, "x"_j), &gui_control_Label::classRecord));
    // Asked for by number, an unknown type fails with the gadget's name as the message.
    try {
      c->createGadget(60, 1, "mystery"_j);
      ADD_FAILURE() << "an unknown custom type must fail";
    } catch (java_lang_NullPointerException* e) {
      EXPECT_EQ(ansi(e->getMessage()), "mystery");
    }
    // Asked for by class name through the root, the message is the class, NOSUCH, and not the
    // gadget's name x.
    try {
      c->root->createGadget("NOSUCH"_j, 1, "x"_j);
      ADD_FAILURE() << "an unknown class must fail";
    } catch (java_lang_NullPointerException* e) {
      EXPECT_EQ(ansi(e->getMessage()), "NOSUCH");
    }
  });
}

TEST(ComponentTest, ALateFrameCatchesUpAndAStallRestartsTheClock) {
  withThrowablesReported([] {
    test_Component* c = loadProbes();
    jint start = c->environment->clock;
    c->nextTick = 1000;
    c->frame(1060);  // 60 ms behind: three ticks
    EXPECT_EQ(c->environment->clock - start, 60);
    // Three ticks of 20 ms carry nextTick from 1000 to 1060, so the lateness is used up and the
    // next frame starts level.
    EXPECT_EQ(c->nextTick, 1060);
    // A stall of 250 ms, beyond the drift window: one tick only.
    start = c->environment->clock;
    c->nextTick = 2000;
    // The wait has to be asked for before the frame, because it is the step that gives up the 250
    // ms and moves nextTick from 2000 to 2250.
    EXPECT_EQ(c->waitTimeForTest(2250), 0);
    EXPECT_EQ(c->nextTick, 2250);
    c->frame(2250);
    // With nextTick equal to the frame's time nothing is left to catch up, yet the frame still
    // runs one tick of 20 ms.
    EXPECT_EQ(c->environment->clock - start, 20);
  });
}

TEST(ComponentTest, ErrorBurstsAreReportedOnceAndCounted) {
  withThrowablesReported([] {
    test_Component* c = loadProbes();
    gui_GadgetEnvironment* env = c->environment;
    auto* error = jnew<java_lang_RuntimeException>("boom"_j);
    clearLogs();
    // Errors at 0, 1, 2 and 3 s, then one at 20 s.
    for (jlong at : {0, 1000, 2000, 3000, 20000}) {
      // Moving this offset places each error at a chosen time, so the test needs no real waiting.
      errorClockOffset = 100000 + at;
      env->logError(error, "paint"_j);
    }
    // The error at 0 s is reported in full and the one at 1 s only announces the suppressing;
    // those at 2 and 3 s leave no line. The error at 20 s first brings out the count, 4, as many
    // as the burst from 0 to 3 s held, and then its own full report.
    EXPECT_EQ(reports, (std::vector<std::string>{"paint|boom", "suppressing: paint|boom", "supressed: #4|-",
                                                 "paint|boom"}));
    // 16 s apart: both in full.
    clearLogs();
    errorClockOffset = 200000;
    env->logError(error, nullptr);
    errorClockOffset = 216000;
    env->logError(error, "tick"_j);
    // A null context is shown as a dash.
    EXPECT_EQ(reports, (std::vector<std::string>{"-|boom", "tick|boom"}));
    // The offset is shared with the other tests, so it goes back to 0 for those that run after
    // this one.
    errorClockOffset = 0;
  });
}

TEST(ComponentTest, LinksAndResourceLooks) {
  withThrowablesReported([] {
    test_Component* c = loadProbes();
    gui_GadgetEnvironment* env = c->environment;
    // The text after the comma becomes the target and is cut off the address. Without a comma the
    // target is null, and null or empty text gives no link at all.
    gui_URL* link = env->parseURL("http://example.org/a,_popup"_j);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(ansi(link->target), "_popup");
    EXPECT_EQ(ansi(link->url->toString()), "http://example.org/a");
    EXPECT_EQ(env->parseURL("http://example.org/b"_j)->target, nullptr);
    EXPECT_EQ(env->parseURL(nullptr), nullptr);
    EXPECT_EQ(env->parseURL(""_j), nullptr);
    // A dash and an empty name both mean no look, for each kind from 0 to 5.
    for (jint kind = 0; kind < 6; kind++) {
      EXPECT_EQ(env->getLook(kind, "-"_j), nullptr);
      EXPECT_EQ(env->getLook(kind, ""_j), nullptr);
    }
    java_lang_Object* first = env->getLook(0, "params"_j);
    ASSERT_NE(first, nullptr);
    // Asking again for the same kind and name returns the same object, so callers share a look and
    // a change to it would reach them all.
    EXPECT_EQ(env->getLook(0, "params"_j), first);
  });
}

TEST(ComponentTest, RunawayLayoutsEndInAnError) {
  std::string section = ansi(test_GuiApp::classRecord.getName()) + "gui";
  // Each layout refers back to itself in a different way: through a child macro, through a list of
  // children and through a target's class. Loading has to stop by itself, or this test would not
  // end.
  const std::string layouts[] = {
      // a panel whose macro gives it itself as a child, without end
      section + ".ctls=loop=1\nloop=class:PANEL;ctls:loop;loop~m\n~m=class:PANEL;ctls:loop;loop~m\n",
      section + ".ctls=~list\n~list=a,~list\na.class=PANEL\n",                 // a list that names itself
      section + ".ctls=pl=1\npl.class=OPANEL\npl.ctls=ov\npl.ov.class=OVERLAY\n"
                "pl.ov.target.class=~t1\n~t1=~t2\n~t2=~t1\n",                  // a target class that never resolves
  };
  for (const std::string& layout : layouts) {
    entries.clear();
    entries["params"] = layout;
    // Only an IllegalArgumentException counts as the right end. Its handler must stay first, since
    // the one for java_lang_Throwable would take it too and turn it into a failure.
    try {
      makeLoadedComponent();
      ADD_FAILURE() << "must fail: " << layout;
    } catch (java_lang_IllegalArgumentException*) {
    } catch (java_lang_Throwable* t) {
      ADD_FAILURE() << ansi(t->toString()) << " for " << layout;
    }
  }
}

TEST(ComponentTest, TheTopDialogHasNoOwnerToLockTheScreenFor) {
  withThrowablesReported([] {
    test_Component* c = loadProbes();
    gui_Gadget* main = c->root->findChildById(1);
    // Packed as y 10 and x 220, the point lies in pc, which spans 200 to 250 across and 0 to 50
    // down.
    c->handleEvent(504, 0, (10 << 16) | 220, 0);
    c->handleEvent(501, 16 | (1 << 16), (10 << 16) | 220, 0);
    c->handleEvent(502, 16, (10 << 16) | 220, 0);
    EXPECT_EQ(seenBy("pc mouse502"), std::vector<std::string>{"pc mouse502 16 220 10"});
    // Because of notify:1 the click ends in main's finish with pc's id, 12, as the result. No
    // dialog opened main, so there is no owner to take it, and that is reported instead of
    // followed.
    EXPECT_EQ(reports, std::vector<std::string>{"main.finish|no owner takes the result 12"});
    // A main dialog left disabled here would have no owner to enable it again.
    EXPECT_TRUE(main->enabled);
  });
}

TEST(ComponentTest, ASmallerRootScalesTheMouse) {
  withThrowablesReported([] {
    std::string section = ansi(test_GuiApp::classRecord.getName()) + "gui";
    entries.clear();
    entries["params"] = section + ".r=+400\n" + section + ".ctls=main=1\nmain.class=DIALOG\n";
    test_Component* c = makeLoadedComponent();
    EXPECT_EQ(c->root->x2, 400);
    c->handleEvent(503, 0, (100 << 16) | 300, 0);
    // The layout narrows the root only across, so x is halved from 300 to 150 while y stays 100.
    EXPECT_EQ(c->root->mouseX, 150);
    EXPECT_EQ(c->root->mouseY, 100);
  });
}

TEST(ComponentTest, TabWrapsAroundAndSkipsWhatCannotBeReached) {
  withThrowablesReported([] {
    std::string section = ansi(test_GuiApp::classRecord.getName()) + "gui";
    entries.clear();
    entries["params"] = section + ".ctls=main=1\nmain.class=DIALOG\nmain.ctls=pa=10,pb=11,pc=12\n" +
                        "main.pa=class:PROBE;focusable:1\nmain.pb=class:PROBE;focusable:1\n"
                        "main.pc=class:PROBE;focusable:1\n";
    test_Component* c = makeLoadedComponent();
    c->start();
    c->root->dialogChanged = false;
    c->root->focusEvent(1004);
    auto* main = static_cast<gui_GadgetContainer*>(c->root->findChildById(1));
    gui_Gadget* pa = main->findChildById(10);
    gui_Gadget* pb = main->findChildById(11);
    gui_Gadget* pc = main->findChildById(12);
    // Giving the root the focus passes it on to the first focusable probe.
    EXPECT_TRUE(pa->focused);
    // With pb disabled, the step forward from pa has to pass over it and land on pc.
    pb->setEnabled(false);
    gui_GadgetPanel::focusNext(pa, false);
    EXPECT_TRUE(pc->focused);
    gui_GadgetPanel::focusNext(pc, false);  // from the last back to the first
    EXPECT_TRUE(pa->focused);
    gui_GadgetPanel::focusNext(pa, true);  // backwards wraps too
    EXPECT_TRUE(pc->focused);
  });
}

TEST(ComponentTest, CancellingANonModalDialogGivesTheFocusBackToItsOwner) {
  withThrowablesReported([] {
    std::string section = ansi(test_GuiApp::classRecord.getName()) + "gui";
    entries.clear();
    entries["params"] = section + ".ctls=main=1,side=2\nmain.class=DIALOG\nside=class:DIALOG;l:<0;r:+100\n";
    test_Component* c = makeLoadedComponent();
    c->start();
    c->root->focusEvent(1004);
    auto* main = static_cast<gui_GadgetPanel*>(c->root->findChildById(1));
    auto* side = static_cast<gui_GadgetDialog*>(c->root->findChildById(2));
    // False opens the dialog non-modal: side takes the focus, but main stays enabled beside it.
    EXPECT_TRUE(main->openDialog(2, false));
    EXPECT_TRUE(main->enabled);
    EXPECT_TRUE(side->visible);
    EXPECT_TRUE(side->focused);
    side->command(gui_Gadget::CMD_HIDE, 0, nullptr);
    EXPECT_FALSE(side->visible);
    // Hiding also ends the tie to the owner, so side can be opened again without an old owner.
    EXPECT_EQ(side->owner, nullptr);
    EXPECT_TRUE(main->focused);
  });
}
