// Particle effects: every visible event of the cave (digging, landing,
// collecting, explosions, bonus texts and numbers) starts an emitter of one
// of 46 named effect definitions read from the graphics file. An emitter
// lives some steps, emits parts at a rate, moves and may follow a cell's
// move; each part is a sprite that moves, accelerates, fades and scales,
// may start further effects and may turn into a next stage. Numbers are
// fixed point with 12 fraction bits (4096 = 1.0); every random number comes
// from the game's generator.
//
// Nothing is allocated in the steady state: emitters and parts come from
// free lists of fixed size (20 ring emitters, 150 pool emitters, 2000 parts
// for pool emitters, 250 for ring emitters). A part asked for when its pool
// is empty is not made; a new effect with every pool emitter busy stops the
// oldest one and takes it.
//
// Emitters outside the view are started and stepped like all others, so
// that what the camera sees never changes the generator's sequence; only
// their painting is clipped away.
#pragma once

#include <string>
#include <vector>

#include "game/kavrel/GameComponent.h"

class kavrel_Level;
class kavrel_Particles;
class kavrel_Particles_Part;
class kavrel_Particles_Particle;
class rt_Parameters;
class rt_Resources;
class rt_image_Graphics;
class rt_image_Image;

// A start position or velocity: a base plus a spread, a box (width x
// height, centred) or a ring (radii width and height, inner fraction).
class kavrel_Particles_Vector : public java_lang_Object {
  J_CLASS(kavrel_Particles_Vector)

public:
  kavrel_Particles_Vector() = default;
  // "[!]x,y[+[*]w[,h][:inner]]"; null or empty text: not valid.
  static kavrel_Particles_Vector* parse(java_lang_String* text);
  jboolean valid() { return width >= 0 && height >= 0 && inner >= 0; }
  // Written per second: per step of 40 ms.
  void perStep();
  void sample(kavrel_Rnd* rnd, jint* x, jint* y);

  jint baseX = 0, baseY = 0;
  jboolean ignored = false;
  jint width = -1, height = -1;
  jboolean ring = false;
  jfloat inner = 0;
};

// One picture entry of an effect: "name", "name|CxR" (a sheet of C x R
// frames, row by row) or "prefix#suffix|N" (the N pictures prefix1suffix ..
// prefixNsuffix). Plain data, read before anything is fetched.
struct kavrel_Particles_PictureEntry {
  std::vector<std::string> names;  // the pictures to fetch, in order
  bool sheet = false;              // one name, cut into columns x rows frames
  jint columns = 1, rows = 1;
  jint numbered = 0;               // the N of a numbered entry, as written

  static kavrel_Particles_PictureEntry parse(const std::string& spec);
};

// An effect definition.
class kavrel_Particles_Props : public java_lang_Object {
  J_CLASS(kavrel_Particles_Props)

public:
  kavrel_Particles_Props() = default;
  // The definition "pfx." + name, or null when it is missing.
  static kavrel_Particles_Props* load(rt_Parameters* definitions, rt_Resources* resources, java_lang_String* name,
                                      jint depth);

  jArray<rt_image_Image*>* images = nullptr;
  jint maxParts = 100;
  jint emitterLifeMin = 0, emitterLifeRange = 0;
  jint intervalMin = 0, intervalRange = 0;
  jint partLifeMin = 0, partLifeRange = 0;
  jint blend = 0;
  jint startAlphaMin = 4096, startAlphaRange = 0, endAlphaMin = 4096, endAlphaRange = 0;
  jint startScaleMin = 4096, startScaleRange = 0, endScaleMin = 4096, endScaleRange = 0;
  kavrel_Particles_Vector* partOffset = nullptr;
  kavrel_Particles_Vector* emitterVelocity = nullptr;
  kavrel_Particles_Vector* emitterEndVelocity = nullptr;
  kavrel_Particles_Vector* partVelocity = nullptr;
  kavrel_Particles_Vector* partEndVelocity = nullptr;
  jObjectArray* subEffects = nullptr;  // of kavrel_Particles_Props
  kavrel_Particles_Props* nextStage = nullptr;
  jint extra = 0;

private:
  // Reads the elements from `at`; answers where it stopped.
  jint parseFrom(jStringArray* elements, jint at, rt_Parameters* definitions, rt_Resources* resources, jint depth);
  void parseImages(java_lang_String* text, rt_Resources* resources);
};

// One moving sprite of an emitter.
class kavrel_Particles_Part : public java_lang_Object {
  J_CLASS(kavrel_Particles_Part)

public:
  kavrel_Particles_Part() = default;
  // First stage with an emitter; a next stage without one.
  void start(kavrel_Particles_Props* definition, kavrel_Particles_Particle* from);
  // False when the part has ended and goes back to its pool.
  jboolean step();

  jint life = 0;
  rt_image_Image* image = nullptr;
  jint x = 0, y = 0, vx = 0, vy = 0, ax = 0, ay = 0;
  jint blend = 0;
  jint alpha = 0, alphaStep = 0;
  jint scale = 4096, scaleStep = 0;
  jint imageWidth = 0, imageHeight = 0, drawnWidth = 0, drawnHeight = 0;
  kavrel_Particles_Props* props = nullptr;
  kavrel_Particles_Particle* emitter = nullptr;
  kavrel_Particles_Part* next = nullptr;
  kavrel_Particles* owner = nullptr;

private:
  void sizeAndBounds();
};

