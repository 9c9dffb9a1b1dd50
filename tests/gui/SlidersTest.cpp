// Sliders, scroll bars and progress bars: thumb geometry, paging, pointer
// positioning, large ranges and degenerate tracks.
#include <gtest/gtest.h>

#include "gui/control/Action.h"
#include "gui/control/Progressbar.h"
#include "gui/control/Scrollbar.h"
#include "gui/control/Slider.h"
#include "tests/gui/ControlTestSupport.h"

using namespace gadget_test;
using namespace control_test;

namespace {

// A dialog at the origin, so layout coordinates are root coordinates.
test_Component* loadSliders() {
  return loadLayout(rootSection() + ".ctls=main=1\n" +
                    "main=class:RDIALOG;l:<0;r:+600;t:<0;b:+400\n"
                    "main.ctls=vs=2,hs=3,ns=4,big=5,full=6,sb=7,pb=8,gb=9\n"
                    "main.vs=class:SLIDER;l:<10;r:+20;t:<10;b:+200;max:100;range:10;pos:45\n"
                    "main.hs=class:SLIDER;l:<100;r:+200;t:<10;b:+20;horiz:1;max:100;range:10\n"
                    "main.ns=class:SLIDER;l:<100;r:+200;t:<50;b:+20;horiz:1;max:100;range:10;page:-1\n"
                    "main.big=class:SLIDER;l:<100;r:+200;t:<90;b:+20;horiz:1;max:2000000000;range:1;pos:1000000000\n"
                    "main.full=class:SLIDER;l:<100;r:+200;t:<130;b:+20;horiz:1;max:100;range:10;page:-1\n"
                    "main.full.thumb=r:+200\n"
                    "main.sb=class:SCROLLBAR;l:<400;r:+20;t:<10;b:+200;max:5;range:10\n"
                    "main.sb.sl=t:<20;b:>20\n"
                    "main.sb.up=b:+20\n"
                    "main.sb.dn=t:>20\n"
                    "main.pb=class:PROGBAR;l:<100;r:+100;t:<200;b:+10;max:100\n"
                    "main.gb=class:PROGBAR;l:<100;r:+100;t:<220;b:+10;max:100\n"
                    "main.gb.bar=gran:10\n");
}

template <class T>
T* part(test_Component* c, jint id) {
  return static_cast<T*>(static_cast<gui_GadgetContainer*>(c->root->findChildById(1))->findChildById(id));
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(SlidersTest, TheThumbShowsTheVisibleShareAtItsPosition) {
  withThrowablesReported([] {
    test_Component* c = loadSliders();
    auto* vs = part<gui_control_Slider>(c, 2);
    EXPECT_EQ(vs->trackLength(), 200);
    EXPECT_EQ(vs->thumbLength(), 20);
    EXPECT_EQ(vs->position, 45);
    EXPECT_EQ(vs->thumb->inner->y1 - vs->inner->y1, 90);
    EXPECT_EQ(vs->pageUp->inner->y2, vs->thumb->inner->y1);
    EXPECT_EQ(vs->pageDown->inner->y1, vs->thumb->inner->y2);
    // A range near the int limit: the products need 64 bits.
    auto* big = part<gui_control_Slider>(c, 5);
    EXPECT_EQ(big->thumbLength(), 5);
    EXPECT_EQ(big->thumb->inner->x1 - big->inner->x1, 98);
  });
}

TEST(SlidersTest, PagingStepsByVisibleLessOneAndReleasesStepNothing) {
  withThrowablesReported([] {
    test_Component* c = loadSliders();
    auto* hs = part<gui_control_Slider>(c, 3);
    clickAt(c, 250, 20);
    EXPECT_EQ(hs->position, 9);
    EXPECT_EQ(commandsTo("main"), (Lines{"3 9"}));
    hs->command(gui_Gadget::PART_PAGE_DOWN, 0, nullptr);
    hs->command(gui_Gadget::PART_LINE_DOWN, 0, nullptr);
    EXPECT_EQ(hs->position, 9);
    hs->command(gui_Gadget::PART_LINE_UP, 1, nullptr);
    EXPECT_EQ(hs->position, 8);
  });
}

TEST(SlidersTest, DraggingTheThumbFollowsThePointerFromWhereItWasGrabbed) {
  withThrowablesReported([] {
    test_Component* c = loadSliders();
    auto* hs = part<gui_control_Slider>(c, 3);
    pressAt(c, 105, 20);  // 5 px into the thumb
    dragTo(c, 195, 20);
    EXPECT_EQ(hs->position, 45);
    EXPECT_EQ(hs->thumb->inner->x1, 190);
    dragTo(c, 900, 20);
    EXPECT_EQ(hs->position, 90);
    releaseAt(c, 900, 20);
    EXPECT_EQ(commandsTo("main"), (Lines{"3 45", "3 90"}));
  });
}

TEST(SlidersTest, WithoutPagingThePressCentresTheThumbAndAFullTrackIgnoresThePointer) {
  withThrowablesReported([] {
    test_Component* c = loadSliders();
    auto* ns = part<gui_control_Slider>(c, 4);
    pressAt(c, 250, 60);
    EXPECT_EQ(ns->position, 70);
    releaseAt(c, 250, 60);
    auto* full = part<gui_control_Slider>(c, 6);
    EXPECT_TRUE(full->fixedThumb);
    EXPECT_EQ(full->thumbLength(), full->trackLength());
    EXPECT_EQ(full->positionAt(150, 0), -1);
    pressAt(c, 250, 140);
    dragTo(c, 120, 140);
    releaseAt(c, 120, 140);
    EXPECT_EQ(full->position, 0);
  });
}

TEST(SlidersTest, AScrollBarWithEverythingVisibleHasNoThumbAndDeadArrows) {
  withThrowablesReported([] {
    test_Component* c = loadSliders();
    auto* sb = part<gui_control_Scrollbar>(c, 7);
    EXPECT_FALSE(sb->slider->hasThumb());
    EXPECT_FALSE(sb->up->enabled);
    EXPECT_FALSE(sb->down->enabled);
    EXPECT_EQ(sb->slider->y1, 30);
    EXPECT_EQ(sb->slider->y2, 190);
    EXPECT_TRUE(sb->setRange(3, 10, 50));
    EXPECT_TRUE(sb->up->enabled);
    // The arrows step the slider, which the bar reports as its own.
    clickAt(c, 410, 200);
    EXPECT_EQ(sb->slider->position, 4);
    clickAt(c, 410, 15);
    EXPECT_EQ(sb->slider->position, 3);
    EXPECT_EQ(commandsTo("main"), (Lines{"7 4", "7 3"}));
    EXPECT_FALSE(sb->setRange(0, 60, 50));
    EXPECT_FALSE(sb->down->enabled);
  });
}

TEST(SlidersTest, ProgressBarLengths) {
  withThrowablesReported([] {
    test_Component* c = loadSliders();
    auto* pb = part<gui_control_Progressbar>(c, 8);
    auto* gb = part<gui_control_Progressbar>(c, 9);
    struct Case {
      gui_control_Progressbar* bar;
      jint value, length;
    } cases[] = {{pb, 0, 0}, {pb, 37, 37}, {pb, 150, 100}, {pb, -4, 0}, {gb, 14, 10}, {gb, 15, 20}, {gb, 4, 0}};
    for (const Case& k : cases) {
      k.bar->command(gui_Gadget::CMD_SET_VALUE, k.value, nullptr);
      jint shown = k.bar->bar->visible ? k.bar->bar->x2 - k.bar->bar->x1 : 0;
      EXPECT_EQ(shown, k.length) << k.value;
    }
    pb->maximum = 0;
    pb->command(gui_Gadget::CMD_SET_VALUE, 50, nullptr);
    EXPECT_FALSE(pb->bar->visible);
    EXPECT_EQ(commandsTo("main"), Lines{});
  });
}
