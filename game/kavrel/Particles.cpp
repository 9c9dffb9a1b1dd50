/*
 * Reads particle effects from text definitions and runs them step by step. load fills the table of
 * definitions, emit takes an emitter from the ring or the pool and links it at the head of the
 * running list, and stepAll lets the emitters make, move and drop their parts; paint draws what
 * lies in view. Part positions are fixed-point pixels, 4096 to a pixel, relative to an emitter
 * that stands on whole level pixels. Emitters and parts are used again, so start and addPart reset
 * them. Emitters flag their bounds in the level as they step and stop.
 */
#include "game/kavrel/Particles.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/kavrel/Camera.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Rnd.h"
#include "gui/GC.h"
#include "platform/Parameters.h"
#include "platform/Resources.h"
#include "platform/image/Graphics.h"
#include "platform/image/pop/AddMul.h"
#include "platform/image/pop/SubMul.h"

J_DEFINE_CLASS(kavrel_Particles_Vector, java_lang_Object, nullptr)
J_DEFINE_CLASS(kavrel_Particles_Props, java_lang_Object, nullptr)
J_DEFINE_CLASS(kavrel_Particles_Part, java_lang_Object, nullptr)
J_DEFINE_CLASS(kavrel_Particles_Particle, java_lang_Object, nullptr)
J_DEFINE_RECORD_(kavrel_Particles_Text, nullptr, jint(sizeof(kavrel_Particles_Text)), nullptr,
                 &java_lang_Object::classRecord, 0, nullptr)
J_DEFINE_CLASS(kavrel_Particles, kavrel_GameComponent, nullptr)

namespace {

constexpr jint one = 4096;
// There are 25 steps to a second, so 0.2 seconds become 20480, which is 5 steps.
constexpr double perSecond = 102400;  // seconds to steps * 4096

// The position of a name is its index in definitions and for emitAt. The lookups compare all
// effectCount entries, so the names and the count have to match.
const char* const effectNames[kavrel_Particles::effectCount] = {
    "dig", "get.diamond", "get.diamond.super", "diamond.falling", "diamond.stopped.hard", "diamond.stopping.heavy",
    "diamond.stopping.sliding.left", "diamond.stopping.sliding.right", "diamond.sliding", "diamond.rolling",
    "ground.stopping.heavy", "ground.stopping.wide", "ground.stopping.easy", "ground.stopping.sliding.left",
    "ground.stopping.sliding.right", "ground.sliding", "ground.rolling", "amoeba.stopping.heavy",
    "amoeba.stopping.wide", "amoeba.stopping.easy", "amoeba.stopping.sliding.left",
    "amoeba.stopping.sliding.right", "amoeba.sliding", "amoeba.rolling", "amoeba.new.left", "amoeba.new.right",
    "amoeba.new.up", "amoeba.new.down", "get.bonus", "bonus.life", "bonus.time", "bonus.dblpts",
    "diamond.dblpts", "bonus.freeze", "enemy.freeze", "stone.hammer", "ground.clear", "boom.smoke", "item.get",
    "start", "move.left", "move.up", "item.falling", "number", "text", "player.kill",
};

const char* const styleNames[kavrel_Particles::styleCount] = {
    "timeBonusLabel", "timeBonus", "toolBonusLabel", "toolBonus", "levelScoreLabel", "levelScore",
    "levelCompleted"};

rt_image_pop_AddMul* addPop;
rt_image_pop_SubMul* subPop;

std::string ascii8(java_lang_String* s) {
  std::string out;
  if (s == nullptr) return out;
  for (jint i = 0; i < s->length(); i++) out += char(s->charAt(i));
  return out;
}

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The result has at least one element, even for an empty text, so callers may read element 0.
// Empty pieces are kept: "a,,b" gives three.
std::vector<std::string> split(const std::string& s, char at) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    size_t to = s.find(at, from);
    parts.push_back(trimmed(s.substr(from, to == std::string::npos ? std::string::npos : to - from)));
    if (to == std::string::npos) return parts;
    from = to + 1;
  }
}

double number(const std::string& s, double otherwise = 0) {
  if (s.empty()) return otherwise;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  return end == s.c_str() ? otherwise : v;
}

jint scaled(double v, double factor) { return jint(std::lround(v * factor)); }

// "min", "min-max" or "min-+range", times factor.
void parseRange(const std::string& s, double factor, jint* min, jint* range, double otherwise) {
  // The search starts at the second character so that a leading minus stays a sign: "-5-3" is low
  // -5 and span 8.
  size_t dash = s.find('-', 1);
  if (dash == std::string::npos) {
    *min = scaled(number(s, otherwise), factor);
    *range = 0;
    return;
  }
  double low = number(trimmed(s.substr(0, dash)), otherwise);
  std::string rest = trimmed(s.substr(dash + 1));
  // After a '+' the second number is the span itself, otherwise the upper end: "1-+3" spans 3,
  // "1-3" spans 2.
  double span = !rest.empty() && rest[0] == '+' ? number(trimmed(rest.substr(1))) : number(rest) - low;
  *min = scaled(low, factor);
  *range = std::max(scaled(span, factor), 0);
}

java_lang_String* jtext(const std::string& s) { return jStringFromAnsi(s.c_str(), jint(s.size())); }

