// Every kind of look painted through the drawing context the way a gadget
// paints it, compared with its stored picture, plus the looks' own rules
// (pruned variants, reachable states, tooltips of cut labels).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/GadgetParameters.h"
#include "gui/control/InputLook.h"
#include "gui/look/ActionLook.h"
#include "gui/look/Bgnd.h"
#include "gui/look/CompositeLook.h"
#include "gui/look/Font.h"
#include "gui/look/Hyperlink.h"
#include "gui/look/Icon.h"
#include "gui/look/IconEx.h"
#include "gui/look/LabelLook.h"
#include "gui/look/LineLook.h"
#include "gui/look/LineableText.h"
#include "gui/look/MultiStateLook.h"
#include "gui/look/MultiText.h"
#include "gui/look/Text.h"
#include "gui/look/TextStyle.h"
#include "lib/util/IntVector.h"
#include "platform/image/Image.h"
#include "tests/gui/look/LookFixtures.h"

namespace {

using namespace looktest;
using Keys = std::vector<std::pair<std::string, std::string>>;

// Opaque, and unlike the colours of the test pictures, so unpainted parts of a canvas stand out.
constexpr jint kDark = jint(0xFF202830);

// A 12 x 12 frame: a 3-pixel border with a light top-left line, a mid-grey
// centre with a dot pattern (so tiling and stretching show).
std::string framePicture() {
  // The border takes columns and rows 0 to 2 and 9 to 11, which leaves the 6 x 6 centre that the
  // 3, 6, 3 splits in the specs below rely on. The light line wins over the border, and the border
  // over the dots: (0,5) is light, (1,1) border, (3,3) a dot since 6 % 3 is 0, and (4,3) plain
  // centre.
  std::vector<uint8_t> rgb;
  for (int y = 0; y < 12; y++)
    for (int x = 0; x < 12; x++) {
      bool border = x < 3 || y < 3 || x > 8 || y > 8;
      bool light = x == 0 || y == 0;
      bool dot = !border && (x + y) % 3 == 0;
      uint8_t r = light ? 0xE0 : border ? 0x30 : dot ? 0x90 : 0x70;
      rgb.insert(rgb.end(), {r, uint8_t(r + 0x10), uint8_t(light ? 0xF0 : 0xA0)});
    }
  return png(12, 12, 2, rgb);
}

// Four 8 x 8 frames in a 2 x 2 grid, each a square of its own colour with
// see-through corners and a soft edge.
std::string iconPicture() {
  const uint8_t colours[4][3] = {{0xFF, 0x40, 0x40}, {0x40, 0xFF, 0x40}, {0x40, 0x40, 0xFF}, {0xFF, 0xFF, 0x40}};
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      // Frames count across and then down: pixel (9,3) is in frame 0 * 2 + 1 = 1, the green one,
      // at its own position (1,3). The tests name frames by this order.
      int frame = (y / 8) * 2 + x / 8, fx = x % 8, fy = y % 8;
      bool corner = (fx == 0 || fx == 7) && (fy == 0 || fy == 7);
      bool edge = fx == 0 || fx == 7 || fy == 0 || fy == 7;
      // A corner is also an edge, so it has to be tested first to come out fully transparent.
      rgba.insert(rgba.end(), {colours[frame][0], colours[frame][1], colours[frame][2],
                               uint8_t(corner ? 0 : edge ? 0x80 : 0xFF)});
    }
  return png(16, 16, 6, rgba);
}

// An 8 x 8 grey ramp: decoded as indices over the shared grey palette.
std::string greyPicture() {
  std::vector<uint8_t> grey;
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x++) grey.push_back(uint8_t(0x40 + (x + y) * 0x0C));
  return png(8, 8, 0, grey);
}

test_LookEnvironment* environment() {
  // Picture and table must come from the same BoxFont, since the table tells where in the picture
  // each glyph lies. The cells are lowered from 30 to 10 rows so that a line of text fits the
  // small gadgets. Each call makes a new environment with empty caches, so no look is carried from
  // one test to the next.
  BoxFont letters = letterFont(true);
  letters.cellHeight = 10;
  letters.ascent = 8;
  return jnew<test_LookEnvironment>(Keys{{"f.png", letters.picture()},
                                         {"f.fmc", letters.table()},
                                         {"frame.png", framePicture()},
                                         {"icons.png", iconPicture()},
                                         {"grey.png", greyPicture()}});
}

