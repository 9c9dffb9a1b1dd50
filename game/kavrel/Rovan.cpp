/*
 * Plays the host's animations one after another from the twenty pictures that init loads. Each
 * tick spends time on the current frame; once the animation has ended, a waiting request starts,
 * or else the idle cycle picks what follows. Requests only leave a number in next, with -1 for
 * none, so whatever is playing runs to its end first.
 */
#include "game/kavrel/Rovan.h"

#include <cstring>

#include "game/kavrel/Rnd.h"
#include "game/sp/Game.h"
#include "gui/GC.h"
#include "gui/Gadget.h"
#include "gui/GadgetEnvironment.h"
#include "platform/image/Image.h"

J_DEFINE_CLASS(kavrel_Rovan, kavrel_GameComponent, nullptr)

namespace {
// The order must follow the Animation enum, because one number picks both the name here and the
// loaded picture.
const char* const animationNames[kavrel_Rovan::animationCount] = {
    "blink", "idle", "wait1", "wait2", "wait3", "wait4", "dead", "victory", "scratch", "sword",
    "swordon", "swordoff", "head", "bow", "clap", "flag", "haton", "hatoff", "scratch2", "hat"};
}  // namespace

java_lang_String* kavrel_Rovan::nameOf(jint n) {
  return jnew<java_lang_String>(animationNames[n], jint(std::strlen(animationNames[n])));
}

void kavrel_Rovan::init(sp_Game* owner, jlong seed) {
  sp_GameComponent::init(owner, 159);
  auto* own = jnew<kavrel_Rnd>();
  own->seedFromClock(seed);
  rnd = own;
  animations = jNewArray<rt_image_Image*>(animationCount);
  for (jint n = 0; n < animationCount; n++) {
    java_lang_String* name = jnew<java_lang_StringBuffer>()->append("%G/rovan.anm<")->append(nameOf(n))->append(">")->toString();
    try {
      java_lang_Object* found = environment->getResource(name);
      if (found != nullptr && jInstanceOf(found, &rt_image_Image::classRecord))
        animations->data[n] = static_cast<rt_image_Image*>(found);
    } catch (java_lang_RuntimeException*) {
      animations->data[n] = nullptr;
    }
  }
  next = -1;
  startAnimation(idle);
}

// Past the table's end, or without a picture, an animation has ended (0).
jint kavrel_Rovan::frameDuration(jint index) {
  rt_image_Image* shown = image();
  if (shown == nullptr || shown->frameTable == nullptr || index >= shown->frameTable->length) return 0;
  return shown->setFrame(index);
}

void kavrel_Rovan::startAnimation(jint n) {
  if (n == idle) {
    // Counted in ticks: 250 to 499 until a fidget, 100 to 199 until a blink. Coming back from a
    // blink keeps the fidget count, or frequent blinks would keep putting it off.
    if (current != blink) fidgetWait = (5000 + rnd->nextInt(5000)) / tickMs;
    blinkWait = (2000 + rnd->nextInt(2000)) / tickMs;
  }
  current = n;
  frame = 0;
  frameTime = frameDuration(0);
  repaint();
  group = groupOf(n);
}

// Runs the frames due; false once the animation has ended (a frame of
// duration 0, or the last one gone by), which leaves its last frame shown.
jboolean kavrel_Rovan::advanceFrames() {
  if (frameTime > 0) {
    frameTime -= tickMs;
    if (frameTime > 0) return true;
  }
  rt_image_Image* shown = image();
  jint frames = shown == nullptr || shown->frameTable == nullptr ? 0 : shown->frameTable->length;
  jint before = frame;
  jboolean running = true;
  while (frameTime <= 0) {
    jint duration = frame + 1 < frames ? frameDuration(frame + 1) : 0;
    if (duration == 0) {
      running = false;
      break;
    }
    frame++;
    // The overshoot carries over: 15 ms left become -5 after a tick, and a next frame of 40 ms
    // then gets 35. Frames too short to make up the debt are skipped.
    frameTime += duration;
  }
  if (frame != before) repaint();
  return running;
}

void kavrel_Rovan::chooseAfterEnd() {
  if (current != idle) {
    next = idle;
    return;
  }
  // Once idle has run out, each tick counts here and next stays at -1, so its last frame remains
  // until a blink or fidget is due.
  if (--blinkWait <= 0) {
    next = blink;
    return;
  }
  if (--fidgetWait <= 0) next = wait1 + rnd->nextInt(4);
}

// A request in another pose group passes through the transition first.
void kavrel_Rovan::startRequest() {
  jint wanted = groupOf(next);
  if (wanted == group) {
    jint n = next;
    next = -1;
    startAnimation(n);
    return;
  }
  // Poses are reached one group at a time, and next stays set meanwhile: from idle, hat plays
  // swordOff (group 1), hatOff (group 2) and then itself.
  if (group == 0) startAnimation(swordOff);
  else if (group == 1) startAnimation(wanted > 1 ? hatOff : swordOn);
  else startAnimation(hatOn);
}

void kavrel_Rovan::tick() {
  if (current < 0 || advanceFrames()) return;
  if (next < 0) chooseAfterEnd();
  if (next >= 0) startRequest();
}

void kavrel_Rovan::react() {
  jint r = rnd->nextInt(100);
  jint n = r <= 32 ? victory : r < 66 ? bow : clap;
  // Drawing the pose already playing also drops a waiting request, which request would leave in
  // place.
  next = n == current ? -1 : n;
}

void kavrel_Rovan::request(jint n) {
  if (n >= 0 && n < animationCount && n != current) next = n;
}

void kavrel_Rovan::repaint() {
  if (gadget != nullptr) gadget->repaint();
}

void kavrel_Rovan::paint(gui_GC* gc) {
  rt_image_Image* shown = image();
  if (shown == nullptr || shown->width <= 0) return;
  gc->drawImage(shown, 0, 0, gc->getPOP(shown->transparency, 0));
}
