// List boxes and multi-line texts: selection and activation reports,
// removal, following, row data, the wheel, line limits and tagged text.
#include <gtest/gtest.h>

#include "gui/GadgetDialog.h"
#include "gui/control/Action.h"
#include "gui/control/List.h"
#include "gui/control/ListBox.h"
#include "gui/control/ListElement.h"
#include "gui/control/MultiLine.h"
#include "gui/control/Scrollbar.h"
#include "gui/control/Slider.h"
#include "gui/look/Hyperlink.h"
#include "gui/look/LineLook.h"
#include "gui/look/LineableText.h"
#include "gui/look/Text.h"
#include "lib/util/AsynVector.h"
#include "lib/util/Sortable.h"
#include "tests/gui/ControlTestSupport.h"

using namespace gadget_test;
using namespace control_test;

// An item with two keys: mode 3 orders by the first, mode 4 by the second.
class test_PairItem : public java_lang_Object, public util_Sortable {
  J_CLASS(test_PairItem)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_lang_Object, util_Sortable)

public:
  test_PairItem(jint a, jint b) : a(a), b(b) {}
  // True when this item may stand before the other. Equal keys also give true, and any mode but 3
  // compares the second key. The cast is unchecked, so a list sorted this way must hold only these
  // items.
  jboolean compare(util_Sortable* other, jint mode) override {
    auto* o = static_cast<test_PairItem*>(jObjectOf(other));
    return mode == 3 ? a <= o->a : b <= o->b;
  }
  jint a, b;
};

J_DEFINE_CLASS_IMPLEMENTING(test_PairItem, java_lang_Object, util_Sortable, nullptr)

