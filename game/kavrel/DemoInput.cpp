/*
 * Turns a recorded text into one input word per step. A single cursor, position, moves forward
 * through the text, and command and repeat hold the run being played out. Seed and fast-forward
 * must be read first, in that order, before next() is called for each step. A null input marks the
 * end.
 */
#include "game/kavrel/DemoInput.h"

J_DEFINE_CLASS(kavrel_DemoInput, java_lang_Object, nullptr)

jint kavrel_DemoInput::wordOf(jchar c) {
  switch (c) {
    case 'l': return 1;
    case 'r': return 2;
    case 'u': return 4;
    case 'd': return 8;
    case 'L': return 17;
    case 'R': return 18;
    case 'U': return 20;
    case 'D': return 24;
    case 'w': return 0;
    case 'x': return 32;
    case 'g': return 257;
    case 'e': return 260;
    case 'h': return 261;
    case 'b': return 262;
    default: return -1;
  }
}

jint kavrel_DemoInput::readNumber() {
  if (input == nullptr) return 0;
  jboolean negative = !atEnd() && input->charAt(position) == '-';
  if (negative) position++;
  jlong value = 0;
  while (!atEnd() && input->charAt(position) >= '0' && input->charAt(position) <= '9') {
    // Wraps as the 32-bit reading of a longer number would; never overflows here.
    value = jlong(uint32_t(value) * 10u + uint32_t(input->charAt(position) - '0'));
    position++;
  }
  jint v = jint(uint32_t(value));
  // Negates unsigned, so the lowest jint has no signed overflow.
  return negative ? jint(0u - uint32_t(v)) : v;
}

// A letter takes its repeat count (at least 1); any other character lasts one step.
void kavrel_DemoInput::takeCommand() {
  command = input->charAt(position++);
  repeat = 1;
  // '?' is 63, so its number stays unread for the caller to store as tip.
  if (command > 64) {
    jint count = readNumber();
    if (count > 1) repeat = count;
  }
}

jchar kavrel_DemoInput::readCommand() {
  if (repeat == 0) {
    if (atEnd()) {
      repeat = -1;
      command = 0;
      input = nullptr;
      return 0;
    }
    takeCommand();
  }
  repeat--;
  return command;
}

jlong kavrel_DemoInput::readSeed() {
  jint high = readNumber();
  // Skips the separator, which must not be above 64, or takeCommand() would swallow the low part
  // as its count.
  readCommand();
  jint low = readNumber();
  readCommand();
  // The unsigned cast stops a negative low part from overwriting the high bits: 1 and -1 give
  // 0x1FFFFFFFF.
  return (jlong(high & 0xFFFF) << 32) | jlong(uint32_t(low));
}

jint kavrel_DemoInput::readFastForward() {
  jint seconds = readNumber();
  jchar c = readCommand();
  if (c == '?') {
    tip = readNumber();
  } else if (c != 0) {
    repeat++;  // the command just read runs in full from the first step
  }
  return seconds;
}

jint kavrel_DemoInput::next() {
  for (;;) {
    if (input == nullptr) return 0;
    if (repeat <= 0) {
      // Checked only once the run is used up, so the last step's word is returned before ended()
      // turns true.
      if (atEnd()) {
        input = nullptr;
        command = 0;
        return 0;
      }
      takeCommand();
    }
    repeat--;
    if (command == '?') {
      tip = readNumber();
      continue;
    }
    jint word = wordOf(command);
    if (word < 0) {
      input = nullptr;
      return 0;
    }
    return word;
  }
}
