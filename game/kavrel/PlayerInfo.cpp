/*
 * Holds the counts of a running game and passes each change on to the HUD. Changes go through set,
 * which caps and masks the value, redraws its gadget and drops the selected tool once its count is
 * gone; read can skip the display and store only. The tool numbers from the bomb up equal the
 * counter numbers, and both selection and HUD lookup rely on that. init has to load the tool tips
 * before it resets the counters, because each reset of a tool counter sends a tip to its gadget.
 */
#include "game/kavrel/PlayerInfo.h"

#include "gui/Gadget.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "platform/Parameters.h"

J_DEFINE_CLASS(kavrel_PlayerInfo, kavrel_GameComponent, kavrel_PlayerInfo::clinit)

jStringArray* kavrel_PlayerInfo::digitTexts;

// One string for each digit, shared by all digit gadgets. showDigit indexes this array without an
// upper check, so a counter shown that way must have a maximum of 9, as lives, skips, bombs,
// hammers and boots do.
void kavrel_PlayerInfo::clinit() {
  digitTexts = jNewArray<java_lang_String*>(10);
  for (jint d = 0; d < 10; d++) digitTexts->data[d] = jnew<java_lang_String>(jchar('0' + d));
}

jint kavrel_PlayerInfo::maximumOf(jint counter) {
  // In the order of the Counter enum, as are the ids below; a new counter needs an entry in both
  // tables.
  static constexpr jint maxima[counterCount] = {9, 999, 999, 1999999, 9, 9, 9, 9, 100, 5, 5};
  return maxima[counter];
}

jint kavrel_PlayerInfo::hudGadgetOf(jint counter) {
  static constexpr jint ids[counterCount] = {106, 123, 124, 125, 126, 127, 128, 107, 130, 133, 0};
  return ids[counter];
}

kavrel_PlayerInfo::kavrel_PlayerInfo()
    : counters(jNewArray<jint>(counterCount)),
      levelStartScoreMasked(secondMask),
      selectedTool(secondMask),
      toolTips(jNewArray<java_lang_String*>(6)),
      name(nullptr),
      style(0),
      mode(0),
      noTimeLimit(false) {
  // Zero in masked form. A plain 0 here would read back as the mask itself.
  for (jint& c : *counters) c = counterMask;
}

jint kavrel_PlayerInfo::storeCapped(jint counter, jint value) {
  // Only the top is limited: 12 bombs become 9, while -1 stays -1, which the time display and a
  // saved life count make use of.
  if (value > maximumOf(counter)) value = maximumOf(counter);
  counters->data[counter] = value ^ counterMask;
  return value;
}

jint kavrel_PlayerInfo::set(jint counter, jint value) {
  value = storeCapped(counter, value);
  showOnHud(counter, value);
  // The range check is needed because other counters share numbers with tools: time is 1, like the
  // hand, so time reaching 0 would otherwise drop the hand.
  if (isToolCounter(counter) && value <= 0 && tool() == counter) selectTool(noTool);
  return value;
}

jboolean kavrel_PlayerInfo::use(jint counter) {
  // Checked first, since add would take an empty counter below zero.
  if (get(counter) <= 0) return false;
  add(counter, -1);
  tellHintsPlayerCell();
  return true;
}

// ---- the HUD ----------------------------------------------------------------

void kavrel_PlayerInfo::showDigit(jint id, jint value) {
  gui_Gadget* gadget = hud(id);
  if (gadget == nullptr) return;
  gadget->command(gui_Gadget::CMD_SET_TEXT, 0, digitTexts->data[value < 0 ? 0 : value]);
  gadget->command(value > 0 ? gui_Gadget::CMD_ENABLE : gui_Gadget::CMD_DISABLE, 0, nullptr);
}

void kavrel_PlayerInfo::showNumber(jint id, jint value) {
  gui_Gadget* gadget = hud(id);
  if (gadget != nullptr) gadget->command(gui_Gadget::CMD_SET_VALUE, value < 0 ? 0 : value, nullptr);
}

void kavrel_PlayerInfo::showOnHud(jint counter, jint value) {
  jint id = hudGadgetOf(counter);
  switch (counter) {
    case lives:
    case skips:
      showDigit(id, value);
      break;
    case bombs:
    case hammers:
    case boots:
      showDigit(id, value);
      // Two tips for each tool: hammers with some left give (5 - 4) * 2 + 1 = 3, with none left 2.
      if (gui_Gadget* gadget = hud(id))
        gadget->command(gui_Gadget::CMD_TOOLTIP, 0, toolTips->data[(counter - bombs) * 2 + (value > 0 ? 1 : 0)]);
      break;
    case time:
      if (value >= 0) {
        // showNumber turns negatives into 0, so a negative time goes to the gadget directly and is
        // then shown as a dash.
        showNumber(id, value);
      } else if (gui_Gadget* gadget = hud(id)) {
        gadget->command(gui_Gadget::CMD_SET_VALUE, value, nullptr);
        gadget->command(gui_Gadget::CMD_SET_TEXT, 0, "-"_j);
      }
      break;
    case diamonds:
    case score:
    case levels:
      showNumber(id, value);
      break;
    case superGems:
      // Five gadgets in a row from id 133; a value of 2 lights 133 and 134 and turns off the other
      // three.
      for (jint i = 0; i < 5; i++)
        if (gui_Gadget* gadget = hud(id + i)) gadget->command(gui_Gadget::CMD_SET_STATE, i < value ? 1 : 0, nullptr);
      break;
    default:
      break;
  }
}

// ---- tools ------------------------------------------------------------------