// The upper end is left out, and a zero range takes nothing from the generator.
jint randomBelow(kavrel_Rnd* rnd, jint range) { return range > 0 ? rnd->nextInt(range) : 0; }

}  // namespace

// ---- vectors ------------------------------------------------------------------

kavrel_Particles_Vector* kavrel_Particles_Vector::parse(java_lang_String* source) {
  auto* v = jnew<kavrel_Particles_Vector>();
  std::string s = trimmed(ascii8(source));
  if (s.empty()) return v;
  if (s[0] == '!') {
    v->ignored = true;
    s = trimmed(s.substr(1));
  }
  // A sign at the start belongs to the first number. Thus "0,-20+*10:0.5" has the base (0, -20)
  // and a ring 10 wide and high with the inner part 0.5.
  size_t plus = s.find('+', 1);
  std::vector<std::string> base = split(s.substr(0, plus), ',');
  v->baseX = scaled(number(base[0]), one);
  v->baseY = base.size() > 1 ? scaled(number(base[1]), one) : 0;
  v->width = v->height = 0;
  if (plus == std::string::npos) return v;
  std::string spread = trimmed(s.substr(plus + 1));
  if (!spread.empty() && spread[0] == '*') {
    v->ring = true;
    spread = trimmed(spread.substr(1));
  }
  size_t colon = spread.find(':');
  if (colon != std::string::npos) {
    v->inner = jfloat(number(trimmed(spread.substr(colon + 1))));
    spread = spread.substr(0, colon);
  }
  std::vector<std::string> size = split(spread, ',');
  v->width = scaled(number(size[0]), one);
  v->height = size.size() > 1 ? scaled(number(size[1]), one) : v->width;
  return v;
}

// Turns a distance per second into one per step: 50 pixels a second, 204800, become 8192, or 2
// pixels a step.
void kavrel_Particles_Vector::perStep() {
  baseX /= 25;
  baseY /= 25;
  if (width > 0) width /= 25;
  if (height > 0) height /= 25;
}

void kavrel_Particles_Vector::sample(kavrel_Rnd* rnd, jint* x, jint* y) {
  // Without a ring the point lies in a box centred on the base: a width of 10 pixels, 40960, gives
  // offsets from -20480 to 20479.
  if (!ring) {
    *x = baseX + (width < 2 ? 0 : -(width >> 1) + rnd->nextInt(width));
    *y = baseY + (height < 2 ? 0 : -(height >> 1) + rnd->nextInt(height));
    return;
  }
  double angle = rnd->next(23) / 8388608.0 * 2 * M_PI;
  double f = inner >= 1 ? 0 : rnd->next(23) / 8388608.0 * (1 - inner);
  // The size is a diameter, hence the half: with a width of 10 pixels and inner 0.5 the distance
  // runs from 2.5 up to 5 pixels. From inner 1 on, f is 0 and the points lie on one outline.
  double e = (f + inner) / 2;
  *x = baseX + jint(std::lround(std::cos(angle) * width * e));
  *y = baseY + jint(std::lround(std::sin(angle) * height * e));
}

// ---- definitions --------------------------------------------------------------

kavrel_Particles_Props* kavrel_Particles_Props::load(rt_Parameters* definitions, rt_Resources* resources,
                                                     java_lang_String* name, jint depth) {
  // Sub-effects can name one another in a circle; the depth limit ends that recursion, and an
  // effect beyond it counts as not defined.
  if (definitions == nullptr || depth > 8) return nullptr;
  java_lang_String* value = definitions->get(jtext("pfx." + ascii8(name)));
  if (value == nullptr) return nullptr;
  std::vector<std::string> parts = split(ascii8(value), ';');
  jStringArray* elements = jNewArray<java_lang_String*>(jint(parts.size()));
  for (size_t i = 0; i < parts.size(); i++) elements->data[i] = jtext(parts[i]);
  auto* props = jnew<kavrel_Particles_Props>();
  props->parseFrom(elements, 0, definitions, resources, depth);
  return props;
}

