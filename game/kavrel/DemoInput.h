// Recorded input of a demo or a level's solution: the seed, the seconds to
// fast-forward, then one command letter per step with an optional repeat
// count ("l3" is three steps left). The game shell owns one while a demo
// runs; the cave runner and the tests feed levels through it.
//
//   l r u d   move      L R U D   act in place      w  wait     x  give up
//   g e h b   select the hand, bomb, hammer, boot (taken in the same step)
//   ?n        show tip n, no step of its own        anything else ends it
#pragma once
#include "runtime/J.h"

class kavrel_DemoInput : public java_lang_Object {
  J_CLASS(kavrel_DemoInput)

public:
  explicit kavrel_DemoInput(java_lang_String* text) : input(text), position(0), command(0), repeat(0), tip(0) {}

  // The seed as the level start reads it: high part, separator, low part,
  // separator; 48 bits.
  jlong readSeed();
  // The fast-forward seconds and the first command (which then runs in full).
  jint readFastForward();
  jint readNumber();
  jchar readCommand();
  // The input word of the next step; 0 and ended() once the input ends.
  jint next();
  jboolean ended() { return input == nullptr; }
  void end() { input = nullptr; }

  // The word of a command letter, or -1 for a character that ends the input.
  static jint wordOf(jchar c);

  java_lang_String* input;
  jint position;
  jchar command;
  jint repeat;
  jint tip;  // the last tip number read

private:
  jboolean atEnd() { return input == nullptr || position >= input->length(); }
  void takeCommand();
};
