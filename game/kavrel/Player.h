// The player's figure in the cave: each step it turns the input (keys, a
// mouse target or a demo's letters) into a move or an action in place,
// digs, pushes, kicks, collects, uses the tools, counts the level time
// down, dies, and at the end of a level moves the time and tools that are
// left into the score. Its counters are the statistics' (PlayerInfo).
//
// Sections: the step (Player.cpp), moves and actions (PlayerMoves.cpp),
// states and animations, deaths and the record (PlayerStates.cpp).
#pragma once
#include "game/kavrel/Cell.h"
#include "game/kavrel/GameComponent.h"

class java_io_DataInputStream;
class java_io_DataOutputStream;
class kavrel_DemoInput;
class kavrel_Level;
class kavrel_PlayerInfo;

class kavrel_Player : public kavrel_GameComponent, public kavrel_Cell {
  J_CLASS(kavrel_Player)

public:
  // Results of tryMove: in place 1 dig, 2 push, 3 collect or reach, 4 hammer,
  // 5 kick, 7 do; moving 8 plain, 9 with a dig, 10 with a push.
  enum Result : jint { nothing = 0, dug = 1, pushed = 2, collected = 3, hammered = 4, kicked = 5, did = 7,
                       moved = 8, movedDigging = 9, movedPushing = 10 };
  enum State : jint { mouseStopped = -4, blocked = -3, stopped = -2, waiting = -1, standing = 0, digging = 1,
                      pushing = 2, reaching = 3, hammering = 4, kicking = 5, killed = 6, doing = 7, moving = 8,
                      movingDigging = 9, movingPushing = 10 };
  // Input bits: left, right, up, down, act in place, give up.
  static constexpr jint inputLeft = 1, inputRight = 2, inputUp = 4, inputDown = 8, inputAct = 16, inputGiveUp = 32;
  static constexpr jint playerWord = player | mirrorBit | redrawBit;  // 0x8000054
  static constexpr jint defaultIdleTicks = 128;

  kavrel_Player(kavrel_Level* level, kavrel_PlayerInfo* info);

  void tick();
  jint tryMove(jint index, jint direction, jboolean inPlace, jint tool, jboolean apply);
  void spawn(jint index);
  void reset();
  void kill();
  void die();
  void loseLife();
  void onKilled();
  jboolean bonusStep();
  void collect(jint index, jboolean inPlace, jint word);
  void save(java_io_DataOutputStream* out);
  void load(java_io_DataInputStream* in);

  // The graphics slot of a state's animation in a direction.
  static jint animationSlot(jint state, jint direction);
  void setState(jint newState, jint newDirection);
  void setAnimation(jint forState, jint forDirection);

  jint stateTimer, blinkTimer, milliseconds;
  jboolean reversed;
  kavrel_Level* level;
  kavrel_PlayerInfo* info;
  jint cell;
  jint state, direction;
  jint idleTicks;
  jboolean alive;
  jint hintPending;
  jint mouseTool, mouseTarget, mouseRepeat;
  jboolean lastHorizontal;
  jint streak, streakTimeout;
  // The game shell's input: bits 0-7 now, 8-15 latched, 16-23 held.
  jint input;
  // How often the player has read the shell's input, idle turns included:
  // a script replays a recorded wait as that many turns.
  jint inputsRead = 0;
  // Replaces the input while a demo or a recorded solution runs.
  kavrel_DemoInput* demo;
  // The animation now shown (slot, mirrored, its start step) and whether the
  // profile plays with a time limit.
  jint animation;
  jboolean animationMirrored;
  jint animationStart;
  jint stepCounter;

  // Why the player last died: killed by a falling object, an explosion, an
  // enemy or the amoeba; the clock; giving up.
  enum Death : jint { notDead = 0, crushed = 1, blownUp = 2, killedByEnemy = 3, killedByAmoeba = 4, timeRanOut = 5,
                      gaveUp = 6 };
  jint lastDeath;

  void setStateTimer();
  void vanish();

private:
  // Player.cpp
  jboolean hasTimeLimit();
  jboolean advanceOwnMove();
  jboolean countTime();
  jboolean enemyNextExplodes();
  jboolean runState(jint& newState, jint& newDirection);
  jboolean hintWait(jint& newState, jint& newDirection);
  jint takeInput();
  jboolean steerByMouse(jint& newState, jint& newDirection);
  jboolean afterAction(jint result, jboolean inPlace, jint dir, jint tool, jint& newState, jint& newDirection);
  jboolean enemyAheadExplodes(jint dir);
  void enterState(jint newState, jint newDirection, jint oldState);

  // PlayerMoves.cpp
  jint putTool(jint target, jint tool, jboolean apply);
  jint pushOrKick(jint index, jint target, jint word, jint dir, jboolean inPlace, jint tool, jboolean apply);
  void takeTool(jint target, jint word);
  void takePickup(jint target, jint word);
  jboolean isReaching(jint dir) { return state == reaching && direction == dir; }
};