// Reads one stage from element `at` in a fixed order: an optional '*' field, images, times, alpha
// with blend, scale, emitter vectors, part vectors and optional '&' names. What follows goes to
// the next stage, and the result is the index where reading ended.
jint kavrel_Particles_Props::parseFrom(jStringArray* elements, jint at, rt_Parameters* definitions,
                                       rt_Resources* resources, jint depth) {
  // Fields past the end read as empty, so a short definition falls back to the defaults below.
  auto element = [&](jint i) { return i < elements->length ? ascii8(elements->data[i]) : std::string(); };
  std::string first = element(at);
  if (!first.empty() && first[0] == '*') {
    extra = jint(number(trimmed(first.substr(1))));
    at++;
  }
  parseImages(elements->data[std::min(at, elements->length - 1)], resources);
  // The index above is held inside the array; when no image field was left, anything read from the
  // last element is dropped again.
  if (at >= elements->length) images = nullptr;
  at++;
  std::vector<std::string> lives = split(element(at++), ',');
  lives.resize(4);
  // For "2,0.1-0.3,1,50" the emitter lives 50 steps, parts come every 2.5 to 7.5 steps and live 25
  // steps, and at most 50 exist at once.
  parseRange(lives[0], perSecond, &emitterLifeMin, &emitterLifeRange, 0);
  parseRange(lives[1], perSecond, &intervalMin, &intervalRange, 0);
  parseRange(lives[2], perSecond, &partLifeMin, &partLifeRange, 0);
  maxParts = lives[3].empty() ? 100 : jint(number(lives[3], 100));
  std::vector<std::string> alpha = split(element(at++), ',');
  std::vector<std::string> alphas = split(alpha[0], '/');
  alphas.resize(2);
  parseRange(alphas[0], one, &startAlphaMin, &startAlphaRange, 1);
  // A missing end value repeats the start's text, yet each part draws the two at random on their
  // own, so a range such as "0.5-1" can still change the alpha.
  parseRange(alphas[1].empty() ? alphas[0] : alphas[1], one, &endAlphaMin, &endAlphaRange, 1);
  blend = alpha.size() > 1 ? jint(number(alpha[1])) : 0;
  std::vector<std::string> scales = split(element(at++), '/');
  scales.resize(2);
  parseRange(scales[0], one, &startScaleMin, &startScaleRange, 1);
  parseRange(scales[1].empty() ? scales[0] : scales[1], one, &endScaleMin, &endScaleRange, 1);
  std::vector<std::string> emitterVectors = split(element(at++), '/');
  emitterVectors.resize(3);
  partOffset = kavrel_Particles_Vector::parse(jtext(emitterVectors[0]));
  emitterVelocity = kavrel_Particles_Vector::parse(jtext(emitterVectors[1]));
  emitterEndVelocity = kavrel_Particles_Vector::parse(jtext(emitterVectors[2]));
  std::vector<std::string> partVectors = split(element(at++), '/');
  partVectors.resize(2);
  partVelocity = kavrel_Particles_Vector::parse(jtext(partVectors[0]));
  partEndVelocity = kavrel_Particles_Vector::parse(jtext(partVectors[1]));
  emitterVelocity->perStep();
  // An end vector that is not valid stays undivided; for parts, start uses its raw base and size
  // as acceleration factors.
  if (emitterEndVelocity->valid()) emitterEndVelocity->perStep();
  partVelocity->perStep();
  if (partEndVelocity->valid()) partEndVelocity->perStep();
  std::string subs = element(at);
  if (!subs.empty() && subs[0] == '&') {
    std::vector<java_lang_Object*> found;
    for (const std::string& name : split(subs.substr(1), '&'))
      if (!name.empty())
        if (auto* sub = load(definitions, resources, jtext(name), depth + 1)) found.push_back(sub);
    subEffects = jNewArray<java_lang_Object*>(jint(found.size()));
    std::copy(found.begin(), found.end(), subEffects->data);
    at++;
  }
  // The element at `at` is passed over, so the next stage's fields begin one element further on.
  if (at + 1 < elements->length) {
    nextStage = jnew<kavrel_Particles_Props>();
    at = nextStage->parseFrom(elements, at + 1, definitions, resources, depth + 1);
  }
  return at;
}

kavrel_Particles_PictureEntry kavrel_Particles_PictureEntry::parse(const std::string& spec) {
  kavrel_Particles_PictureEntry entry;
  size_t bar = spec.find('|'), hash = spec.find('#');
  // "spark#.png|3" stands for spark1.png, spark2.png and spark3.png; the '#' counts only before
  // the bar.
  if (hash != std::string::npos && bar != std::string::npos && hash < bar) {
    std::string prefix = spec.substr(0, hash), suffix = spec.substr(hash + 1, bar - hash - 1);
    entry.numbered = jint(number(spec.substr(bar + 1)));
    for (jint k = 1; k <= entry.numbered; k++) entry.names.push_back(prefix + std::to_string(k) + suffix);
  } else if (bar != std::string::npos) {
    std::string grid = spec.substr(bar + 1);
    size_t x = grid.find('x');
    entry.names.push_back(trimmed(spec.substr(0, bar)));
    entry.sheet = true;
    // "boom.png|4x2" is a sheet of 8 frames, "boom.png|4" one row of 4. The minimum of 1 keeps
    // parseImages from dividing by zero.
    entry.columns = std::max(jint(number(grid.substr(0, x))), 1);
    entry.rows = x == std::string::npos ? 1 : std::max(jint(number(grid.substr(x + 1))), 1);
  } else {
    entry.names.push_back(spec);
  }
  return entry;
}

// Entries separated by ','; a picture that does not load is skipped.
void kavrel_Particles_Props::parseImages(java_lang_String* source, rt_Resources* resources) {
  std::vector<rt_image_Image*> found;
  auto fetch = [&](const std::string& name) -> rt_image_Image* {
    java_lang_Object* o = resources->get(jtext(name));
    return jInstanceOf(o, &rt_image_Image::classRecord) ? static_cast<rt_image_Image*>(o) : nullptr;
  };
  for (const std::string& spec : split(ascii8(source), ',')) {
    if (spec.empty()) continue;
    kavrel_Particles_PictureEntry entry = kavrel_Particles_PictureEntry::parse(spec);
    for (const std::string& name : entry.names) {
      rt_image_Image* image = fetch(name);
      if (image == nullptr) continue;
      if (image->pixels == nullptr) image->expandPalette();
      if (!entry.sheet) {
        found.push_back(image);
        continue;
      }
      // Pixels left over by the division are dropped: 130 wide in 4 columns gives frames of 32 and
      // leaves 2 unused. Frames are stored row by row.
      jint w = image->width / entry.columns, h = image->height / entry.rows;
      for (jint r = 0; r < entry.rows; r++)
        for (jint c = 0; c < entry.columns; c++) found.push_back(jnew<rt_image_Image>(image, c * w, r * h, w, h));
    }
  }
  if (found.empty()) return;
  images = jNewArray<rt_image_Image*>(jint(found.size()));
  std::copy(found.begin(), found.end(), images->data);
}