void kavrel_PlayerInfo::selectTool(jint newTool) {
  // The hand is left out of the check, as get(1) would read the time. A tool with none left falls
  // back to no tool.
  if (newTool >= 2 && get(newTool) <= 0) newTool = noTool;
  selectedTool = newTool ^ secondMask;
  // Bomb, hammer and boot give 126 to 128, the same gadgets that show their counts.
  jint id = newTool == noTool ? 131 : newTool == hand ? 132 : 122 + newTool;
  if (gui_Gadget* gadget = hud(id)) gadget->command(gui_Gadget::CMD_SET_STATE, 1, nullptr);
  if (newTool != noTool) stopMouseRepeat();
  tellHintsPlayerCell();
}

// Forward: none, hand, bomb, hammer, boot; backward the same the other way,
// so from the bomb straight to the hand. Tools with none left are skipped.
void kavrel_PlayerInfo::cycleTool(jboolean backward) {
  static constexpr jint order[] = {noTool, hand, bombTool, hammerTool, bootTool};
  jint at = 0;
  for (jint i = 0; i < 5; i++)
    if (order[i] == tool()) at = i;
  for (jint step = 1; step <= 5; step++) {
    // Adding 5 - step walks backward without a negative index. From no tool with only hammers
    // left, step 1 tries the boot at 4 and step 2 finds the hammer at 3. No tool and hand need no
    // count, so the search always ends in a choice.
    jint candidate = order[(at + (backward ? 5 - step : step)) % 5];
    if (candidate < bombTool || get(candidate) > 0) {
      selectTool(candidate);
      return;
    }
  }
}

// ---- levels and games -------------------------------------------------------

void kavrel_PlayerInfo::levelReset(jint seconds, jint diamondsNeeded) {
  set(time, seconds);
  if (gui_Gadget* gadget = hud(hudGadgetOf(time))) gadget->command(gui_Gadget::CMD_SET_STATE, seconds <= 0 ? 1 : 0, nullptr);
  set(diamonds, diamondsNeeded);
  set(bombs, 0);
  set(hammers, 0);
  set(boots, 0);
  // Zeroing the counts has already dropped a bomb, hammer or boot; this also drops the hand.
  selectTool(noTool);
  set(doublePoints, 0);
}

void kavrel_PlayerInfo::newGame() {
  set(score, 0);
  set(lives, 5);
  set(levels, 0);
  set(skips, isLandEpisode() ? 5 : 0);
  set(superGems, 0);
  selectTool(noTool);
}

// The tool tips are the texts "game.tools." + gadget name + ".tip0" (none
// left) and ".tip" of the HUD's three tool gadgets.
void kavrel_PlayerInfo::init() {
  for (jint i = 0; i < 3; i++) {
    gui_Gadget* gadget = hud(hudGadgetOf(bombs + i));
    if (gadget == nullptr || gadget->name == nullptr) continue;
    java_lang_StringBuffer* key = jnew<java_lang_StringBuffer>();
    key->append("game.tools.")->append(gadget->name)->append(".tip");
    toolTips->data[i * 2 + 1] = parameterText(key->toString());
    // Appends to the same buffer, so the plain ".tip" key must be looked up first.
    toolTips->data[i * 2] = parameterText(key->append(jchar('0'))->toString());
  }
  newGame();
  levelReset(0, 0);
}

jint kavrel_PlayerInfo::bonusFor(jint counter, java_lang_String* key, jint defaultBonus) {
  rt_Parameters* episode = episodeParameters();
  jint each = episode == nullptr ? defaultBonus : episode->getInt(key, defaultBonus);
  jint points = each * get(counter);
  // The score may stop at its cap, yet the full product is returned: 3 lives at 1000 each return
  // 3000 in any case.
  add(score, points);
  set(counter, 0);
  return points;
}

jint kavrel_PlayerInfo::lifeBonus(jint defaultBonus) { return bonusFor(lives, "lifeBonus"_j, defaultBonus); }
jint kavrel_PlayerInfo::skipBonus(jint defaultBonus) { return bonusFor(skips, "skipBonus"_j, defaultBonus); }

void kavrel_PlayerInfo::setEpisodeGems() { set(superGems, isLandEpisode() ? episodeGemsBeforeLevel() : 0); }

// ---- the statistics record --------------------------------------------------

void kavrel_PlayerInfo::save(java_io_DataOutputStream* out, jboolean oneLifeLess) {
  // writeUTF cannot take null, so a missing name is written as an empty text.
  out->writeUTF(name == nullptr ? ""_j : name);
  out->writeByte(style);
  out->writeByte(get(lives) - (oneLifeLess ? 1 : 0));
  out->writeInt(get(score));
  out->writeByte(get(skips));
  out->writeByte(get(levels));
  out->writeByte(get(superGems));
  out->writeByte(mode);
  out->writeBoolean(noTimeLimit);
}

// The counters are read as signed bytes: a game saved with one life less at
// its last life reads back as -1 lives, not as 255 capped to 9.
void kavrel_PlayerInfo::read(java_io_DataInputStream* in, jboolean withHud) {
  name = in->readUTF();
  style = in->readUnsignedByte();
  // Must match the order in which save writes. The counters stored as bytes have maxima of at most
  // 100, so they fit a signed byte.
  static constexpr jint fields[] = {lives, score, skips, levels, superGems};
  for (jint counter : fields) {
    jint value = counter == score ? in->readInt() : jint(in->readByte());
    // With the HUD off only the stored value changes, and neither gadgets nor the selected tool
    // are touched.
    if (withHud)
      set(counter, value);
    else
      storeCapped(counter, value);
  }
  mode = in->readUnsignedByte();
  noTimeLimit = in->readBoolean();
}