// The look configured from keys, within the gadget's section "g".
template <class L>
L* configured(test_LookEnvironment* env, L* look, const Keys& keys) {
  gui_GadgetParameters* params = parameters(keys);
  // Inside the section a look asks for "color" and finds "g.color", which is why the keys of the
  // tests start with "g.". The result of configure is not checked here; a test sees a failure only
  // in what it asserts about the look afterwards.
  params->enterSection("g"_j);
  look->configure(env->asGadgets(), params, false);
  return look;
}

// Only the enabled look is described here. Tests add the keys of the other variants with with():
// "focused" feeds the hover look, "pressed" the pressed one and "disabled" the disabled one.
const Keys kButton = {
    {"g.bgnd.img", "frame.png"},      {"g.bgnd.x", "<0/3/|/3"},      {"g.bgnd.y", "<0/3/|/3"},
    {"g.label.font.name", "!f.png"},  {"g.label.color", "ffffff"},   {"g.label.shadow", "000000"},
    {"g.label.x", "|0"},              {"g.label.y", "|0"},
};

// Takes the first list by value, so the shared kButton stays as it is.
Keys with(Keys keys, const Keys& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// ---- the rules ----------------------------------------------------------------------

TEST(LooksTest, VariantsEqualToTheEnabledLookAreDropped) {
  test_LookEnvironment* env = environment();
  // "pressed" repeats the enabled keys: no variant, no dependence on flags.
  auto* same = configured(env, jnew<gui_look_ActionLook>(), with(kButton, {{"g.pressed.label.color", "ffffff"}}));
  EXPECT_NE(same->enabledLook, nullptr);
  EXPECT_EQ(same->pressedLook, nullptr);
  EXPECT_EQ(same->hoverLook, nullptr);
  // With no variants left the answer depends on no gadget, so a null one may be passed.
  EXPECT_EQ(same->update(nullptr), 0);
  // A hover look alone: hover and pressed flags both count, and a pressed
  // hovered gadget shows the enabled look.
  auto* hover = configured(env, jnew<gui_look_ActionLook>(), with(kButton, {{"g.focused.label.color", "ffff00"}}));
  ASSERT_NE(hover->hoverLook, nullptr);
  EXPECT_EQ(hover->flags, 3);
  test_LookGadget* g = gadget(0, 0, 10, 10, u"x");
  g->hover = true;
  EXPECT_EQ(hover->selectLook(g), hover->hoverLook);
  g->highlighted = true;
  EXPECT_EQ(hover->selectLook(g), hover->enabledLook);
  // The gadget is still hovered and highlighted from the steps above. Being disabled, with no
  // disabled look configured, it falls back to the enabled look.
  g->enabled = false;
  EXPECT_EQ(hover->selectLook(g), hover->enabledLook);
}

TEST(LooksTest, MultiStateLooksKnowTheirReachableStates) {
  test_LookEnvironment* env = environment();
  auto* look = configured(env, jnew<gui_look_MultiStateLook>(jnew<gui_look_ActionLook>(), "*off,on"_j),
                          with(kButton, {{"g.on.label.color", "ff0000"}}));
  // Both checks must stop the test on failure, as the lines below read through looks.
  ASSERT_NE(look->looks, nullptr);
  ASSERT_EQ(look->looks->length, 2);
  // The star stands before "off" alone, and the checks expect the count to be 1, with entry 0 for
  // "off" and entry 1 for "on".
  EXPECT_EQ(look->reachableCount, 1);
  EXPECT_EQ(look->reachable->data[0], 0);
  EXPECT_EQ(look->reachable->data[1], 1);
  test_LookGadget* g = gadget(0, 0, 10, 10, u"x");
  // A state past the two configured looks falls back to the first look.
  g->state = 7;
  EXPECT_EQ(look->selectLook(g), look->looks->data[0]);
  g->state = 1;
  EXPECT_EQ(look->selectLook(g), look->looks->data[1]);
  // Without a list of states there are no looks per state, and the array stays null.
  EXPECT_FALSE(configured(env, jnew<gui_look_MultiStateLook>(jnew<gui_look_ActionLook>(), nullptr), kButton)->looks);
}

TEST(LooksTest, ACutLabelShowsItsTextAsTooltipOnce) {
  test_LookEnvironment* env = environment();
  auto* label = configured(env, jnew<gui_look_LabelLook>(), {{"g.font.name", "!f.png"}, {"g.color", "ffffff"}});
  ASSERT_NE(label->style, nullptr);
  // The gadget is 30 wide, while the ten letters of the text alone need 10 * 5 = 50, so the label
  // has to cut it.
  auto* gc = jnew<gui_GC>(30, 12);
  test_LookGadget* g = gadget(0, 0, 30, 12, u"far too long");
  g->look = label;
  paint(gc, g, kDark);
  EXPECT_EQ(str(g->tooltip), "far too long");
  EXPECT_TRUE(g->autoTooltip);
  test_LookGadget* tipped = gadget(0, 0, 30, 12, u"far too long");
  tipped->look = label;
  // A tooltip set before painting must survive: painting fills in the label's text only where the
  // gadget has no tooltip, and autoTooltip tells the two cases apart.
  tipped->tooltip = "mine"_j;
  paint(gc, tipped, kDark);
  EXPECT_EQ(str(tipped->tooltip), "mine");
  EXPECT_FALSE(tipped->autoTooltip);
  // A label without a font is no label.
  EXPECT_FALSE(jnew<gui_look_LabelLook>()->configure(env->asGadgets(), parameters({}), false));
}

TEST(LooksTest, AnIconFrameOfPercentIsTheGadgetsState) {
  test_LookEnvironment* env = environment();
  // Kind 4 gives icons, and the cast is unchecked, so the kind passed must match the type it is
  // cast to. The width expected below is one frame's: 16 pixels over 2 columns.
  auto* icon = static_cast<gui_look_Icon*>(env->getLook(4, js(",<0,<0,%,icons.png,2x2")));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->frame, gui_look_Icon::STATE_FRAME);
  EXPECT_EQ(icon->width(), 8);
  EXPECT_EQ(icon->split(4, false), nullptr);
  EXPECT_EQ(icon->split(4, true), icon);
  auto* look = jnew<gui_look_CompositeLook>();
  look->icon = icon;
  test_LookGadget* g = gadget(0, 0, 8, 8, nullptr);
  g->look = look;
  auto* gc = jnew<gui_GC>(8, 8);
  for (jint state = 0; state < 4; state++) {
    g->state = state;
    paint(gc, g, 0);
    // Pixel (4,4) lies inside the frame, away from the half-transparent edge, so it shows the
    // frame's colour unmixed. States 0 to 3 must give the colours in the order iconPicture lays
    // them out.
    EXPECT_EQ(uint32_t(gc->pixels->data[4 * 8 + 4]) & 0xFFFFFF,
              std::vector<uint32_t>({0xFF4040, 0x40FF40, 0x4040FF, 0xFFFF40})[size_t(state)]);
  }
  // Frames past the grid draw nothing.
  g->state = 9;
  paint(gc, g, 0);
  // paint() filled the context with 0 first, so a frame that draws nothing leaves the whole pixel
  // at 0, top byte included.
  EXPECT_EQ(gc->pixels->data[4 * 8 + 4], 0);
}