// ---- parts -------------------------------------------------------------------------

void kavrel_Particles_Part::start(kavrel_Particles_Props* definition, kavrel_Particles_Particle* from) {
  kavrel_Rnd* rnd = owner->rnd;
  props = definition;
  // The shift drops fractions of a step, so a life under 0.04 seconds becomes 0.
  life = (definition->partLifeMin + randomBelow(rnd, definition->partLifeRange)) >> 12;
  // Parts of an emitter without images take the next glyph of its text. nextGlyph may count past
  // the slots, hence the modulo, and after the last glyph the image is null and paint skips the
  // part.
  bool textEmitter = from != nullptr && definition->images == nullptr;
  if (definition->images != nullptr) {
    image = definition->images->data[randomBelow(rnd, definition->images->length)];
  } else if (textEmitter) {
    image = from->nextGlyph <= from->lastGlyph ? owner->glyphs->data[from->nextGlyph++ % kavrel_Particles::glyphSlots]
                                               : nullptr;
  }
  if (image != nullptr) {
    imageWidth = image->width;
    imageHeight = image->height;
  }
  if (from != nullptr) {
    emitter = from;
    definition->partOffset->sample(rnd, &x, &y);
    x += from->offsetX;
    y += from->offsetY;
    if (textEmitter) {
      // A glyph's x is its centre, and the emitter's offset moves on by the full width: from
      // offset 0, a glyph 10 pixels wide sits at 5 and the next one starts at 10.
      x = from->offsetX + (imageWidth * one + 1) / 2;
      from->offsetX += imageWidth * one;
    }
    definition->partVelocity->sample(rnd, &vx, &vy);
    kavrel_Particles_Vector* end = definition->partEndVelocity;
    if (end->valid()) {
      jint ex, ey;
      end->sample(rnd, &ex, &ey);
      // The speed changes evenly, so that it comes near the end velocity when life runs out; a
      // life of 0 would divide by zero.
      ax = life > 0 ? (ex - vx) / life : 0;
      ay = life > 0 ? (ey - vy) / life : 0;
    } else {
      // Here the end vector is no velocity: the product of its base and its size gives a steady
      // acceleration of the opposite sign.
      ax = jint(std::lround(-double(end->baseX) * end->width * 0.00001953125));
      ay = jint(std::lround(-double(end->baseY) * end->height * 0.00001953125));
    }
  }
  blend = definition->blend;
  // A next stage without images keeps the alpha, the scale and their steps as they are.
  if (from != nullptr || definition->images != nullptr) {
    alpha = definition->startAlphaMin + randomBelow(rnd, definition->startAlphaRange);
    scale = definition->startScaleMin + randomBelow(rnd, definition->startScaleRange);
    jint endAlpha = definition->endAlphaMin + randomBelow(rnd, definition->endAlphaRange);
    jint endScale = definition->endScaleMin + randomBelow(rnd, definition->endScaleRange);
    // Integer steps cut fractions: from 4096 to 0 in 25 steps is -163 each, which ends at 21.
    alphaStep = life > 0 ? (endAlpha - alpha) / life : 0;
    scaleStep = life > 0 ? (endScale - scale) / life : 0;
  }
  // A stage change ends here, so the part keeps its place and speed and starts no sub-effects.
  if (from == nullptr) return;
  sizeAndBounds();
  if (definition->subEffects == nullptr) return;
  for (jint i = 0; i < definition->subEffects->length; i++) {
    auto* sub = static_cast<kavrel_Particles_Props*>(definition->subEffects->data[i]);
    kavrel_Particles_Particle* started = owner->emit(sub, 0, -1, false);
    if (started == nullptr) continue;
    // emit placed the new emitter by cell 0; it is moved to where the part begins and does not
    // follow the part later.
    started->x = from->x + (x >> 12);
    started->y = from->y + (y >> 12);
  }
}

void kavrel_Particles_Part::sizeAndBounds() {
  // Rounded to the nearest pixel, with a 64-bit product against overflow: 7 pixels at scale 2048
  // give 4. For odd sizes the bounds reach one pixel further right and down.
  drawnWidth = jint((jlong(imageWidth) * scale + 2048) >> 12);
  drawnHeight = jint((jlong(imageHeight) * scale + 2048) >> 12);
  jint cx = emitter->x + (x >> 12), cy = emitter->y + (y >> 12);
  emitter->growBounds(cx - drawnWidth / 2, cy - drawnHeight / 2, cx + (drawnWidth + 1) / 2, cy + (drawnHeight + 1) / 2);
}

