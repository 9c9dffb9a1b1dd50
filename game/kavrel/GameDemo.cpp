// Demo playback: a demo level takes its random seed, a fast-forward and one
// input word per step from the demo's input string instead of the keyboard.
//
//   <seed high> <sep> <seed low> <sep> <fast-forward s> [?tip] <commands>
//
// Each command is a letter with an optional repeat count; '?' and a number
// shows a tip on gadget 120 without taking a step; any other character
// ends the demo.
#include "audio/Audio.h"
#include "game/kavrel/DemoInput.h"
#include "game/kavrel/Game.h"
#include "game/kavrel/Rnd.h"
#include "gui/GadgetEnvironment.h"

namespace {

constexpr jint tipGadget = 120;
constexpr jint stepMs = 40;

}  // namespace

jint kavrel_Game::readDemoNumber() {
  if (demoInput == nullptr) return 0;
  jboolean negative = demoPos < demoInput->count && demoInput->chars[demoPos] == '-';
  if (negative) demoPos++;
  // Wraps as a 32-bit reading of a longer number would, never overflowing.
  uint32_t value = 0;
  while (demoPos < demoInput->count) {
    jchar c = demoInput->chars[demoPos];
    if (c < '0' || c > '9') break;
    value = value * 10u + uint32_t(c - '0');
    demoPos++;
  }
  return jint(negative ? 0u - value : value);
}

// A letter may carry a repeat count; a missing or non-positive one and
// every other character last one step.
void kavrel_Game::takeDemoCharacter() {
  demoChar = demoInput->chars[demoPos++];
  demoRepeat = 1;
  if (demoChar > 64) {
    jint count = readDemoNumber();
    if (count > 1) demoRepeat = count;
  }
}

jchar kavrel_Game::readDemoCommand() {
  if (demoRepeat == 0) {
    if (demoInput == nullptr || demoPos >= demoInput->count) {
      demoRepeat = -1;
      demoChar = 0;
      demoInput = nullptr;
      return 0;
    }
    takeDemoCharacter();
  }
  demoRepeat--;
  return demoChar;
}

void kavrel_Game::showDemoTip() {
  jint tip = readDemoNumber();
  setGadgetState(tipGadget, tip);
  setGadgetVisible(tipGadget, tip > 0);
}

jint kavrel_Game::nextDemoInput() {
  for (;;) {
    if (demoRepeat == 0) {
      if (demoInput == nullptr || demoPos >= demoInput->count) {
        demoInput = nullptr;
        demoChar = 0;
      } else {
        takeDemoCharacter();
      }
    }
    demoRepeat--;
    if (demoChar != '?') break;
    showDemoTip();
  }
  jint word = demoChar == 0 ? -1 : kavrel_DemoInput::wordOf(demoChar);
  if (word >= 0) return word;
  endDemoLevel();
  return 0;
}

// The recorded seed is the generator's state itself, not scrambled like a
// seed from the clock.
void kavrel_Game::demoSeed() {
  jlong high = readDemoNumber();
  readDemoCommand();
  jlong low = jlong(uint32_t(readDemoNumber()));
  rnd->setSeed(((high & 0xFFFF) << 32) | low);
  readDemoCommand();
}

void kavrel_Game::demoFastForward() {
  jint seconds = readDemoNumber();
  jchar first = readDemoCommand();
  if (first == '?') showDemoTip();
  else if (first != 0) demoRepeat++;
  if (seconds == 0) return;
  environment->audio->setPaused(true);
  jint steps = seconds * 1000 / stepMs;
  for (jint i = 0; demoInput != nullptr && (seconds < 0 || i < steps); i++) stepLevel(true);
  stopGameSounds();
  restartLevelSounds();
  environment->audio->setPaused(false);
}
