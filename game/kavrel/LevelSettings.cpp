/*
 * Turns a level's text parameters into typed settings. A read puts every field back to its default
 * first, then hands each number's current value to its own lookup as the fallback, so a missing
 * key leaves the default standing. Flags work without a fallback, because a missing flag reads as
 * false and that is also its default. Amoeba speed and freeze time are converted here to the
 * per-step units the fields hold.
 */
#include "game/kavrel/LevelSettings.h"

#include "lib/java/lang/Float.h"
#include "platform/Parameters.h"

J_DEFINE_CLASS(kavrel_LevelSettings, java_lang_Object, nullptr)

void kavrel_LevelSettings::setDefaults() {
  theme = nullptr;
  concepts = "-"_j;
  handTipNdx = 0;
  levelTime = 120;
  levelDiamonds = 0;
  timeBonus = 1;
  diamondScore = 10;
  diamondBonus = 20;
  amoebaSpeed = amoebaSpeedFrom(1.0f);
  amoebaMax = -1;
  amoebaKillsPlayer = false;
  amoebaKillsEnemies = false;
  amoebaClearsWalls = false;
  amoebaTurnsIntoDiamond = false;
  amoebaTurnsIntoStone = false;
  reverseGravity = false;
  extraTime = 30;
  freezeTime = stepsFromSeconds(30);
}

jboolean kavrel_LevelSettings::readBoolean(rt_Parameters* parameters, java_lang_String* key) {
  java_lang_String* value = parameters->get(key);
  return value != nullptr && value->equalsIgnoreCase("true"_j);
}

// The product is cut to a whole number: 1.0 gives 5242 and 0.5 gives 2621.
jint kavrel_LevelSettings::amoebaSpeedFrom(jfloat speed) { return jDoubleToInt(speed * amoebaSpeedScale); }

void kavrel_LevelSettings::read(rt_Parameters* p) {
  setDefaults();
  theme = p->get("theme"_j, nullptr);
  concepts = p->get("concepts"_j, concepts);
  handTipNdx = p->getInt("handTipNdx"_j, handTipNdx);
  levelTime = p->getInt("levelTime"_j, levelTime);
  levelDiamonds = p->getInt("levelDiamonds"_j, levelDiamonds);
  timeBonus = p->getInt("timeBonus"_j, timeBonus);
  diamondScore = p->getInt("diamondScore"_j, diamondScore);
  diamondBonus = p->getInt("diamondBonus"_j, diamondBonus);
  java_lang_String* speed = p->get("amoebaSpeed"_j);
  if (speed != nullptr) amoebaSpeed = amoebaSpeedFrom(java_lang_Float::valueOf(speed)->value);
  amoebaMax = p->getInt("amoebaMax"_j, amoebaMax);
  amoebaKillsPlayer = readBoolean(p, "amoebaKillsPlayer"_j);
  amoebaKillsEnemies = readBoolean(p, "amoebaKillsEnemies"_j);
  amoebaClearsWalls = readBoolean(p, "amoebaClearsWalls"_j);
  amoebaTurnsIntoDiamond = readBoolean(p, "amoebaTurnsIntoDiamond"_j);
  amoebaTurnsIntoStone = readBoolean(p, "amoebaTurnsIntoStone"_j);
  reverseGravity = readBoolean(p, "reverseGravity"_j);
  extraTime = p->getInt("extraTime"_j, extraTime);
  // The fallback is 30 seconds, not the field: the field already holds 750 steps, and converting
  // it again would give 18750.
  freezeTime = stepsFromSeconds(p->getInt("freezeTime"_j, 30));
}
