// Dirty-rectangle lists, the root's repaint ring, and what a frame copies to
// the window: checked by the rectangles and pixels that reach the frame.
#include <gtest/gtest.h>

#include "gui/BufferedGadgetContainer.h"
#include "gui/look/Bgnd.h"
#include "gui/look/CompositeLook.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetPanel.h"
#include "os/Frame.h"
#include "tests/gui/GadgetTestSupport.h"

using namespace gadget_test;

namespace {

struct Box {
  jint x1, y1, x2, y2;
  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x1 << "," << b.y1 << "," << b.x2 << "," << b.y2 << ")";
}

std::vector<Box> fileAll(const std::vector<Box>& boxes) {
  jArray<gui_Rect*>* list = jNewArray<gui_Rect*>(10);
  for (jint i = 0; i < 10; i++) list->data[i] = jnew<gui_Rect>();
  jint count = 0;
  for (const Box& b : boxes) count = gui_GadgetContainer::fileDirty(b.x1, b.y1, b.x2, b.y2, list, count);
  std::vector<Box> out;
  for (jint i = 0; i < count; i++) {
    gui_Rect* r = list->data[i];
    out.push_back({r->x1, r->y1, r->x2, r->y2});
  }
  return out;
}

}  // namespace

TEST(DirtyListTest, FilingCutsMergesAndDrops) {
  struct Case {
    const char* what;
    std::vector<Box> filed, expected;
  };
  const Case cases[] = {
      {"same x range below: merged", {{0, 0, 100, 100}, {0, 50, 100, 150}}, {{0, 0, 100, 150}}},
      {"inside: dropped", {{0, 0, 100, 150}, {10, 10, 20, 20}}, {{0, 0, 100, 150}}},
      {"sticking out below: cut", {{0, 0, 100, 100}, {20, 98, 80, 300}}, {{0, 0, 100, 100}, {20, 100, 80, 300}}},
      {"a sliver left: merged", {{0, 0, 100, 100}, {20, 98, 80, 101}}, {{0, 0, 100, 101}}},
      {"sticking out right: cut", {{0, 0, 100, 100}, {90, 20, 300, 80}}, {{0, 0, 100, 100}, {100, 20, 300, 80}}},
      {"out on both sides: merged", {{0, 0, 100, 100}, {-10, 20, 110, 80}}, {{-10, 0, 110, 100}}},
      {"touching edges: kept apart", {{0, 0, 100, 100}, {100, 0, 200, 100}}, {{0, 0, 100, 100}, {100, 0, 200, 100}}},
      {"empty: ignored", {{0, 0, 100, 100}, {5, 5, 5, 50}}, {{0, 0, 100, 100}}},
      {"cut on both neighbours", {{0, 0, 10, 10}, {50, 0, 60, 10}, {5, 5, 55, 8}},
       {{0, 0, 10, 10}, {50, 0, 60, 10}, {10, 5, 50, 8}}},
      {"a merge restarts the scan", {{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 2, 25, 20}}, {{0, 0, 30, 20}}},
  };
  for (const Case& c : cases) EXPECT_EQ(fileAll(c.filed), c.expected) << c.what;
}

TEST(DirtyListTest, AnEleventhRectangleJoinsItsNearestEntry) {
  std::vector<Box> filed;
  for (jint i = 0; i < 10; i++) filed.push_back({i * 100, 0, i * 100 + 10, 10});
  filed.push_back({905, 50, 915, 60});
  std::vector<Box> got = fileAll(filed);
  ASSERT_EQ(got.size(), 10u);
  EXPECT_EQ(got[9], (Box{900, 0, 915, 60}));
  EXPECT_EQ(got[0], (Box{0, 0, 10, 10}));
}

namespace {

// A root with one full-size panel and a small one on it.
struct Screen {
  test_Component* component;
  gui_GadgetContainerRoot* root;
  gui_GadgetPanel* small;

  Screen() {
    std::string section = ansi(test_GuiApp::classRecord.getName()) + "gui";
    entries.clear();
    entries["params"] = section + ".ctls=back=1\n" +
                        "back=class:PANEL;bgnd.color:203040\n"
                        "back.ctls=small=5\n"
                        "back.small=class:PANEL;l:<100;r:+50;t:<200;b:+40;bgnd.color:A0B0C0\n";
    component = makeLoadedComponent();
    root = component->root;
    auto* back = static_cast<gui_GadgetContainer*>(root->findChildById(1));
    small = static_cast<gui_GadgetPanel*>(back->findChildById(5));
    OsFrame::shared()->reset();
    component->paint(OsFrame::shared(), 0, 0, 0, 0);
  }

  // Paints the due slot; the union of what reached the window, or nothing.
  bool frame(Box& changed) {
    root->paintDue();
    int x1, y1, x2, y2;
    bool any = OsFrame::shared()->takeChanges(x1, y1, x2, y2, nullptr);
    changed = {x1, y1, x2, y2};
    return any;
  }
};

}  // namespace

TEST(RepaintRingTest, AnIdleFrameCopiesNothingAndAChangeCopiesOnlyItsGadget) {
  Screen s;
  ASSERT_NE(s.small, nullptr);
  Box changed{};
  ASSERT_TRUE(s.frame(changed));
  EXPECT_EQ(changed, (Box{0, 0, 800, 600}));
  EXPECT_EQ(OsFrame::shared()->pixelAt(10, 10), 0xFF203040u);
  EXPECT_EQ(OsFrame::shared()->pixelAt(120, 210), 0xFFA0B0C0u);
  EXPECT_FALSE(s.frame(changed));
  s.small->repaint();
  ASSERT_TRUE(s.frame(changed));
  EXPECT_EQ(changed, (Box{100, 200, 150, 240}));
  EXPECT_FALSE(s.frame(changed));
}