jboolean kavrel_Particles_Part::step() {
  if (life <= 0) {
    kavrel_Particles_Props* stage = props->nextStage;
    // The next stage's interval range doubles as its chance out of 102400: "0-0.5" lets about half
    // of the parts go on, while a plain number has range 0 and ends them all.
    if (stage == nullptr || owner->rnd->nextInt(102400) >= stage->intervalRange) return false;
    kavrel_Particles_Particle* keep = emitter;
    start(stage, nullptr);
    emitter = keep;
    if (life <= 0) return false;
  }
  x += vx;
  y += vy;
  vx += ax;
  vy += ay;
  life--;
  alpha += alphaStep;
  scale += scaleStep;
  sizeAndBounds();
  return true;
}

// ---- emitters ------------------------------------------------------------------------

void kavrel_Particles_Particle::start(kavrel_Particles_Props* definition, jint atX, jint atY) {
  kavrel_Rnd* rnd = owner->rnd;
  props = definition;
  // Reversed bounds mean empty: the first growBounds replaces them, flagBounds ignores them and
  // paint skips the emitter.
  minX = minY = INT_MAX;
  maxX = maxY = INT_MIN;
  x = atX;
  y = atY;
  life = (definition->emitterLifeMin + randomBelow(rnd, definition->emitterLifeRange)) >> 12;
  accumulator = fixedInterval = follow = offsetX = offsetY = 0;
  nextGlyph = 0;
  lastGlyph = -1;
  liveParts = 0;
  definition->emitterVelocity->sample(rnd, &vx, &vy);
  ax = ay = 0;
  if (definition->emitterEndVelocity->valid()) {
    jint ex, ey;
    definition->emitterEndVelocity->sample(rnd, &ex, &ey);
    if (life > 0) {
      ax = (ex - vx) / life;
      ay = (ey - vy) / life;
    }
  }
  running = true;
  previous = nullptr;
  // New emitters go in at the head, so the tail is the oldest. stepAll only walks on towards the
  // tail, so an emitter started during a step first runs in the next round.
  next = owner->head;
  if (owner->head != nullptr) owner->head->previous = this;
  owner->head = this;
  if (owner->tail == nullptr) owner->tail = this;
}

void kavrel_Particles_Particle::growBounds(jint x1, jint y1, jint x2, jint y2) {
  minX = std::min(minX, x1);
  minY = std::min(minY, y1);
  maxX = std::max(maxX, x2);
  maxY = std::max(maxY, y2);
}

void kavrel_Particles_Particle::flagBounds() {
  if (maxX >= minX && owner->level != nullptr) owner->level->flagPixels(minX, minY, maxX, maxY);
}

kavrel_Particles_Part* kavrel_Particles_Particle::addPart() {
  kavrel_Particles_Part* part = *partPool;
  if (part == nullptr) return nullptr;  // the pool ran out: the part is not made
  *partPool = part->next;
  *part = kavrel_Particles_Part();
  part->owner = owner;
  part->next = firstPart;
  firstPart = part;
  liveParts++;
  return part;
}

void kavrel_Particles_Particle::step() {
  // The area of the last step is flagged before the bounds are emptied, and the new area after the
  // parts have moved, so both places count as changed.
  flagBounds();
  minX = minY = INT_MAX;
  maxX = maxY = INT_MIN;
  kavrel_Particles_Part** link = &firstPart;
  while (*link != nullptr) {
    kavrel_Particles_Part* part = *link;
    if (part->step()) {
      link = &part->next;
      continue;
    }
    *link = part->next;
    part->next = *partPool;
    *partPool = part;
    liveParts--;
  }
  if (life > 0) {
    // The offset follows the cell before emit, so new parts start at the place reached now.
    if (follow > 0) followMove();
    life--;
    emit();
    offsetX += vx;
    offsetY += vy;
    vx += ax;
    vy += ay;
  }
  if (life <= 0 && firstPart == nullptr)
    stop();
  else
    flagBounds();
}

// Rides along a cell's move: the sub-cell offset of each phase, then the
// whole step once the move is done.
void kavrel_Particles_Particle::followMove() {
  // follow packs the direction in bits 8 to 11 and the phase in bits 12 to 14; 0 means there is no
  // move to follow.
  jint direction = (follow >> 8) & 15, phase = (follow >> 12) & 7;
  if (phase >= kavrel_GameComponent::phases) {
    jint step = kavrel_GameComponent::pixelOffset->data[direction];
    offsetX = kavrel_GameComponent::unpackX(step) * one;
    offsetY = kavrel_GameComponent::unpackOffsetY(step) * one;
    follow = 0;
    return;
  }
  jint at = kavrel_GameComponent::subCellOffset->data[phase * 16 + direction];
  offsetX = kavrel_GameComponent::unpackX(at) * one;
  offsetY = kavrel_GameComponent::unpackOffsetY(at) * one;
  follow += 1 << 12;
}

// The accumulator runs down a step's worth; every interval passed makes a
// part, while the emitter has room and its pool has parts.
void kavrel_Particles_Particle::emit() {
  accumulator -= one;
  // With an interval of 10240 (2.5 steps) parts come in steps 1, 3 and 6. When room or parts run
  // out, the debt stays in the accumulator and is made up later; an interval of 0 makes parts
  // until one of these limits is met.
  while (accumulator < 0) {
    if (liveParts >= props->maxParts) break;
    kavrel_Particles_Part* part = addPart();
    if (part == nullptr) break;
    part->start(props, this);
    accumulator += fixedInterval != 0 ? fixedInterval
                                      : props->intervalMin + randomBelow(owner->rnd, props->intervalRange);
  }
}

