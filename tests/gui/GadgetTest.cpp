/*
 * Exercises the base gadget's placement, hit test, repaint requests, generic commands and hot key
 * parsing with no window, archive or environment behind it. A test that needs a parent builds a
 * Family, feeds the child keys through paramsWith or calls it directly, then reads the outcome
 * from the child's fields and from what the parent recorded. The parent's two logs are static, so
 * they belong to the class and not to one object: building another Family wipes whatever an
 * earlier one collected. Table cases therefore build a fresh Family per row wherever a row
 * configures a child.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/GadgetContainer.h"
#include "gui/GadgetParameters.h"

namespace {

java_lang_String* js(const std::string& s) { return jStringFromAnsi(s.c_str(), jint(s.size())); }

// Builds a gadget's parameters from pairs held in the test. The keys carry no gadget name in
// front, so a test writes "l" or "inner.l" just as configure asks for them.
gui_GadgetParameters* paramsWith(std::vector<std::pair<std::string, std::string>> entries) {
  auto* file = jnew<rt_FileParameters>();
  for (auto& [key, value] : entries) file->set(js(key), js(value));
  return jnew<gui_GadgetParameters>(file);
}

// The defaulted comparison lets a whole log be checked with one EXPECT_EQ, which covers the order
// and number of requests as well as their contents.
struct Invalidation {
  jint x1, y1, x2, y2, delay;
  bool operator==(const Invalidation&) const = default;
};

struct Command {
  jint code, value;
  bool operator==(const Command&) const = default;
};

}  // namespace

class test_Gadget : public gui_Gadget {
  J_CLASS(test_Gadget)
public:
  // The environment is null, so these gadgets suit only calls that do not reach for it.
  explicit test_Gadget(jint id) : gui_Gadget(nullptr, id, "g"_j) {}
};

// Stands in for a container: records what its children pass up (in static
// storage, since collected objects cannot own vectors; one parent at a time).
class test_ParentGadget : public gui_GadgetContainer {
  J_CLASS(test_ParentGadget)
public:
  test_ParentGadget() : gui_GadgetContainer(nullptr, 0, "parent"_j) {}
  // Neither this nor command calls the base class. A request ends here in the log, so the numbers
  // seen are exactly those the child passed up.
  void invalidate(jint ix1, jint iy1, jint ix2, jint iy2, jint delayMs) override {
    invalidations.push_back({ix1, iy1, ix2, iy2, delayMs});
  }
  void command(jint code, jint value, java_lang_Object*) override { commands.push_back({code, value}); }
  static std::vector<Invalidation> invalidations;
  static std::vector<Command> commands;
};

std::vector<Invalidation> test_ParentGadget::invalidations;
std::vector<Command> test_ParentGadget::commands;

J_DEFINE_CLASS(test_Gadget, gui_Gadget, nullptr)
J_DEFINE_CLASS(test_ParentGadget, gui_GadgetContainer, nullptr)

namespace {

// A parent and a child linked by the parent pointer alone; the child is never added to the
// parent's own children. The inner rectangle is deliberately smaller than the outer one, so a
// position measured from the wrong rectangle gives a different number: "<10" is 60 from the inner
// left edge but 10 from the outer.
struct Family {
  test_ParentGadget* parent = jnew<test_ParentGadget>();
  test_Gadget* child = jnew<test_Gadget>(7);
  Family() {
    test_ParentGadget::invalidations.clear();
    test_ParentGadget::commands.clear();
    parent->setBounds(0, 0, 300, 200);
    parent->inner->setBounds(50, 20, 250, 120);
    child->parent = parent;
  }
};

}  // namespace

TEST(GadgetTest, StartsVisibleEnabledAndEmpty) {
  auto* g = jnew<test_Gadget>(3);
  EXPECT_TRUE(g->visible);
  EXPECT_TRUE(g->enabled);
  EXPECT_TRUE(g->isActive());
  EXPECT_EQ(g->x2, 0);
  EXPECT_EQ(g->inner->x2, 0);
  EXPECT_EQ(g->shape, nullptr);
  EXPECT_NE(jCastToInterface<util_Sortable>(g), nullptr);
}

// "<" counts inward from the near edge, ">" from the far edge and "+" from the gadget's other
// side. In the first row l is 50 + 10 = 60 and r is 60 + 100 = 160. In the second, "!" together
// with rtl mirrors the pair: the right side lands at 250 - 10 = 240 and the left at 240 - 100 =
// 140. In the third, the inner keys count from the gadget's own rectangle, so inner.r is 250 - 3 =
// 247.
TEST(GadgetTest, ConfigurePlacesAgainstTheParentsInnerRectangle) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> keys;
    jint x1, y1, x2, y2;
    jint ix1, iy1, ix2, iy2;
    bool rtl;
  } cases[] = {
      {{{"l", "<10"}, {"r", "+100"}, {"t", "<0"}, {"b", "+30"}}, 60, 20, 160, 50, 60, 20, 160, 50, false},
      {{{"rtl", "1"}, {"l", "<10!"}, {"r", "+100!"}, {"t", "<0"}, {"b", "+30"}}, 140, 20, 240, 50, 140, 20, 240, 50,
       true},
      {{{"l", "<10"}, {"r", ">0"}, {"t", "<0"}, {"b", ">0"}, {"inner.l", "<2"}, {"inner.r", ">3"}, {"inner.t", "<4"},
        {"inner.b", ">5"}},
       60, 20, 250, 120, 62, 24, 247, 115, false},
  };
  for (auto& c : cases) {
    Family f;
    f.child->configure(paramsWith(c.keys));
    EXPECT_EQ(f.child->rtl, c.rtl);
    EXPECT_EQ((std::vector<jint>{f.child->x1, f.child->y1, f.child->x2, f.child->y2}),
              (std::vector<jint>{c.x1, c.y1, c.x2, c.y2}));
    EXPECT_EQ((std::vector<jint>{f.child->inner->x1, f.child->inner->y1, f.child->inner->x2, f.child->inner->y2}),
              (std::vector<jint>{c.ix1, c.iy1, c.ix2, c.iy2}));
  }
}

// A leading "*" sets keepState and is not part of the number, and a "*" with nothing after it
// leaves the value 0.
TEST(GadgetTest, DefaultKeySetsValueAndKeepState) {
  struct Case {
    const char* value;
    jint defaultValue;
    bool keepState;
  } cases[] = {{"12", 12, false}, {"*3", 3, true}, {"*", 0, true}, {"-4", -4, false}};
  for (auto& c : cases) {
    Family f;
    f.child->configure(paramsWith({{"default", c.value}}));
    EXPECT_EQ(f.child->defaultValue, c.defaultValue) << c.value;
    EXPECT_EQ(f.child->keepState, c.keepState) << c.value;
  }
  Family f;
  // Java exceptions are thrown as pointers, so the expected type is a pointer too. Trailing
  // letters make the number invalid instead of being cut off.
  EXPECT_THROW(f.child->configure(paramsWith({{"l", "<1x"}})), java_lang_NumberFormatException*);
}

// Needs a shape that is not null. The shared empty shape comes back as an empty vector.
std::vector<jint> shapeOf(gui_Gadget* g) { return std::vector<jint>(g->shape->data, g->shape->data + g->shape->length); }

// A polygon is rotated to begin at its smallest y, and that first point is repeated at the end.
// The second row shows both: 5,10 moves from first to third and 0,0 is stored twice. Where two
// points share the smallest y, as 0,0 and 10,0 do here, the one stored first is 0,0.
TEST(GadgetTest, ShapeIsStoredFromTheTopmostPointAndClosed) {
  struct Case {
    const char* value;
    std::vector<jint> stored;
  } cases[] = {
      {"0,0,10,0,5,10", {0, 0, 10, 0, 5, 10, 0, 0}},
      {"5,10,0,0,10,0", {0, 0, 10, 0, 5, 10, 0, 0}},
      {"10,20,2,3", {2, 3, 10, 20}},  // two points: a rectangle, not closed
      {"4", {}},                      // hit nowhere
      {"<1,<2,>1,>2", {1, 2, 299, 198}},
  };
  for (auto& c : cases) {
    Family f;
    // The inner rectangle is widened to the whole parent so the expected shapes read straight from
    // the keys: ">1" is 300 - 1 = 299 and ">2" is 200 - 2 = 198.
    f.parent->inner->setBounds(0, 0, 300, 200);
    f.child->configure(paramsWith({{"l", "0"}, {"r", "20"}, {"t", "0"}, {"b", "20"}, {"shape", c.value}}));
    EXPECT_EQ(shapeOf(f.child), c.stored) << c.value;
  }
  Family f;
  // With a leading "!" the points count from the gadget's own rectangle, here 60,25 to 80,45,
  // instead of the parent's: "<1" gives 61 and ">2" gives 43.
  f.child->configure(paramsWith({{"l", "<10"}, {"r", "+20"}, {"t", "<5"}, {"b", "+20"}, {"shape", "!<1,<2,>1,>2"}}));
  EXPECT_EQ(shapeOf(f.child), (std::vector<jint>{61, 27, 79, 43}));
  f.child->configure(paramsWith({{"shape", "4"}}));
  // This compares pointers: a shape that is hit nowhere is the one shared noShape array, which is
  // distinct from null, meaning no shape at all.
  EXPECT_EQ(f.child->shape, gui_Gadget::noShape);
}

// Right and bottom edges are exclusive, for the gadget and for a two-point shape alike: 10 is
// inside a gadget ending at 11, while x = 6 misses the shape 2,3 to 6,8. At y = 8 the triangle
// spans x = 4 to 6, so 1 and 9 miss; at y = 9 it spans 4.5 to 5.5, so 5 still hits. A lone point
// encloses nothing.
TEST(GadgetTest, ContainsTestsTheRectangleThenTheShape) {
  auto* g = jnew<test_Gadget>(1);
  g->setBounds(0, 0, 11, 11);
  struct Case {
    std::vector<jint> shape;  // empty: none
    jint x, y;
    bool inside;
  } cases[] = {
      {{}, 10, 10, true},
      {{}, 11, 10, false},
      {{0, 0, 10, 0, 5, 10, 0, 0}, 5, 5, true},
      {{0, 0, 10, 0, 5, 10, 0, 0}, 5, 0, true},  // on the top edge
      {{0, 0, 10, 0, 5, 10, 0, 0}, 1, 8, false},
      {{0, 0, 10, 0, 5, 10, 0, 0}, 9, 8, false},
      {{0, 0, 10, 0, 5, 10, 0, 0}, 5, 9, true},
      {{2, 3, 6, 8}, 2, 3, true},
      {{2, 3, 6, 8}, 6, 3, false},
      {{2, 3, 6, 8}, 5, 8, false},
      {{2, 3}, 2, 3, false},
  };
  for (auto& c : cases) {
    // One gadget serves all the rows, so the previous row's shape has to go first.
    g->shape = nullptr;
    if (!c.shape.empty()) {
      g->shape = jNewArray<jint>(jint(c.shape.size()));
      for (size_t i = 0; i < c.shape.size(); i++) g->shape->data[i] = c.shape[i];
    }
    EXPECT_EQ(g->contains(c.x, c.y), c.inside) << c.x << "," << c.y << " shape size " << c.shape.size();
  }
  g->shape = gui_Gadget::noShape;
  EXPECT_FALSE(g->contains(5, 5));
}

// The first request is cut to the overlap of 0,0-15,20 with the gadget, which is 10,10-15,20. The
// first repaint marks the whole gadget as pending, which silences the second repaint and the
// partial request after it. An invisible gadget files nothing.
TEST(GadgetTest, RepaintIsFiledOnceUntilPainted) {
  Family f;
  f.child->setBounds(10, 10, 30, 30);
  f.child->invalidate(0, 0, 15, 20, 40);  // clipped to the gadget
  f.child->invalidate(40, 40, 50, 50, 0);  // outside: nothing
  f.child->repaint();
  f.child->repaint();
  f.child->invalidate(10, 10, 20, 20, 0);  // whole repaint pending: nothing
  f.child->repaintAfter(30);               // does not look at the pending flag
  EXPECT_EQ(f.parent->invalidations,
            (std::vector<Invalidation>{{10, 10, 15, 20, 40}, {10, 10, 30, 30, 0}, {10, 10, 30, 30, 30}}));
  // Painting clears the pending flag, so the next partial request gets through as the fourth. The
  // base paint can be given a null context.
  f.child->paint(nullptr);
  EXPECT_FALSE(f.child->repaintPending);
  f.child->invalidate(10, 10, 20, 20, 0);
  EXPECT_EQ(f.parent->invalidations.size(), 4u);
  f.child->visible = false;
  f.child->invalidate(10, 10, 20, 20, 0);
  f.child->repaint();
  EXPECT_EQ(f.parent->invalidations.size(), 4u);
}

// A move files the old area and then the new one, because both have to be redrawn. The inner
// rectangle and the shape shift by the same amounts.
TEST(GadgetTest, MoveAndResizeCarryInnerRectangleAndShape) {
  Family f;
  f.child->setBounds(10, 10, 30, 30);
  f.child->inner->setBounds(12, 12, 28, 28);
  f.child->shape = jArrayOf<jint>(10, 10, 29, 10, 20, 29, 10, 10);
  f.child->moveBy(5, -5);
  EXPECT_EQ((std::vector<jint>{f.child->x1, f.child->y1, f.child->x2, f.child->y2}),
            (std::vector<jint>{15, 5, 35, 25}));
  EXPECT_EQ(f.child->inner->x1, 17);
  EXPECT_EQ(f.child->inner->y2, 23);
  EXPECT_EQ(shapeOf(f.child), (std::vector<jint>{15, 5, 34, 5, 25, 24, 15, 5}));
  EXPECT_EQ(f.parent->invalidations, (std::vector<Invalidation>{{10, 10, 30, 30, 0}, {15, 5, 35, 25, 0}}));
  EXPECT_TRUE(f.child->repaintPending);

  f.child->paint(nullptr);
  // Resizing shifts only the shape points at or beyond the old centre, separately on each axis.
  // The point 25,24 becomes 35,28, since 25 is not left of the centre and 24 is below it, while
  // 34,5 becomes 44,5 because its y lies above.
  f.child->resizeBy(10, 4);  // centre (25, 15)
  EXPECT_EQ(f.child->x2, 45);
  EXPECT_EQ(f.child->y2, 29);
  EXPECT_EQ(f.child->inner->x2, 43);
  EXPECT_EQ(f.child->inner->y2, 27);
  EXPECT_EQ(shapeOf(f.child), (std::vector<jint>{15, 5, 44, 5, 35, 28, 15, 5}));

  f.parent->invalidations.clear();
  f.child->moveBy(0, 0);
  f.child->resizeBy(0, 0);
  EXPECT_TRUE(f.parent->invalidations.empty());
}

TEST(GadgetTest, CommandsDriveTheGenericOperations) {
  Family f;
  f.child->setBounds(0, 0, 20, 10);
  // One int carries both coordinates, x in the high 16 bits and y in the low 16. The low half is
  // read as signed, so 0xFFF6 comes out as -10. The cast to uint16_t keeps the sign bits of y from
  // overwriting x.
  f.child->command(gui_Gadget::CMD_MOVE_TO, jint((100u << 16) | uint16_t(-10)), nullptr);
  EXPECT_EQ(f.child->x1, 100);
  EXPECT_EQ(f.child->y1, -10);
  EXPECT_EQ(f.child->x2, 120);

  f.child->command(gui_Gadget::CMD_DISABLE, 0, nullptr);
  EXPECT_FALSE(f.child->enabled);
  // Reachability takes in the gadget's own enabled flag and also the parent's visibility, as the
  // lines below show.
  EXPECT_FALSE(f.child->isReachable());
  f.child->command(gui_Gadget::CMD_ENABLE, 0, nullptr);
  EXPECT_TRUE(f.child->isReachable());
  f.parent->visible = false;
  EXPECT_FALSE(f.child->isReachable());
  f.parent->visible = true;

  f.child->command(gui_Gadget::CMD_HIDE, 0, nullptr);
  EXPECT_FALSE(f.child->visible);
  f.child->command(gui_Gadget::CMD_SHOW, 0, nullptr);
  EXPECT_TRUE(f.child->visible);

  f.child->command(gui_Gadget::CMD_SET_STATE, 3, nullptr);
  EXPECT_EQ(f.child->state, 3);
  f.child->reset();
  EXPECT_EQ(f.child->state, 0);
  // The state differs from the default here, so the reset would visibly change it if keepState
  // were ignored.
  f.child->state = 2;
  f.child->keepState = true;
  f.child->reset();
  EXPECT_EQ(f.child->state, 2);

  // Codes outside the handled set must leave the gadget alone. They carry the value 1 while the
  // state is 2, so a code wrongly taken for a state change would show.
  for (jint unknown : {-8, -12, -14, 0, 5, 0x10000}) f.child->command(unknown, 1, nullptr);
  EXPECT_EQ(f.child->state, 2);
  EXPECT_TRUE(f.child->visible);
}

TEST(GadgetTest, TooltipCommand) {
  Family f;
  f.child->setTooltip("tip"_j);
  // With no text object the command leaves the stored tooltip in place.
  f.child->command(gui_Gadget::CMD_TOOLTIP, 0, nullptr);  // shows the existing one
  EXPECT_EQ(f.child->tooltip->toAnsi(), std::string("tip"));
  f.child->command(gui_Gadget::CMD_TOOLTIP, 1, ""_j);
  EXPECT_EQ(f.child->tooltip, nullptr);
  f.child->command(gui_Gadget::CMD_TOOLTIP, 0, "new"_j);
  EXPECT_EQ(f.child->tooltip->toAnsi(), std::string("new"));
}

// A child reports with its own id as the code and its argument as the value, hence {7, 9}. A
// gadget with id 0 has no code to report under, so its call adds nothing. sendCommand passes the
// code and value on unchanged. Ordering by id answers true when this gadget's id is the smaller.
TEST(GadgetTest, NotifyParentAndOrderById) {
  Family f;
  f.child->notifyParent(9, nullptr);
  auto* anonymous = jnew<test_Gadget>(0);
  anonymous->parent = f.parent;
  anonymous->notifyParent(9, nullptr);
  gui_Gadget::sendCommand(f.parent, -13, 4, nullptr);
  EXPECT_EQ(f.parent->commands, (std::vector<Command>{{7, 9}, {-13, 4}}));

  auto* low = jnew<test_Gadget>(2);
  auto* high = jnew<test_Gadget>(5);
  EXPECT_TRUE(low->compare(jCastToInterface<util_Sortable>(high), 0));
  EXPECT_FALSE(high->compare(jCastToInterface<util_Sortable>(low), 0));
}

// Modifier bits add up: shift is 1, ctrl 2, meta 4 and alt 8, so "SHIFT+alt" gives 9. Names match
// in either case, and one unknown or missing part makes the whole lookup fail.
TEST(GadgetTest, HotkeyNamesResolveThroughTheTables) {
  struct Case {
    const char* modifiers;  // null: none
    const char* key;
    bool found;
    jint bits, code;
  } cases[] = {
      {"Ctrl", "s", true, 2, 83},       {nullptr, "F1", true, 0, 112},   {"", "F12", true, 0, 123},
      {"SHIFT+alt", "NUMPAD7", true, 9, 103}, {"META", "9", true, 4, 57}, {nullptr, "SEPARATER", true, 0, 108},
      {"HYPER", "S", false, 0, 0},      {nullptr, "F13", false, 0, 0},   {"CTRL+", "S", false, 0, 0},
  };
  for (auto& c : cases) {
    jint bits = 0, code = 0;
    java_lang_String* mods = c.modifiers == nullptr ? nullptr : js(c.modifiers);
    EXPECT_EQ(gui_Gadget::lookUpHotkey(mods, js(c.key), &bits, &code), c.found) << c.key;
    // After a failed lookup the output values are not checked, so callers should not rely on them.
    if (!c.found) continue;
    EXPECT_EQ(bits, c.bits) << c.key;
    EXPECT_EQ(code, c.code) << c.key;
  }
}

// An element is modifiers, a key and an optional "=value", with blanks around the equals sign
// ignored. Without a value the result is 0x8000. The key is the part after the last plus, so "S+"
// has none and is refused.
TEST(GadgetTest, HotkeyElementsGiveValueOrTheDefault) {
  struct Case {
    const char* element;
    bool found;
    jint bits, code, value;
  } cases[] = {
      {"Ctrl+S=5", true, 2, 83, 5},
      {"F1", true, 0, 112, 0x8000},
      {"shift+ctrl+ENTER = 12", true, 3, 10, 12},
      {"Hyper+S=5", false, 0, 0, 0},
      {"S+", false, 0, 0, 0},
  };
  for (auto& c : cases) {
    jint bits = 0, code = 0, value = 0;
    EXPECT_EQ(gui_Gadget::parseHotkey(js(c.element), &bits, &code, &value), c.found) << c.element;
    if (!c.found) continue;
    EXPECT_EQ(bits, c.bits) << c.element;
    EXPECT_EQ(code, c.code) << c.element;
    EXPECT_EQ(value, c.value) << c.element;
  }
  jint bits = 0, code = 0, value = 0;
  // An unknown name is answered with false, but a known key with a malformed number throws.
  EXPECT_THROW(gui_Gadget::parseHotkey(js("F1=x"), &bits, &code, &value), java_lang_NumberFormatException*);
}