TEST(LooksTest, AnInputLookPaintsItsCaretInEitherStyle) {
  test_LookEnvironment* env = environment();
  test_LookGadget* label = gadget(0, 0, 40, 12, u"ab");
  // The look is built for the gadget that it is later hung on, so both refer to the same text.
  auto* look = configured(env, jnew<gui_control_Input_InputLook>(label),
                          {{"g.font.name", "!f.png"}, {"g.color", "ffffff"}, {"g.disabled.color", "808080"},
                           {"g.cursor.color", "ff0000"}});
  ASSERT_NE(look->disabledStyle, nullptr);
  EXPECT_NE(look->disabledStyle, look->enabledStyle);
  // The disabled keys change only the colour, so a separate style is made but the font object is
  // shared.
  EXPECT_EQ(look->disabledStyle->font, look->enabledStyle->font);
  EXPECT_EQ(uint32_t(look->cursorColour), 0xFFFF0000u);
  label->look = look;
  auto* gc = jnew<gui_GC>(40, 12);
  // Two letters of advance 5 put the end of "ab" at 10, so the caret stands just behind the text
  // and its column holds no glyph pixels.
  look->caretX = 10;
  paint(gc, label, 0);
  for (jint y = 0; y < 12; y++) EXPECT_EQ(uint32_t(gc->pixels->data[y * 40 + 10]), 0xFFFF0000u) << y;
  // The first column of a box glyph has full coverage, so this pixel is the text colour itself and
  // not a blend with the background.
  EXPECT_EQ(uint32_t(gc->pixels->data[2 * 40 + 0]), 0xFFFFFFFFu);
  look->useStyleFor(false);
  // A negative position means no caret; column 10, red before, must now be plain background.
  look->caretX = -1;
  paint(gc, label, 0);
  EXPECT_EQ(uint32_t(gc->pixels->data[2 * 40 + 0]) & 0xFFFFFF, 0x808080u);
  EXPECT_EQ(uint32_t(gc->pixels->data[2 * 40 + 10]), 0u);
  // Right to left the caret counts from the right edge.
  label->rtl = true;
  // Column 36 is 40 - 1 - 3: the last column of the gadget less the caret position.
  look->caretX = 3;
  paint(gc, label, 0);
  EXPECT_EQ(uint32_t(gc->pixels->data[5 * 40 + 36]), 0xFFFF0000u);
}