namespace {

// A list box of five 20-pixel rows at (0, 0) with a scroll bar at its right.
test_Component* loadLists() {
  // Sizes depend on each other: the box is 200 wide and the bar takes 16, which leaves rows of
  // 184, and 100 high over 20 gives five rows. The multi-line text has room for six whole rows of
  // 16 in its 100 pixels. ~loop names itself so that a link to it can be reported as a cycle.
  return loadLayout(rootSection() + ".ctls=main=1\n" +
                    "main=class:RDIALOG;l:<0;r:+600;t:<0;b:+400\n"
                    "main.ctls=lb=2,ml=3,cols=4\n"
                    "main.lb=class:LISTBOX;l:<0;r:+200;t:<0;b:+100\n"
                    "main.lb.list=l:<0;r:>16;t:<0;b:>0;scroll:1\n"
                    "main.lb.list.elem=r:+184;b:+20\n"
                    "main.lb.sb=l:>16;r:>0;t:<0;b:>0\n"
                    "main.lb.sb.sl=t:<16;b:>16\n"
                    "main.lb.sb.up=b:+16\n"
                    "main.lb.sb.dn=t:>16\n"
                    "main.ml=class:MLINE;l:<0;r:+300;t:<200;b:+100;font.name:Arial;font.size:12;color:c0c0c0\n"
                    "main.ml.href.font.name=Arial\n"
                    "main.ml.href.color=4080ff\n"
                    "main.ml.list=l:<0;r:>16;t:<0;b:>0\n"
                    "main.ml.list.elem=r:+284;b:+16\n"
                    "main.ml.sb=l:>16;r:>0;t:<0;b:>0;hide:1\n"
                    "main.cols=class:LISTBOX;l:<300;r:+200;t:<0;b:+40\n"
                    "main.cols.list=l:<0;r:+200;t:<0;b:>0\n"
                    "main.cols.list.elem=r:+200;b:+20;ctls:c1=1,c2=2,c3=3\n"
                    "main.cols.list.elem.c1=class:LABEL;r:+60;b:+20\n"
                    "main.cols.list.elem.c2=class:LABEL;l:<60;r:+60;b:+20\n"
                    "main.cols.list.elem.c3=class:LABEL;l:<120;r:+60;b:+20\n"
                    "~home=http://example.org/home\n"
                    "~loop=~loop\n");
}

template <class T>
T* child(test_Component* c, jint id) {
  // id must name a control of type T inside main; nothing checks the cast.
  return static_cast<T*>(static_cast<gui_GadgetContainer*>(c->root->findChildById(1))->findChildById(id));
}

void addItems(gui_control_ListBox* lb, jint n) {
  for (jint i = 0; i < n; i++) {
    std::string s = "item " + std::to_string(i);
    lb->command(gui_Gadget::CMD_LIST_ADD, 0, jStringFromAnsi(s.c_str(), jint(s.size())));
  }
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(ListTest, AClickSelectsAndAClickOnTheSelectionActivates) {
  withThrowablesReported([] {
    test_Component* c = loadLists();
    auto* lb = child<gui_control_ListBox>(c, 2);
    ASSERT_EQ(lb->list->rowCount(), 5);
    addItems(lb, 3);
    // y 30 falls in row 1, as rows are 20 high; y 90 below falls in row 4, which is empty with
    // three items.
    clickAt(c, 50, 30);
    EXPECT_EQ(lb->selected, 1);
    clickAt(c, 50, 30);
    // Empty rows take no clicks.
    clickAt(c, 50, 90);
    EXPECT_EQ(commandsTo("main"), (Lines{"2 1", "2 -2"}));
    EXPECT_EQ(static_cast<gui_GadgetDialog*>(c->root->findChildById(1))->getSelectedIndex(2), 1);
    clearLogs();
    // Removing the selected item clears the selection, and that is the one report, -1, in the
    // fresh log; the calls with bad indexes below add none.
    lb->command(gui_Gadget::CMD_LIST_REMOVE, 1, nullptr);
    EXPECT_EQ(lb->selected, -1);
    // Out-of-range indexes are no items.
    lb->command(gui_Gadget::CMD_LIST_REMOVE, -1, nullptr);
    lb->command(gui_Gadget::CMD_LIST_REMOVE, 99, nullptr);
    lb->command(gui_Gadget::CMD_SET_VALUE, -3, "x"_j);
    lb->command(gui_Gadget::CMD_LIST_SELECT, -7, nullptr);
    EXPECT_EQ(lb->itemCount(), 2);
    EXPECT_EQ(commandsTo("main"), (Lines{"2 -1"}));
  });
}

TEST(ListTest, FollowingAndTheWheelMoveTheViewButNotUnderADraggedThumb) {
  withThrowablesReported([] {
    test_Component* c = loadLists();
    auto* lb = child<gui_control_ListBox>(c, 2);
    addItems(lb, 8);
    // Adding follows the end: 8 items less 5 rows puts item 3 at the top.
    EXPECT_EQ(lb->first, 3);
    EXPECT_TRUE(lb->scrollbar->slider->hasThumb());
    mouse(c, 503, 0, 50, 50);
    // The wheel's turn travels in the upper 16 bits of the third argument. Converting -2 to
    // unsigned first avoids shifting a negative number; the view moves up by two, from 3 to 1.
    mouse(c, 507, jint(uint32_t(-2) << 16), 50, 50);
    EXPECT_EQ(lb->first, 1);
    mouse(c, 507, 1 << 16, 50, 50);
    EXPECT_EQ(lb->first, 2);
    // Holding the thumb, a new item leaves the view alone.
    gui_Gadget* thumb = lb->scrollbar->slider->thumb;
    pressAt(c, (thumb->x1 + thumb->x2) / 2, (thumb->y1 + thumb->y2) / 2);
    addItems(lb, 1);
    EXPECT_EQ(lb->first, 2);
    // The position is read again because the added item may have moved or resized the thumb.
    releaseAt(c, (thumb->x1 + thumb->x2) / 2, (thumb->y1 + thumb->y2) / 2);
    addItems(lb, 1);
    // With the thumb released, following is back: 10 items less 5 rows is 5.
    EXPECT_EQ(lb->first, 5);
  });
}

TEST(ListTest, ATextArrayFillsTheRowsChildrenByIdAndLeavesTheRestEmpty) {
  withThrowablesReported([] {
    test_Component* c = loadLists();
    auto* cols = child<gui_control_ListBox>(c, 4);
    jStringArray* texts = jNewArray<java_lang_String*>(2);
    texts->data[0] = "one"_j;
    texts->data[1] = "two"_j;
    // Rows exist before any item does, so a label can be given an old text first. The array has
    // two texts for three labels, and the third must end up empty, not keep "stale".
    auto* row = static_cast<gui_control_ListElement*>(cols->list->row(0));
    row->findChildById(3)->setText("stale"_j);
    cols->command(gui_Gadget::CMD_LIST_ADD, 0, texts);
    EXPECT_TRUE(row->visible);
    EXPECT_EQ(ansi(row->findChildById(1)->text->getString()), "one");
    EXPECT_EQ(ansi(row->findChildById(2)->text->getString()), "two");
    EXPECT_EQ(ansi(row->findChildById(3)->text->getString()), "");
  });
}

TEST(ListTest, AMultiLineKeepsItsNewestLines) {
  withThrowablesReported([] {
    test_Component* c = loadLists();
    auto* ml = child<gui_control_MultiLine>(c, 3);
    EXPECT_EQ(ml->maxLines, 50);
    // 51 lines, 0 to 50, go into room for 50, so "0" drops out and "1" becomes the first. The
    // length argument is the count of digits, right for numbers below 100.
    for (jint i = 0; i < 51; i++) ml->addPlainText(jStringFromAnsi(std::to_string(i).c_str(), i < 10 ? 1 : 2), true);
    EXPECT_EQ(ml->itemCount(), 50);
    auto* firstItem = static_cast<gui_look_LineableText*>(ml->lineAt(0)->items->elementAt(0));
    EXPECT_EQ(ansi(firstItem->text->getString()), "1");
    // The bar starts hidden and has to show once there are more lines than the six rows that fit.
    EXPECT_FALSE(ml->scrollbar->visible == false && ml->itemCount() > 6);
  });
}

TEST(ListTest, TaggedTextColoursLinksAndReportsBadTags) {
  withThrowablesReported([] {
    test_Component* c = loadLists();
    auto* ml = child<gui_control_MultiLine>(c, 3);
    // Splits into five items: "plain ", "red", a single space, "shown" and "home". Of the two link
    // tags only the one through ~home becomes a link.
    ml->addTaggedText("plain {ff0000}red{-} {^nolink shown}{^~home home}"_j, true);
    gui_look_LineLook* line = ml->lineAt(ml->itemCount() - 1);
    ASSERT_EQ(line->items->elementCount, 5);
    auto* red = static_cast<gui_look_LineableText*>(line->items->elementAt(1));
    EXPECT_EQ(ansi(red->text->getString()), "red");
    // The six digits give red, green and blue; the item's colour has full alpha added.
    EXPECT_EQ(uint32_t(red->colour), 0xFFFF0000u);
    auto* shown = static_cast<gui_look_LineableText*>(line->items->elementAt(3));
    EXPECT_FALSE(jInstanceOf(shown, &gui_look_Hyperlink::classRecord));
    EXPECT_EQ(ansi(shown->text->getString()), "shown");
    EXPECT_TRUE(jInstanceOf(static_cast<java_lang_Object*>(line->items->elementAt(4)), &gui_look_Hyperlink::classRecord));
    EXPECT_EQ(reports.size(), 0u);
    // 99999999999 exceeds the 32-bit range, and 123456789 has nine hex digits where 32 bits hold
    // eight. Both must be reported, not cut to some valid value.
    struct Case {
      const char* tagged;
      const char* report;
    } cases[] = {{"{#9}x", "no such style"}, {"{#-1}x", "no such style"}, {"{#99999999999}x", "no such style"},
                 {"{zz12}x", "bad colour"},  {"{123456789}x", "bad colour"}, {"open {ff0000", "unclosed {"},
                 {"{^~loop x}", "reference cycle"}};
    for (const Case& k : cases) {
      reports.clear();
      errorClockOffset += 20000;  // each report a burst of its own
      jint before = ml->itemCount();
      ml->addTaggedText(js(k.tagged), true);
      ASSERT_EQ(reports.size(), 1u) << k.tagged;
      EXPECT_NE(reports[0].find(k.report), std::string::npos) << reports[0];
      // A line with a bad tag is still added. Once the list is full the count stays at maxLines.
      EXPECT_EQ(ml->itemCount(), std::min(before + 1, ml->maxLines)) << k.tagged;
    }
    // A player's text is never read as tags.
    reports.clear();
    ml->addPlainText("{#9}{^~home x}"_j, true);
    line = ml->lineAt(ml->itemCount() - 1);
    EXPECT_EQ(ansi(static_cast<gui_look_LineableText*>(line->items->elementAt(0))->text->getString()),
              "{#9}{^~home x}");
    EXPECT_EQ(reports.size(), 0u);
  });
}

TEST(ListTest, ASortedListKeepsItsOrderAndItsSelection) {
  withThrowablesReported([] {
    test_Component* c = loadLists();
    auto* lb = child<gui_control_ListBox>(c, 2);
    // Sorting is turned on while the list is empty and holds for the items added later.
    lb->command(gui_Gadget::CMD_LIST_SORT, 3, nullptr);
    auto* picked = jnew<test_PairItem>(5, 1);
    for (test_PairItem* item : {jnew<test_PairItem>(7, 0), picked, jnew<test_PairItem>(2, 9), jnew<test_PairItem>(5, 3)})
      lb->command(gui_Gadget::CMD_LIST_ADD, 0, item);
    auto keys = [lb](bool first) {
      std::vector<jint> out;
      for (jint i = 0; i < lb->itemCount(); i++) {
        auto* item = static_cast<test_PairItem*>(lb->itemAt(i));
        out.push_back(first ? item->a : item->b);
      }
      return out;
    };
    EXPECT_EQ(keys(true), (std::vector<jint>{2, 5, 5, 7}));
    // Selects by object. Index 1 shows that the two items with first key 5 keep the order they
    // were added in, (5,1) before (5,3).
    lb->command(gui_Gadget::CMD_LIST_SELECT, 0, picked);
    EXPECT_EQ(lb->selected, 1);
    // Adding before the selection moves it along.
    lb->command(gui_Gadget::CMD_LIST_ADD, 0, jnew<test_PairItem>(1, 5));
    EXPECT_EQ(lb->selectedItem(), picked);
    lb->command(gui_Gadget::CMD_LIST_SORT, 4, nullptr);
    // The second keys stood as 5, 9, 1, 3, 0 before this sort; picked, with 1, moves from index 2
    // to index 1.
    EXPECT_EQ(keys(false), (std::vector<jint>{0, 1, 3, 5, 9}));
    EXPECT_EQ(lb->selectedItem(), picked);
    EXPECT_EQ(lb->selected, 1);
    // Selecting by command and moving along with the order tell the parent nothing.
    EXPECT_EQ(commandsTo("main"), Lines{});
  });
}