void kavrel_Particles_Particle::stop() {
  // A second stop must do nothing: unlinking an emitter that is not in the list would empty head
  // and tail.
  if (!running) return;
  flagBounds();
  while (firstPart != nullptr) {
    kavrel_Particles_Part* part = firstPart;
    firstPart = part->next;
    part->next = *partPool;
    *partPool = part;
  }
  liveParts = 0;
  running = false;
  owner->unlink(this);
  // Ring emitters stay in the ring's array; only pool emitters go on the free list, which uses the
  // next link that unlink has cleared.
  if (!fromRing) {
    next = owner->freeEmitters;
    owner->freeEmitters = this;
  }
}

// The images of "number" are '.', '/', '0' to '9' (and '-' when a
// thirteenth is given; without it the sign is left out).
void kavrel_Particles_Particle::showNumber(jint n) {
  if (props->images == nullptr || props->images->length == 0) return;
  std::string digits = std::to_string(n);
  jint glyphWidth = props->images->data[0]->width;
  jint total = glyphWidth * jint(digits.size());
  // This is the centre of the first digit: three digits 10 wide stand at -10, 0 and 10.
  jint left = -total / 2 + glyphWidth / 2;
  for (size_t i = 0; i < digits.size(); i++) {
    // Code 46 is '.', so '0' maps to image 2 and '9' to image 11.
    jint index = digits[i] == '-' ? 12 : digits[i] - 46;
    if (index < 0 || index >= props->images->length) continue;
    kavrel_Particles_Part* part = addPart();
    if (part == nullptr) break;
    part->start(props, this);
    part->image = props->images->data[index];
    part->imageWidth = part->image->width;
    part->imageHeight = part->image->height;
    part->x = (left + jint(i) * glyphWidth) * one;
    part->y = 0;
  }
  life = 0;
}

void kavrel_Particles_Particle::mirror(jint columns) {
  // Pixel columns swap from both ends: with 10 columns, x 25 becomes 474. The bounds are not
  // turned here; the next step works them out again.
  x = columns * 50 - x - 1;
  offsetX = -offsetX;
  vx = -vx;
  ax = -ax;
  if (follow > 0) {
    jint direction = (follow >> 8) & 15;
    // Directions 0 and 1, 4 and 5, 6 and 7, 12 and 13, 14 and 15 trade places; the others stay.
    // Only bits 8 to 11 are replaced, so the phase is kept.
    static constexpr jint flipped[16] = {1, 0, 2, 3, 5, 4, 7, 6, 8, 9, 10, 11, 13, 12, 15, 14};
    follow = (follow & ~0xF00) | flipped[direction] << 8;
  }
  for (kavrel_Particles_Part* p = firstPart; p != nullptr; p = p->next) {
    p->x = -p->x;
    p->vx = -p->vx;
    p->ax = -p->ax;
  }
}

void kavrel_Particles_Particle::transpose() {
  std::swap(x, y);
  std::swap(offsetX, offsetY);
  std::swap(vx, vy);
  std::swap(ax, ay);
  if (follow > 0) {
    jint direction = kavrel_GameComponent::transposition->data[(follow >> 8) & 15];
    // A direction without a transposed counterpart ends the following.
    follow = direction < 0 ? 0 : (follow & ~0xF00) | direction << 8;
  }
  for (kavrel_Particles_Part* p = firstPart; p != nullptr; p = p->next) {
    std::swap(p->x, p->y);
    std::swap(p->vx, p->vy);
    std::swap(p->ax, p->ay);
  }
}

// ---- the effects ---------------------------------------------------------------------

kavrel_Particles::kavrel_Particles(kavrel_Level* level)
    : level(level), ring(nullptr), nextRing(0), freeEmitters(nullptr), emittersMade(0), freePoolParts(nullptr),
      freeRingParts(nullptr), head(nullptr), tail(nullptr), definitions(jNewArray<java_lang_Object*>(effectCount)),
      textLook(nullptr), atlas(nullptr), glyphs(jNewArray<rt_image_Image*>(glyphSlots)), nextGlyphSlot(0), atlasY(0),
      disabled(false), styles(jNewArray<java_lang_Object*>(styleCount)) {
  if (addPop == nullptr) {
    addPop = jnew<rt_image_pop_AddMul>();
    subPop = jnew<rt_image_pop_SubMul>();
  }
  // Particles are decoration: they draw from the level's cosmetic generator,
  // so the cave plays the same whether they exist (drawn game) or not (the
  // headless runner).
  if (level != nullptr) {
    rnd = level->cosmeticRnd != nullptr ? level->cosmeticRnd : level->rnd;
    level->particles = this;
  }
  initPools();
}