// ---- the pictures ---------------------------------------------------------------------

gui_GC* canvas(jint width, jint height) {
  auto* gc = jnew<gui_GC>(width, height);
  // The clear covers the whole canvas once, as paintOn leaves the background alone.
  gc->clear(kDark);
  return gc;
}

// Does what paint() does without the fill, so that several gadgets can share one canvas; paint()
// would wipe out those painted before.
void paintOn(gui_GC* gc, gui_Gadget* g) {
  gc->gadget = g;
  gc->rtl = g->rtl;
  gc->changeTime = g->changeTime;
  g->look->paint(gc);
}

TEST(LooksTest, LabelsInBitmapAndSystemFonts) {
  test_LookEnvironment* env = environment();
  auto* bitmap = configured(env, jnew<gui_look_LabelLook>(),
                            {{"g.font.name", "!f.png"}, {"g.color", "ffd040"}, {"g.x", "|0"}, {"g.y", "|0"}});
  auto* system = configured(env, jnew<gui_look_LabelLook>(),
                            {{"g.font.name", "Arial"}, {"g.font.size", "13"}, {"g.color", "ffffff"},
                             {"g.shadow", "000000"}, {"g.x", "<2"}, {"g.y", "|0"}});
  auto* underlined = configured(env, jnew<gui_look_LabelLook>(),
                                {{"g.font.name", "Arial"}, {"g.font.style", "5"}, {"g.font.size", "12"},
                                 {"g.color", "80c0ff"}, {"g.x", ">2"}, {"g.y", "|0"}});
  // Three rows of 18 pixels, one for each label. All are painted before the single comparison, so
  // one wrong label fails the whole picture.
  gui_GC* gc = canvas(90, 54);
  test_LookGadget* a = gadget(0, 0, 90, 18, u"Label text");
  a->look = bitmap;
  test_LookGadget* b = gadget(0, 18, 90, 36, u"System font");
  b->look = system;
  test_LookGadget* c = gadget(0, 36, 90, 54, u"Bold, underlined");
  c->look = underlined;
  for (gui_Gadget* g : {static_cast<gui_Gadget*>(a), static_cast<gui_Gadget*>(b), static_cast<gui_Gadget*>(c)})
    paintOn(gc, g);
  expectPicture("labels", gc);
}

