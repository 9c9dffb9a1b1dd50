// Particle effects: the definition grammar, the 46 effect names, bounded
// pools, numbers and texts, and the generator's sequence.
#include <gtest/gtest.h>

#include "game/kavrel/Particles.h"
#include "game/kavrel/Rnd.h"
#include "platform/Parameters.h"
#include "tests/game/kavrel/DrawingFixture.h"

using namespace drawtest;

namespace {

// Null gives an empty string. Each character is cut to one byte, which is enough for the ASCII
// messages and names used here.
std::string cavetest_ascii(java_lang_String* s) {
  std::string out;
  for (jint i = 0; s != nullptr && i < s->length(); i++) out += char(s->charAt(i));
  return out;
}

Pixels solid(int w, int h, uint32_t colour) { return Pixels(size_t(w * h), colour); }

// Only pointers, so passing a World by value still refers to the same level and particles. The
// resources are kept for a test that loads the definitions a second time.
struct World {
  kavrel_Level* level;
  kavrel_Particles* particles;
  rt_Resources* resources;
};

// A level with particles on an archive holding the given definitions and
// a few small images.
World world(const std::string& definitions, jlong seed = 7) {
  // digits.png is 78 x 8 pixels, thirteen glyphs of 6 pixels in a row; spark1 to spark3 match the
  // pattern "spark#.png|3".
  std::map<std::string, std::string> files = {
      {"fx.gfx", definitions},
      {"sheet.png", png(40, 20, solid(40, 20, 0xFF808080u))},
      {"spark1.png", png(4, 4, solid(4, 4, 0xFFFF0000u))},
      {"spark2.png", png(4, 4, solid(4, 4, 0xFF00FF00u))},
      {"spark3.png", png(4, 4, solid(4, 4, 0xFF0000FFu))},
      {"digits.png", png(13 * 6, 8, solid(13 * 6, 8, 0xFFFFFFFFu))},
  };
  rt_Resources* resources = cavetest::archive(files);
  kavrel_Level* level = cavetest::levelOn(resources, nullptr, seed);
  level->parseCave(cavetest::str(std::string(20, ' ')));
  auto* particles = jnew<kavrel_Particles>(level);
  try {
    particles->load(jnew<rt_FileParameters>(resources, "fx.gfx"_j), resources);
  } catch (java_lang_Throwable* t) {
    // A definition that does not parse is reported with its message, and the world is returned all
    // the same, so the test goes on to its own checks.
    ADD_FAILURE() << "loading the effects: " << cavetest_ascii(t->toString());
  }
  return {level, particles, resources};
}

// Null both for a name that does not exist and for an effect the definitions leave out.
kavrel_Particles_Props* effect(World w, const char* name) {
  jint i = kavrel_Particles::effectIndex(cavetest::str(name));
  return i < 0 ? nullptr : static_cast<kavrel_Particles_Props*>(w.particles->definitions->data[i]);
}

// A text look that draws each character as a 6 x 10 block.
class BlockText : public kavrel_Particles_Text {
  J_CLASS(BlockText)

public:
  // The name itself serves as the style, so a style is found for whatever name a definition uses
  // and no font is needed.
  java_lang_Object* loadStyle(rt_Parameters*, java_lang_String* name) override { return name; }
  jint lineHeight(java_lang_Object*) override { return 10; }
  void measure(java_lang_Object*, java_lang_String* text, jintArray* widths) override {
    for (jint i = 0; i < text->length(); i++) widths->data[i] = 6;
  }
  void paint(rt_image_Graphics* g, java_lang_Object*, java_lang_String* text, jint x, jint y) override {
    // The block has the same 6 pixels per character that measure() reports; the two must agree, or
    // glyphs would be cut at the wrong places.
    g->fillRect(x, y, 6 * text->length(), 10, nullptr, jint(0xFFFFFFFFu));
  }
};
J_DEFINE_CLASS(BlockText, kavrel_Particles_Text, nullptr)

}  // namespace

// The order of the names is part of the interface: other code refers to effects by number, such as
// 29 + k for a pick-up.
TEST(Particles, TheFortySixEffectNamesInOrder) {
  const char* expected[] = {"dig", "get.diamond", "boom.smoke", "item.get", "start", "number", "text", "player.kill"};
  const jint at[] = {0, 1, 37, 38, 39, 43, 44, 45};
  for (size_t i = 0; i < std::size(at); i++) {
    EXPECT_STREQ(kavrel_Particles::effectName(at[i]), expected[i]);
    EXPECT_EQ(kavrel_Particles::effectIndex(cavetest::str(expected[i])), at[i]);
  }
  for (jint i = 0; i < kavrel_Particles::effectCount; i++) {
    ASSERT_NE(kavrel_Particles::effectName(i), nullptr);
    EXPECT_EQ(kavrel_Particles::effectIndex(cavetest::str(kavrel_Particles::effectName(i))), i);
  }
  EXPECT_EQ(kavrel_Particles::effectName(46), nullptr);
  EXPECT_EQ(kavrel_Particles::effectIndex("no.such"_j), -1);
  EXPECT_STREQ(kavrel_Particles::effectName(29 + 0), "bonus.life");  // pick-up kind k: effect 29 + k
}