// An emitter.
class kavrel_Particles_Particle : public java_lang_Object {
  J_CLASS(kavrel_Particles_Particle)

public:
  kavrel_Particles_Particle() = default;
  void start(kavrel_Particles_Props* definition, jint atX, jint atY);
  void step();
  void stop();
  // The digits of n as parts centred on the emitter; nothing else follows.
  void showNumber(jint n);
  void mirror(jint columns);
  void transpose();
  // Adds a part; null when the pool is empty or the emitter is full.
  kavrel_Particles_Part* addPart();
  void growBounds(jint x1, jint y1, jint x2, jint y2);

  kavrel_Particles_Part* firstPart = nullptr;
  jint minX = 0, minY = 0, maxX = -1, maxY = -1;
  kavrel_Particles_Props* props = nullptr;
  jint life = 0;
  jint accumulator = 0;
  kavrel_Particles_Part** partPool = nullptr;  // the free list it takes parts from
  jint liveParts = 0;
  jint nextGlyph = 0, lastGlyph = -1;
  jint fixedInterval = 0;
  jint x = 0, y = 0;
  jint offsetX = 0, offsetY = 0;
  jint vx = 0, vy = 0, ax = 0, ay = 0;
  jint follow = 0;
  kavrel_Particles_Particle* previous = nullptr;
  kavrel_Particles_Particle* next = nullptr;
  kavrel_Particles* owner = nullptr;
  jboolean running = false;
  jboolean fromRing = false;

private:
  void flagBounds();
  void followMove();
  void emit();
};

// How text particles are drawn: the game connects the text styles of the
// look framework here. Without one, text effects start nothing.
class kavrel_Particles_Text : public java_lang_Object {
  J_RECORD(kavrel_Particles_Text)

public:
  // The style of that name from the graphics file (prefix "style").
  virtual java_lang_Object* loadStyle(rt_Parameters* graphics, java_lang_String* name) = 0;
  virtual jint lineHeight(java_lang_Object* style) = 0;
  // The width of each character of text in the style's font.
  virtual void measure(java_lang_Object* style, java_lang_String* text, jintArray* widths) = 0;
  virtual void paint(rt_image_Graphics* g, java_lang_Object* style, java_lang_String* text, jint x, jint y) = 0;

protected:
  kavrel_Particles_Text() = default;
};

class kavrel_Particles : public kavrel_GameComponent {
  J_CLASS(kavrel_Particles)

public:
  static constexpr jint effectCount = 46;
  static constexpr jint ringEmitters = 20;
  static constexpr jint poolEmitters = 150;
  static constexpr jint poolParts = 2000;
  static constexpr jint ringParts = 250;
  static constexpr jint glyphSlots = 150;
  static constexpr jint atlasWidth = 300, atlasHeight = 240;
  static constexpr jint styleCount = 7;
  enum Effect { number = 43, text = 44 };
  enum Style { timeBonusLabel, timeBonus, toolBonusLabel, toolBonus, levelScoreLabel, levelScore, levelCompleted };

  explicit kavrel_Particles(kavrel_Level* level);

  // The index of an effect name, or -1.
  static jint effectIndex(java_lang_String* name);
  static jint effectIndex(const char* name);
  static const char* effectName(jint index);
  static const char* styleName(jint index);

  void load(rt_Parameters* definitions, rt_Resources* resources);
  kavrel_Particles_Particle* emit(kavrel_Particles_Props* props, jint cell, jint direction, jboolean ring);
  kavrel_Particles_Particle* emitAt(jint effect, jint cell);
  kavrel_Particles_Particle* emitNamed(java_lang_String* effect, jint cell);
  // The emitter rides along a move that has just started in direction.
  kavrel_Particles_Particle* emitFollowing(jint effect, jint cell, jint direction);
  kavrel_Particles_Particle* emitText(jint effect, jint y, java_lang_String* text, jint style);
  void stepAll();
  void stopAll();
  void paint(rt_image_Graphics* g);
  void mirrorAll(jint columns);
  void transposeAll();
  jint runningCount();

  kavrel_Level* level;
  jObjectArray* ring;  // of kavrel_Particles_Particle
  jint nextRing;
  kavrel_Particles_Particle* freeEmitters;
  jint emittersMade;
  kavrel_Particles_Part* freePoolParts;
  kavrel_Particles_Part* freeRingParts;
  kavrel_Particles_Particle* head;
  kavrel_Particles_Particle* tail;
  jObjectArray* definitions;  // of kavrel_Particles_Props, by effect
  kavrel_Particles_Text* textLook;
  rt_image_Graphics* atlas;
  jArray<rt_image_Image*>* glyphs;
  jint nextGlyphSlot;
  jint atlasY;
  jboolean disabled;
  jObjectArray* styles;

  void unlink(kavrel_Particles_Particle* emitter);

private:
  void initPools();
  kavrel_Particles_Particle* takeEmitter(jboolean fromRing);
  jint cutGlyphs(java_lang_String* text, jint style, jint* firstSlot);
};