TEST(LooksTest, AnActionLookEnabledHoveredPressedAndDisabled) {
  test_LookEnvironment* env = environment();
  auto* look = configured(env, jnew<gui_look_ActionLook>(),
                          with(kButton, {{"g.focused.label.color", "ffff00"},
                                         {"g.pressed.bgnd.y", "<1/3/|/3"},
                                         {"g.pressed.label.color", "ff8080"},
                                         {"g.disabled.label.color", "808080"},
                                         {"g.disabled.label.shadow", "-"}}));
  // Both the hover and the pressed flag count here, so a change of either changes the look to be
  // shown.
  EXPECT_EQ(look->flags, 3);
  gui_GC* gc = canvas(60, 88);
  // From top to bottom: enabled, hovered, pressed while hovered, disabled. The gadgets are 20 high
  // and 22 apart, so the last one runs from 68 to 88, the canvas height.
  for (jint i = 0; i < 4; i++) {
    test_LookGadget* g = gadget(2, 2 + 22 * i, 58, 22 + 22 * i, u"Button");
    g->look = look;
    g->hover = i == 1 || i == 2;
    g->highlighted = i == 2;
    g->enabled = i != 3;
    paintOn(gc, g);
  }
  expectPicture("action", gc);
}

TEST(LooksTest, AMultiStateLookWithAStateIconAndAlternativeTexts) {
  test_LookEnvironment* env = environment();
  auto* look = configured(env, jnew<gui_look_MultiStateLook>(jnew<gui_look_ActionLook>(), "off,on"_j),
                          with(kButton, {{"g.icon.img", "icons.png"},
                                         {"g.icon.cnt", "2x2"},
                                         {"g.icon.ndx", "%"},
                                         {"g.icon.x", "<3"},
                                         {"g.icon.y", "|0"},
                                         {"g.on.label.color", "40ff40"}}));
  gui_GC* gc = canvas(60, 44);
  // The state picks three things at once: the look, the icon frame through "%", and the line of
  // text. State 0 shows the red frame with "Off", state 1 the green frame with "On" and the green
  // label.
  for (jint state = 0; state < 2; state++) {
    test_LookGadget* g = gadget(2, 2 + 20 * state, 58, 20 + 20 * state, nullptr);
    auto* alternatives = jnew<gui_look_MultiText>(u'|');
    alternatives->setText("Off|On"_j);
    // The line is picked by hand to match the state set below; if the two differed, the text would
    // not go with the icon.
    alternatives->selectLine(state);
    g->text = alternatives;
    g->state = state;
    g->look = look;
    paintOn(gc, g);
  }
  expectPicture("multistate", gc);
}

TEST(LooksTest, StripesTiledStretchedAndPlain) {
  test_LookEnvironment* env = environment();
  const char* specs[] = {
      "frame.png,,<0/3/*6/3,<0/3/&6/3,,",      // tiles from the start across, from the end down
      "frame.png,,<0/3/+6/3,<0/3/|6/3,,ffffff",  // stretched, with an outline
      "frame.png,,<0/3/*6/3,<0/3/*6/3,4080c0,",  // a tiled centre filled flat
      "frame.png,,<0/3/*6/3,<0/3/*6/3,-,",       // a tiled centre left empty
      ",,,,c08040,^",                            // raised
      ",,,,c08040,v",                            // sunken
  };
  gui_GC* gc = canvas(100, 62);
  for (jint i = 0; i < 6; i++) {
    auto* background = static_cast<gui_look_Bgnd*>(env->getLook(3, js(specs[i])));
    ASSERT_NE(background, nullptr) << specs[i];
    // Sizes alternate so that tiles fit both evenly and not. Less the two 3-pixel borders, a width
    // of 29 leaves 23, three tiles of 6 and 5 pixels over, while 30 leaves 24, exactly four tiles.
    // The heights 27 and 26 leave 21 and 20, neither a multiple of 6.
    background->paintRect(gc, 2 + (i % 3) * 33, 2 + (i / 3) * 31, 29 + i % 2, 27 - i % 2);
  }
  expectPicture("stripes", gc);
}