// Numbers are held in units of 1/4096 and times in steps, 25 to the second. "1-3" is a minimum and
// a maximum, kept as minimum and range: 102400 and 204800. In "1-+0.5" the second number is
// already the range, 51200.
TEST(Particles, DefinitionsFollowTheGrammar) {
  World w = world(
      "pfx.dig=*3;sheet.png|4x2;1-+0.5,0.2-0.4,1-3,7;0.5-1/0,-1;0.5/2-3;0,-5+10,4/10,0+*20:0.5/;"
      "0,-50+8/!0,25+2;&spark;x;spark#.png|3;0.4;1;1;0,0;0,0\n"
      "pfx.spark=spark#.png|3;0.1,0.05,0.2;1/0;1/1;0,0;0,0\n");
  kavrel_Particles_Props* dig = effect(w, "dig");
  ASSERT_NE(dig, nullptr);
  EXPECT_EQ(dig->extra, 3);
  ASSERT_NE(dig->images, nullptr);
  // Each of the eight images is 10 x 10 pixels of the 40 x 20 sheet. Image 5 is in row 1, column
  // 1, so it starts at pixel 10 * 40 + 10 = 410.
  EXPECT_EQ(dig->images->length, 8);  // 4 columns by 2 rows
  EXPECT_EQ(dig->images->data[5]->width, 10);
  EXPECT_EQ(dig->images->data[5]->offset, 10 * 40 + 10);  // row 1, column 1
  EXPECT_EQ(dig->emitterLifeMin, 102400);  // 1 second = 25 steps * 4096
  EXPECT_EQ(dig->emitterLifeRange, 51200);
  EXPECT_EQ(dig->intervalMin, 20480);
  EXPECT_EQ(dig->intervalRange, 20480);
  EXPECT_EQ(dig->partLifeMin, 102400);
  EXPECT_EQ(dig->partLifeRange, 204800);
  EXPECT_EQ(dig->maxParts, 7);
  EXPECT_EQ(dig->startAlphaMin, 2048);
  EXPECT_EQ(dig->startAlphaRange, 2048);
  EXPECT_EQ(dig->endAlphaMin, 0);
  EXPECT_EQ(dig->blend, -1);
  // "0.5/2-3" is the start before the slash and the end after it: from 0.5 to a value from 2 to 3,
  // so 2048, then 8192 with a range of 4096.
  EXPECT_EQ(dig->startScaleMin, 2048);
  EXPECT_EQ(dig->endScaleMin, 8192);
  EXPECT_EQ(dig->endScaleRange, 4096);
  // "0,-5+10,4" is a base point and the size of the area that starts there, 10 by 4 pixels.
  EXPECT_EQ(dig->partOffset->baseY, -5 * 4096);
  EXPECT_EQ(dig->partOffset->width, 10 * 4096);
  EXPECT_EQ(dig->partOffset->height, 4 * 4096);
  EXPECT_TRUE(dig->emitterVelocity->ring);
  // The star makes the area a ring, here with an inner part of 0.5. The speed of 10 pixels a
  // second becomes 40960 / 25 = 1638 per step.
  EXPECT_EQ(dig->emitterVelocity->baseX, 10 * 4096 / 25);  // per second, kept per step
  EXPECT_FLOAT_EQ(dig->emitterVelocity->inner, 0.5f);
  // The slash with nothing after it leaves the end velocity unset, which is not the same as zero.
  EXPECT_FALSE(dig->emitterEndVelocity->valid());
  EXPECT_EQ(dig->partVelocity->baseY, -50 * 4096 / 25);
  // The "!" before the end velocity marks it as ignored.
  EXPECT_TRUE(dig->partEndVelocity->ignored);
  // "&spark" refers to a definition that comes later in the file, so references must not depend on
  // the order of the lines.
  ASSERT_NE(dig->subEffects, nullptr);
  EXPECT_EQ(dig->subEffects->length, 1);
  // What follows the "x" is a full definition of its own. Its 0.4 seconds are 10 steps, hence
  // 40960.
  ASSERT_NE(dig->nextStage, nullptr);
  ASSERT_NE(dig->nextStage->images, nullptr);
  EXPECT_EQ(dig->nextStage->images->length, 3);  // spark1 .. spark3
  EXPECT_EQ(dig->nextStage->emitterLifeMin, 40960);
  EXPECT_EQ(effect(w, "get.diamond"), nullptr);
  EXPECT_EQ(w.particles->emitAt(1, 100), nullptr);  // a missing definition starts nothing
}