// Ring and pool emitters draw from separate part lists, so a burst of ordinary effects cannot take
// the parts a text needs. The pool's emitters are made later, on demand, in takeEmitter.
void kavrel_Particles::initPools() {
  ring = jNewArray<java_lang_Object*>(ringEmitters);
  for (jint i = 0; i < ringEmitters; i++) {
    auto* e = jnew<kavrel_Particles_Particle>();
    e->owner = this;
    e->fromRing = true;
    e->partPool = &freeRingParts;
    ring->data[i] = e;
  }
  for (jint i = 0; i < poolParts; i++) {
    auto* p = jnew<kavrel_Particles_Part>();
    p->next = freePoolParts;
    freePoolParts = p;
  }
  for (jint i = 0; i < ringParts; i++) {
    auto* p = jnew<kavrel_Particles_Part>();
    p->next = freeRingParts;
    freeRingParts = p;
  }
  auto* image = jnew<rt_image_Image>(atlasWidth, atlasHeight, rt_image_Image::alphaTransparency);
  atlas = jnew<gui_GC>(image);
  for (jint i = 0; i < glyphSlots; i++) glyphs->data[i] = jnew<rt_image_Image>(image, 0, 0, 1, 1);
}

jint kavrel_Particles::effectIndex(java_lang_String* name) {
  for (jint i = 0; i < effectCount; i++)
    if (name != nullptr && ascii8(name) == effectNames[i]) return i;
  return -1;
}

jint kavrel_Particles::effectIndex(const char* name) {
  for (jint i = 0; i < effectCount; i++)
    if (name != nullptr && std::strcmp(name, effectNames[i]) == 0) return i;
  return -1;
}

const char* kavrel_Particles::effectName(jint index) {
  return index >= 0 && index < effectCount ? effectNames[index] : nullptr;
}

const char* kavrel_Particles::styleName(jint index) {
  return index >= 0 && index < styleCount ? styleNames[index] : nullptr;
}

void kavrel_Particles::load(rt_Parameters* graphics, rt_Resources* resources) {
  // An effect without a definition stays null, and emit then starts nothing.
  for (jint i = 0; i < effectCount; i++)
    definitions->data[i] = kavrel_Particles_Props::load(graphics, resources, jtext(effectNames[i]), 0);
  // textLook has to be set before loading, or all styles are null.
  for (jint i = 0; i < styleCount; i++)
    styles->data[i] = textLook == nullptr ? nullptr : textLook->loadStyle(graphics, jtext(styleNames[i]));
}

void kavrel_Particles::unlink(kavrel_Particles_Particle* e) {
  if (e->previous != nullptr) e->previous->next = e->next; else head = e->next;
  if (e->next != nullptr) e->next->previous = e->previous; else tail = e->previous;
  e->previous = e->next = nullptr;
}

// A ring emitter is the next of the twenty in turn; a pool emitter a free
// one, a new one while fewer than 150 exist, else the oldest running one.
kavrel_Particles_Particle* kavrel_Particles::takeEmitter(jboolean fromRing) {
  if (fromRing) {
    auto* e = static_cast<kavrel_Particles_Particle*>(ring->data[nextRing]);
    nextRing = (nextRing + 1) % ringEmitters;
    e->stop();
    return e;
  }
  if (freeEmitters != nullptr) {
    kavrel_Particles_Particle* e = freeEmitters;
    freeEmitters = e->next;
    return e;
  }
  if (emittersMade < poolEmitters) {
    emittersMade++;
    auto* e = jnew<kavrel_Particles_Particle>();
    e->owner = this;
    e->partPool = &freePoolParts;
    return e;
  }
  // The walk from the tail meets the oldest emitter first; ring emitters are passed over because
  // their parts belong to another list.
  for (kavrel_Particles_Particle* e = tail; e != nullptr; e = e->previous)
    if (!e->fromRing) {
      e->stop();
      freeEmitters = e->next;  // stop put it on the free list
      return e;
    }
  return nullptr;
}

kavrel_Particles_Particle* kavrel_Particles::emit(kavrel_Particles_Props* props, jint cell, jint direction,
                                                  jboolean fromRing) {
  if (props == nullptr || disabled) return nullptr;
  if (direction >= 0) cell += directionOffset->data[direction];
  kavrel_Particles_Particle* e = takeEmitter(fromRing);
  if (e == nullptr) return nullptr;
  // The low 6 bits of a cell are its column and the rest its row: cell 130 is column 2, row 2.
  e->start(props, (cell & 63) * cellSize - 25, (cell >> 6) * cellSize - 25);
  return e;
}

kavrel_Particles_Particle* kavrel_Particles::emitAt(jint effect, jint cell) {
  if (effect < 0 || effect >= effectCount) return nullptr;
  return emit(static_cast<kavrel_Particles_Props*>(definitions->data[effect]), cell, -1, false);
}

kavrel_Particles_Particle* kavrel_Particles::emitNamed(java_lang_String* effect, jint cell) {
  return emitAt(effectIndex(effect), cell);
}

kavrel_Particles_Particle* kavrel_Particles::emitFollowing(jint effect, jint cell, jint direction) {
  kavrel_Particles_Particle* e = emitAt(effect, cell);
  if (e != nullptr) e->follow = direction << 8 | 1 << 12;
  return e;
}