TEST(LooksTest, IconsAndIconSetsByAnchors) {
  test_LookEnvironment* env = environment();
  const char* specs[] = {",<0,<0,0,icons.png,2x2", ",>0,<0,1,icons.png,2x2", ",|0,|0,2,icons.png,2x2",
                         ",<2,>2,3,icons.png,2x2", "1,<2,>0,0,icons.png,2x2", "1,<2!<9,|0,1,icons.png,2x2"};
  gui_GC* gc = canvas(96, 20);
  for (jint i = 0; i < 6; i++) {
    auto* icon = static_cast<gui_look_Icon*>(env->getLook(4, js(specs[i])));
    ASSERT_NE(icon, nullptr);
    // A ground of its own colour marks each 14 x 16 cell, so the picture shows where in it the 8 x
    // 8 frame lands and where its corners are see-through. The frame leaves 6 pixels across and 8
    // down for the anchors to share out.
    gc->colour = jint(0xFF405060);
    gc->fillRect(2 + 16 * i, 2, 14, 16);
    icon->paint(gc, 2 + 16 * i, 2, 14, 16);
  }
  expectPicture("icons", gc);
}

TEST(LooksTest, HyperlinksInALineOfRichText) {
  test_LookEnvironment* env = environment();
  // These styles are shared by both rows; only the link's hover flag differs between them.
  auto* plain = jnew<gui_look_TextStyle>();
  configured(env, plain, {{"g.font.name", "Arial"}, {"g.font.size", "12"}, {"g.color", "e0e0e0"}, {"g.y", "|0"}});
  auto* link = jnew<gui_look_TextStyle>();
  configured(env, link, {{"g.font.name", "Arial"}, {"g.font.size", "12"}, {"g.font.style", "4"},
                         {"g.color", "60a0ff"}, {"g.y", "|0"}});
  auto* hover = jnew<gui_look_TextStyle>();
  configured(env, hover, {{"g.font.name", "Arial"}, {"g.font.size", "12"}, {"g.font.style", "4"},
                          {"g.color", "ffffff"}, {"g.bgnd", "3060c0"}, {"g.y", "|0"}});
  gui_GC* gc = canvas(140, 36);
  for (jint row = 0; row < 2; row++) {
    auto* line = jnew<gui_look_LineLook>();
    auto* words = jnew<gui_look_Text>();
    words->setText("Read the "_j);
    auto* linkText = jnew<gui_look_Text>();
    linkText->setText("manual"_j);
    auto* after = jnew<gui_look_Text>();
    after->setText(" now"_j);
    auto* hyperlink = jnew<gui_look_Hyperlink>(linkText, 0, link, nullptr, hover);
    // The first row shows the link at rest, the second with the hover style and its background.
    hyperlink->hover = row == 1;
    line->addItem(jnew<gui_look_LineableText>(words, 0, plain), false);
    line->addItem(hyperlink, false);
    line->addItem(jnew<gui_look_LineableText>(after, 0, plain), false);
    // The shift comes before the or, giving 8: the offset 2 above the low two bits, and 0 in them.
    line->xAnchor = 2 << 2 | 0;
    test_LookGadget* g = gadget(0, 2 + 17 * row, 140, 18 + 17 * row, nullptr);
    g->look = line;
    paintOn(gc, g);
    // The line starts at offset 2, so adding the width of "Read the " and one pixel more lands
    // inside the link. An x of 1 lies before the line and hits no item.
    EXPECT_EQ(line->itemAt(2 + line->widths->elementData->data[0] + 1, g), hyperlink);
    EXPECT_EQ(line->itemAt(1, g), nullptr);
  }
  expectPicture("hyperlink", gc);
}

