// The settings of one level, read from its parameters (the level file with
// the episode's parameters behind it). Every read starts from the defaults,
// so nothing of an earlier level survives a key the new one leaves out.
#pragma once
#include "runtime/J.h"

class rt_Parameters;

class kavrel_LevelSettings : public java_lang_Object {
  J_CLASS(kavrel_LevelSettings)

public:
  static constexpr jint stepsPerSecond = 25;
  // amoebaSpeed is kept as growth pressure per step in 16.16 fixed point:
  // 1.0 grows a cell in 12.5 steps.
  static constexpr jfloat amoebaSpeedScale = 5242.88f;

  kavrel_LevelSettings() { setDefaults(); }

  void setDefaults();
  void read(rt_Parameters* parameters);

  // "true" in any case is true; anything else, or no value, is false.
  static jboolean readBoolean(rt_Parameters* parameters, java_lang_String* key);
  static jint amoebaSpeedFrom(jfloat speed);
  static jint stepsFromSeconds(jint seconds) { return seconds * stepsPerSecond; }

  java_lang_String* theme;
  java_lang_String* concepts;
  jint handTipNdx;
  jint levelTime;  // seconds; negative: no time limit
  jint levelDiamonds;
  jint timeBonus;
  jint diamondScore;
  jint diamondBonus;
  jint amoebaSpeed;  // 16.16 per step
  jint amoebaMax;
  jboolean amoebaKillsPlayer;
  jboolean amoebaKillsEnemies;
  jboolean amoebaClearsWalls;
  jboolean amoebaTurnsIntoDiamond;
  jboolean amoebaTurnsIntoStone;
  jboolean reverseGravity;
  jint extraTime;   // seconds
  jint freezeTime;  // steps
};