// All 150 pool emitters busy: a new effect stops the oldest and takes its
// place. Parts never pass their pool: the ones asked for beyond it are
// not made.
TEST(Particles, PoolsAreBounded) {
  // Ten seconds of life, no wait between parts and a limit of 100000 parts make each emitter ask
  // for far more than the pool holds.
  World w = world("pfx.dig=spark#.png|3;10,0,10,100000;1/1;1/1;0,0;0,0\n"
                  "pfx.start=spark#.png|3;10,0,10,100000;1/1;1/1;0,0;0,0\n");
  kavrel_Particles_Particle* first = w.particles->emitAt(0, 100);
  ASSERT_NE(first, nullptr);
  for (int i = 1; i < 150; i++) ASSERT_NE(w.particles->emitAt(0, 100 + i), nullptr);
  EXPECT_EQ(w.particles->runningCount(), 150);
  kavrel_Particles_Particle* extra = w.particles->emitAt(0, 300);
  EXPECT_EQ(extra, first);  // the oldest, reused
  EXPECT_EQ(w.particles->runningCount(), 150);
  for (int step = 0; step < 3; step++) w.particles->stepAll();
  // Parts are counted through the emitters' own lists, so the total shows what is really in use,
  // with the pool's free list empty as the counterpart.
  jint live = 0;
  for (kavrel_Particles_Particle* e = w.particles->head; e != nullptr; e = e->next)
    for (kavrel_Particles_Part* p = e->firstPart; p != nullptr; p = p->next) live++;
  EXPECT_EQ(live, kavrel_Particles::poolParts);
  EXPECT_EQ(w.particles->freePoolParts, nullptr);
  // Ring emitters draw on their own 250 parts.
  kavrel_Particles_Particle* ring = w.particles->emit(effect(w, "start"), 100, -1, true);
  ASSERT_NE(ring, nullptr);
  w.particles->stepAll();
  jint ringLive = 0;
  for (kavrel_Particles_Part* p = ring->firstPart; p != nullptr; p = p->next) ringLive++;
  EXPECT_EQ(ringLive, kavrel_Particles::ringParts);
  // Stopping must hand each part back: the free list has to reach its full length again, or later
  // effects would run short.
  w.particles->stopAll();
  EXPECT_EQ(w.particles->runningCount(), 0);
  jint free = 0;
  for (kavrel_Particles_Part* p = w.particles->freePoolParts; p != nullptr; p = p->next) free++;
  EXPECT_EQ(free, kavrel_Particles::poolParts);
}

// "20": the digits '2' and '0' (images 4 and 2), one glyph apart, centred
// on the emitter; a minus takes a thirteenth image when there is one.
TEST(Particles, NumbersAreCentredDigits) {
  // Digit d is image d + 2, which puts the minus, the thirteenth image, at index 12.
  World w = world("pfx.number=digits.png|13x1;1,0,1;1/1;1/1;0,0;0,0\n");
  kavrel_Particles_Particle* e = w.particles->emitAt(kavrel_Particles::number, kavrel_Level::cellIndex(3, 4));
  ASSERT_NE(e, nullptr);
  // cellIndex() takes the row first. Cells are 50 pixels wide and the emitter sits in the middle
  // of one: column 4 gives x = 175 and row 3 gives y = 125.
  EXPECT_EQ(e->x, 4 * 50 - 25);
  EXPECT_EQ(e->y, 3 * 50 - 25);
  e->showNumber(20);
  // All digits are made at once, so the emitter has no life left in which to make more.
  EXPECT_EQ(e->life, 0);
  std::vector<std::pair<rt_image_Image*, jint>> parts;
  // The list begins with the last digit; inserting each part at the front puts them back in
  // reading order.
  for (kavrel_Particles_Part* p = e->firstPart; p != nullptr; p = p->next) parts.insert(parts.begin(), {p->image, p->x});
  ASSERT_EQ(parts.size(), 2u);
  kavrel_Particles_Props* number = effect(w, "number");
  EXPECT_EQ(parts[0].first, number->images->data[4]);
  EXPECT_EQ(parts[1].first, number->images->data[2]);
  // Two glyphs of 6 pixels span 12, so their centres lie 3 pixels to either side of the emitter,
  // in units of 1/4096.
  EXPECT_EQ(parts[0].second, -3 * 4096);
  EXPECT_EQ(parts[1].second, 3 * 4096);
  kavrel_Particles_Particle* negative = w.particles->emitAt(kavrel_Particles::number, 100);
  negative->showNumber(-7);
  jint count = 0;
  for (kavrel_Particles_Part* p = negative->firstPart; p != nullptr; p = p->next) count++;
  EXPECT_EQ(count, 2);
  World twelve = world("pfx.number=digits.png|12x1;1,0,1;1/1;1/1;0,0;0,0\n");
  kavrel_Particles_Particle* unsigned12 = twelve.particles->emitAt(kavrel_Particles::number, 100);
  unsigned12->showNumber(-7);
  count = 0;
  for (kavrel_Particles_Part* p = unsigned12->firstPart; p != nullptr; p = p->next) count++;
  EXPECT_EQ(count, 1);  // no image for the sign: left out
}