TEST(RepaintRingTest, DelaysChooseTheSlot) {
  Screen s;
  Box changed{};
  s.frame(changed);
  struct Case {
    jint delay, ahead;
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{20, 1}, Case{21, 2}, Case{40, 2}, Case{5000, 49}}) {
    s.root->invalidate(0, 0, 10, 10, c.delay);
    EXPECT_EQ(s.root->slotCount(c.ahead), 1) << c.delay;
    for (jint k = 0; k < gui_GadgetContainerRoot::ringSlots; k++) s.root->ringCount->data[k] = 0;
  }
}

TEST(RepaintRingTest, ADelayedRepaintWaitsForItsSlotAndCatchUpTicksCarryItOn) {
  Screen s;
  Box changed{};
  s.frame(changed);
  s.small->repaintAfter(30);  // two slots ahead
  EXPECT_FALSE(s.frame(changed));
  EXPECT_FALSE(s.frame(changed));
  ASSERT_TRUE(s.frame(changed));
  EXPECT_EQ(changed, (Box{100, 200, 150, 240}));
  // Two ticks before the next paint: the due rectangle moves one slot on
  // and that paint still takes it.
  s.small->repaint();
  s.root->tick(true);
  s.root->tick(false);
  ASSERT_TRUE(s.frame(changed));
  EXPECT_EQ(changed, (Box{100, 200, 150, 240}));
}

TEST(RepaintRingTest, PanelsAlignInTheirParentsSpace) {
  withThrowablesReported([] {
  std::string section = ansi(test_GuiApp::classRecord.getName()) + "gui";
  entries.clear();
  entries["params"] = section + ".ctls=outer=1\n" +
                      "outer=class:PANEL;inner.l:<100;inner.t:<50\n"
                      "outer.ctls=pa=2,pb=3,pc=4\n"
                      "outer.pa=class:PANEL;t:<0;b:+100;y:|0\n"
                      "outer.pb=class:PANEL;t:<0;b:+100;y:>10\n"
                      "outer.pc=class:PANEL;t:<0;b:+100;y:300\n";
  test_Component* component = makeLoadedComponent();
  gui_Gadget* outer = component->root->findChildById(1);
  if (outer == nullptr) return ADD_FAILURE() << "no outer panel";
  // The inner space is 700 x 550 from (100, 50), counted once.
  const jint expected[][2] = {{2, 50 + 225}, {3, 50 + 440}, {4, 50 + 250}};
  for (auto& e : expected) {
    gui_Gadget* g = static_cast<gui_GadgetContainer*>(outer)->findChildById(e[0]);
    if (g == nullptr) {
      ADD_FAILURE() << "no gadget " << e[0];
      continue;
    }
    EXPECT_EQ(g->y1, e[1]) << e[0];
    EXPECT_EQ(g->x1, 100) << e[0];
    EXPECT_EQ(g->x2, 800) << e[0];
  }
  });
}

TEST(RepaintRingTest, ABufferedPanelRendersItsChangedPartsThroughItsPicture) {
  withThrowablesReported([] {
    std::string section = ansi(test_GuiApp::classRecord.getName()) + "gui";
    entries.clear();
    entries["params"] = section + ".ctls=back=1\n" +
                        "back=class:PANEL;bgnd.color:203040\n"
                        "back.ctls=held=5\n"
                        "back.held=class:PANEL;l:<100;r:+60;t:<200;b:+40;bgnd.color:A0B0C0;buffer:60x40\n"
                        "back.held.ctls=cell=6\n"
                        "back.held.cell=class:PANEL;l:<10;r:+20;t:<10;b:+10;bgnd.color:FF0000\n";
    test_Component* c = makeLoadedComponent();
    OsFrame::shared()->reset();
    c->paint(OsFrame::shared(), 0, 0, 0, 0);
    auto* back = static_cast<gui_GadgetContainer*>(c->root->findChildById(1));
    auto* held = static_cast<gui_BufferedGadgetContainer*>(back->findChildById(5));
    ASSERT_TRUE(held->isBuffered());
    gui_Gadget* cell = held->findChildById(6);
    c->root->paintDue();
    OsFrame* frame = OsFrame::shared();
    EXPECT_EQ(frame->pixelAt(105, 205), 0xFFA0B0C0u);
    EXPECT_EQ(frame->pixelAt(115, 215), 0xFFFF0000u);
    EXPECT_EQ(frame->pixelAt(99, 205), 0xFF203040u);
    int x1, y1, x2, y2;
    frame->takeChanges(x1, y1, x2, y2, nullptr);
    static_cast<gui_look_Bgnd*>(static_cast<gui_look_CompositeLook*>(cell->look)->background)->fill = jint(0xFF00FF00u);
    cell->repaint();
    EXPECT_EQ(held->dirtyCount, 1);
    c->root->paintDue();
    ASSERT_TRUE(frame->takeChanges(x1, y1, x2, y2, nullptr));
    EXPECT_EQ((Box{x1, y1, x2, y2}), (Box{110, 210, 130, 220}));
    EXPECT_EQ(frame->pixelAt(115, 215), 0xFF00FF00u);
    EXPECT_EQ(frame->pixelAt(105, 205), 0xFFA0B0C0u);
    EXPECT_EQ(held->dirtyCount, 0);
  });
}
