// A level played without a screen: the level, its player and statistics,
// fed by recorded input in the demo format (seed, fast-forward, command
// letters). Used by the cave runner tool and the tests; the game shell
// plays levels its own way.
#pragma once
#include "runtime/J.h"

class kavrel_CaveHooks;
class kavrel_DemoInput;
class kavrel_Level;
class kavrel_Player;
class kavrel_PlayerInfo;
class rt_Resources;

class kavrel_CaveRun : public java_lang_Object {
  J_CLASS(kavrel_CaveRun)

public:
  enum Outcome : jint { running, completed, died, outOfTime, inputEnded, skipped, stepLimit };
  static const char* nameOf(jint outcome);
  // The outcome a name stands for ("completed", "died", "timeout", "ended",
  // "skipped", "limit"), or -1.
  static jint outcomeNamed(const char* name);

  kavrel_CaveRun(rt_Resources* resources, java_lang_String* levelFile, kavrel_CaveHooks* hooks = nullptr);

  // Seeds the generator from the input, starts the level and runs its
  // fast-forward.
  void begin(java_lang_String* input);
  // One step (mode 1: not drawn, or 0 with drawing hooks); the outcome so far.
  jint step(jint mode = 1);
  // Steps until an outcome, at most maxSteps.
  jint run(jint maxSteps);

  // A hash of the playable cells, leaving out what only drawing changes:
  // the redraw bit, a vacated cell's state and the graphics variations.
  static jlong gridHash(jintArray* cells, jint size);
  jlong gridHash();

  kavrel_Level* level;
  kavrel_Player* player;
  kavrel_PlayerInfo* info;
  kavrel_DemoInput* demo;
  jint steps;
  jint outcome;
  // What a solution measures of its level: the step at which the player
  // went into the exit (-1 not yet), the seconds then left and the
  // diamonds still in the cave.
  jint exitStep, secondsLeftAtExit, diamondsToSpare;

private:
  jint judge();
  void measureExit();
};