// One glyph per character over the emitter's life; the text's middle on
// the view's middle (camera + 300).
TEST(Particles, ATextIsCentredInTheView) {
  World w = world("pfx.text=;2,0,1;1/1;1/1;0,0;0,0\n");
  w.particles->textLook = jnew<BlockText>();
  // The first load, inside world(), ran without a text look, so the definitions are read again now
  // that there is one to give the effect its style.
  w.particles->load(jnew<rt_FileParameters>(w.resources, "fx.gfx"_j), w.resources);
  auto* camera = jnew<kavrel_Camera>(w.level);
  w.level->camera = camera;
  camera->x = 120;
  camera->y = 40;
  kavrel_Particles_Particle* e = w.particles->emitText(kavrel_Particles::text, -50, "BONUS"_j, 0);
  ASSERT_NE(e, nullptr);
  // Five characters of 6 pixels are 30 wide, so the text starts 15 left of the middle, at x = 405.
  EXPECT_EQ(e->x + 15, 120 + 300);
  EXPECT_EQ(e->y, 40 + 300 - 50);
  // The emitter lives for 2 seconds, which is 50 steps; 60 go past its end.
  for (int step = 0; step < 60; step++) w.particles->stepAll();
  // lastGlyph is the index of the fifth character and lastGlyph - 4 that of the first, so a
  // distance of 5 means that nextGlyph has moved just past the last one.
  EXPECT_EQ(e->nextGlyph - (e->lastGlyph - 4), 5);  // every character emitted once
  EXPECT_EQ(w.particles->emitText(kavrel_Particles::text, 0, "X"_j, 9), nullptr);
}

// Whether the camera sees the cell or not, an effect draws the same random
// numbers; they come from the cosmetic generator, so the cave's own
// sequence does not depend on the particles at all.
TEST(Particles, EffectsOutOfViewDrawTheSameRandomNumbers) {
  // Nearly every value is a range, so that each part has to draw numbers. With fixed values, draws
  // left out for an unseen effect could pass unnoticed.
  const std::string fx = "pfx.dig=spark#.png|3;0.5-1,0.1-0.2,0.3-0.5;0-1/0;1/0.5-1;0,0+10/0,0+*20;0,-20+5/0,0+4\n";
  World near = world(fx, 99), far = world(fx, 99);
  auto* nearCamera = jnew<kavrel_Camera>(near.level);
  auto* farCamera = jnew<kavrel_Camera>(far.level);
  near.level->camera = nearCamera;
  far.level->camera = farCamera;
  // The cell's centre is at 75, 75, far outside a 600-pixel view that begins at 2000.
  farCamera->x = 2000;
  farCamera->y = 2000;
  jlong cosmeticBefore = near.level->cosmeticRnd->seed;
  ASSERT_NE(near.particles->emitAt(0, kavrel_Level::cellIndex(2, 2)), nullptr);
  ASSERT_NE(far.particles->emitAt(0, kavrel_Level::cellIndex(2, 2)), nullptr);
  for (int step = 0; step < 20; step++) {
    near.particles->stepAll();
    far.particles->stepAll();
  }
  // Equal seeds after equal starts show that both worlds drew equally often. The next line makes
  // sure that they drew at all.
  EXPECT_EQ(near.level->cosmeticRnd->seed, far.level->cosmeticRnd->seed);
  EXPECT_NE(near.level->cosmeticRnd->seed, cosmeticBefore);
  EXPECT_EQ(near.level->rnd->seed, jlong(99));
}