TEST(LooksTest, MultiLineTextWrappedAndCut) {
  test_LookEnvironment* env = environment();
  auto* wrapped = configured(env, jnew<gui_look_LabelLook>(),
                             {{"g.font.name", "Arial"}, {"g.font.size", "12"}, {"g.color", "ffffff"},
                              {"g.x", "<2"}, {"g.y", "|0"}, {"g.wrap", "1"}});
  EXPECT_TRUE(wrapped->wrap);
  auto* bitmapWrapped = configured(env, jnew<gui_look_LabelLook>(),
                                   {{"g.font.name", "!f.png"}, {"g.color", "ffd040"}, {"g.x", "|0"},
                                    {"g.y", ">1"}, {"g.wrap", "1"}});
  // There is no wrap key here, so the long line is cut at the gadget's edge and, as checked below,
  // leaves a tooltip.
  auto* cut = configured(env, jnew<gui_look_LabelLook>(),
                         {{"g.font.name", "Arial"}, {"g.font.size", "12"}, {"g.color", "ffffff"}, {"g.x", "<2"}});
  gui_GC* gc = canvas(100, 110);
  // The newline forces a break of its own, besides those that wrapping puts in at the width of
  // 100.
  test_LookGadget* a = gadget(0, 0, 100, 60, u"A longer text that wraps into lines\nand a second paragraph");
  a->look = wrapped;
  test_LookGadget* b = gadget(0, 60, 100, 92, u"bitmap letters wrap too");
  b->look = bitmapWrapped;
  test_LookGadget* c = gadget(0, 92, 100, 110, u"This line is far too long for its box");
  c->look = cut;
  for (gui_Gadget* g : {static_cast<gui_Gadget*>(a), static_cast<gui_Gadget*>(b), static_cast<gui_Gadget*>(c)})
    paintOn(gc, g);
  EXPECT_NE(c->tooltip, nullptr);
  expectPicture("multiline", gc);
}

// A bobbing icon over an alpha picture, an indexed one (grey PNG; GIFs and
// palette PNGs decode the same way) and an opaque one, at three moments of
// the gadget clock; each frame asks to be painted again 50 ms on.
TEST(LooksTest, BobbingIconsOverEveryKindOfPicture) {
  test_LookEnvironment* env = environment();
  const char* sources[] = {",|0,|0,0,icons.png,2x2", ",|0,|0,0,grey.png", ",|0,|0,0,frame.png"};
  gui_GC* gc = canvas(60, 59);
  for (jint kind = 0; kind < 3; kind++) {
    auto* action = jnew<gui_look_ActionLook>();
    action->enabledLook = jnew<gui_look_CompositeLook>();
    action->enabledLook->icon = static_cast<gui_look_Icon*>(env->getLook(4, js(sources[kind])));
    for (jint moment = 0; moment < 3; moment++) {
      test_LookGadget* g = gadget(2 + moment * 19, 2 + kind * 19, 19 + moment * 19, 19 + kind * 19, nullptr);
      g->look = action;
      // The gadget needs its look and environment before setBobbing, which is handed nothing but
      // the gadget and numbers and changes the icon of that look.
      g->environment = env->asGadgets();
      gui_look_IconEx::setBobbing(g, 3, 0.0157f, 0.0f);
      auto* bobbing = static_cast<gui_look_IconEx*>(action->enabledLook->icon);
      // The icon was replaced in place, and the exact class is checked before the cast pointer is
      // used any further.
      ASSERT_EQ(bobbing->getClass(), &gui_look_IconEx::classRecord);
      action->enabledLook->icon = bobbing;
      // The clock is moved by hand to 0, 70 and 140, so each frame is the same on every run and
      // can be compared with a stored picture.
      env->clock = moment * 70;
      // The counter is shared by all test gadgets, so it starts again for each frame; otherwise
      // the check for exactly one request would fail from the second frame on.
      test_LookGadget::invalidations = 0;
      paintOn(gc, g);
      EXPECT_EQ(test_LookGadget::invalidations, 1);
      EXPECT_EQ(test_LookGadget::lastArea[4], 50);
      // Back to the plain icon for the next moment's copy.
      action->enabledLook->icon = static_cast<gui_look_Icon*>(env->getLook(4, js(sources[kind])));
    }
  }
  expectPicture("bobbing", gc);
}

}  // namespace