// The text is drawn once into the atlas below the texts before it (from
// the top again when it is full) and cut into one glyph per character.
jint kavrel_Particles::cutGlyphs(java_lang_String* s, jint style, jint* firstSlot) {
  java_lang_Object* look = styles->data[style];
  jint height = std::min(textLook->lineHeight(look), atlasHeight);
  jintArray* widths = jNewArray<jint>(s->length());
  textLook->measure(look, s, widths);
  jint total = 0;
  for (jint i = 0; i < s->length(); i++) total += std::max(widths->data[i], 0);
  total = std::min(total, atlasWidth);
  // A text is never split between bottom and top: one that does not fit whole starts again at row
  // 0.
  if (atlasY + height > atlasHeight) atlasY = 0;
  atlas->fillRect(0, atlasY, atlasWidth, height, nullptr, 0);
  textLook->paint(atlas, look, s, 0, atlasY);
  *firstSlot = nextGlyphSlot;
  jint x = 0;
  for (jint i = 0; i < s->length(); i++) {
    // The last glyph takes what remains, so the widths add up to total; when the atlas is too
    // narrow, later glyphs shrink to 0.
    jint w = i == s->length() - 1 ? total - x : std::min(std::max(widths->data[i], 0), total - x);
    rt_image_Image* glyph = glyphs->data[nextGlyphSlot];
    rt_image_Image* base = atlas;
    glyph->pixels = base->pixels;
    glyph->scan = base->scan;
    // Glyphs share the atlas's pixels and differ in where they begin: row 20, x 30 with a scan of
    // 512 is 10270 past the base.
    glyph->offset = glyph->baseOffset = base->offset + atlasY * base->scan + x;
    glyph->width = std::max(w, 0);
    glyph->height = height;
    glyph->transparency = base->transparency;
    x += w;
    nextGlyphSlot = (nextGlyphSlot + 1) % glyphSlots;
  }
  atlasY += height;
  return total;
}

kavrel_Particles_Particle* kavrel_Particles::emitText(jint effect, jint y, java_lang_String* s, jint style) {
  if (textLook == nullptr || s == nullptr || s->length() == 0 || style < 0 || style >= styleCount) return nullptr;
  kavrel_Particles_Particle* e =
      emit(static_cast<kavrel_Particles_Props*>(definitions->data[effect]), 0, -1, true);
  if (e == nullptr) return nullptr;
  jint length = std::min(s->length(), glyphSlots);
  jint firstSlot = 0;
  jint width = cutGlyphs(s->substring(0, length), style, &firstSlot);
  // Spreads the glyphs over the emitter's life: 50 steps and 10 characters give 20480, one glyph
  // every 5 steps.
  e->fixedInterval = std::max(e->life * one / length, 1);
  // Counting from -length leaves room for all glyphs, even when maxParts is 0.
  e->liveParts = -length;
  e->nextGlyph = firstSlot;
  e->lastGlyph = firstSlot + length - 1;
  // The camera is read once, so the text stays at its place in the level when the view moves.
  jint cx = level != nullptr && level->camera != nullptr ? level->camera->x : 0;
  jint cy = level != nullptr && level->camera != nullptr ? level->camera->y : 0;
  // The view is 600 wide: its centre is 300 from its corner.
  e->x = cx + kavrel_Camera::view / 2 - width / 2;
  e->y = cy + kavrel_Camera::view / 2 + y;
  return e;
}

void kavrel_Particles::stepAll() {
  for (kavrel_Particles_Particle* e = head; e != nullptr;) {
    // A step can stop the emitter, and its next link may then belong to the free list, so the
    // follower is fetched first.
    kavrel_Particles_Particle* following = e->next;
    e->step();
    e = following;
  }
}

void kavrel_Particles::stopAll() {
  while (head != nullptr) head->stop();
}

jint kavrel_Particles::runningCount() {
  jint n = 0;
  for (kavrel_Particles_Particle* e = head; e != nullptr; e = e->next) n++;
  return n;
}

void kavrel_Particles::paint(rt_image_Graphics* g) {
  jint viewX1 = g->originX, viewY1 = g->originY, viewX2 = g->originX + g->width, viewY2 = g->originY + g->height;
  // The list runs from newest to oldest, so older emitters are drawn over newer ones.
  for (kavrel_Particles_Particle* e = head; e != nullptr; e = e->next) {
    if (e->maxX <= viewX1 || e->minX >= viewX2 || e->maxY <= viewY1 || e->minY >= viewY2) continue;
    for (kavrel_Particles_Part* p = e->firstPart; p != nullptr; p = p->next) {
      if (p->alpha <= 15 || p->image == nullptr || p->drawnWidth <= 0 || p->drawnHeight <= 0) continue;
      jint cx = e->x + (p->x >> 12), cy = e->y + (p->y >> 12);
      // Alpha 4096 becomes 256, the cap; up to 15 it would be 0, and such parts are skipped above.
      jint k = std::min(p->alpha / 16, 256);
      rt_image_POP* pop = p->blend > 0 ? static_cast<rt_image_POP*>(addPop)
                          : p->blend < 0 ? static_cast<rt_image_POP*>(subPop)
                                         : nullptr;
      g->drawImage(p->image, cx - p->drawnWidth / 2, cy - p->drawnHeight / 2, p->drawnWidth, p->drawnHeight, pop, k);
    }
  }
}

void kavrel_Particles::mirrorAll(jint columns) {
  for (kavrel_Particles_Particle* e = head; e != nullptr; e = e->next) e->mirror(columns);
}

// Neither this nor mirrorAll turns the pictures; only positions, offsets, speeds and directions
// change.
void kavrel_Particles::transposeAll() {
  for (kavrel_Particles_Particle* e = head; e != nullptr; e = e->next) e->transpose();
}
