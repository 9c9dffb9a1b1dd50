// The element graphics of the level: the 64 slots read from the graphics
// file, the stand-ins between player animations, the ground edges, and what
// the cave model asks of the slots.
#include <algorithm>
#include <cstring>

#include "game/kavrel/Level.h"
#include "game/kavrel/LevelItemGraphics.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/Particles.h"
#include "platform/Parameters.h"
#include "platform/Resources.h"
#include "platform/image/Image.h"

using G = kavrel_Level_ItemGraphics;

namespace {

// Slot names; null slots are filled at level start (4 the exit, 7 the
// amoeba, 20 the player's animation) or unused (30).
const char* const slotNames[kavrel_Level::slotCount] = {
    "empty", "ground", "cwall", "wall", nullptr, "hcloser", "vcloser", nullptr, "diamond", "stone", "sstone",
    "dynamite", "bomb", "hammer", "boot", "exit", "pfloor", "cfloor", "eenemy", "denemy", nullptr, "detonator",
    "warp", "boom", "start", "extralife", "extratime", "doublepts", "reversectl", "freeze", nullptr,
    "playerStopped", "playerWait", "player", "playerExit", "playerKilled", "playerLeftDig", "playerUpDig",
    "playerDownDig", "playerLeftPush", "pfloorBgnd", "cfloorBgnd", "playerLeftGet", "playerUpGet",
    "playerDownGet", "playerLeftHammer", "playerUpHammer", "playerDownHammer", "playerLeftKick", "diamondX",
    "amoeba", "amoebaE", "amoebaF", "amoebaG", "playerLeftDo", "playerUpDo", "playerDownDo", "playerLeft",
    "playerUp", "playerDown", "playerMoveLeftDig", "playerMoveUpDig", "playerMoveDownDig", "playerMoveLeftPush",
};

// Frame 0 of these is the resting picture; their animation runs from frame 1.
bool restsOnFrameZero(jint slot) { return slot == 12 || slot == 16 || slot == 17 || slot == 18 || slot == 19; }

// Player animations that stand in for each other when one is undefined.
constexpr jint standIns[][2] = {{60, 57}, {61, 58}, {62, 59}, {54, 42}, {55, 43}, {56, 44}};

constexpr jint amoebaSlot = 50, playerSlot = 33, groundSlot = 1;

}  // namespace

G* kavrel_Level::graphicsAt(jint slot) {
  if (graphics == nullptr) {
    graphics = jNewArray<java_lang_Object*>(slotCount);
    for (jint i = 0; i < slotCount; i++) graphics->data[i] = jnew<G>();
  }
  return static_cast<G*>(graphics->data[slot]);
}

// A graphics file that is not in the archive leaves every slot undefined:
// the cave then draws only its background.
void kavrel_Level::loadGraphics(java_lang_String* file) {
  resources->clearCache();
  auto* definitions =
      resources->getResource(file) == nullptr ? jnew<rt_FileParameters>() : jnew<rt_FileParameters>(resources, file);
  jObjectArray* slots = jNewArray<java_lang_Object*>(slotCount);
  for (jint slot = 0; slot < slotCount; slot++) {
    java_lang_String* definition =
        slotNames[slot] == nullptr ? nullptr : definitions->get(jStringFromAnsi(slotNames[slot], jint(std::strlen(slotNames[slot]))));
    G* g = G::parse(resources, definition, restsOnFrameZero(slot));
    g->level = this;
    slots->data[slot] = g;
  }
  for (const auto& pair : standIns) {
    auto* first = static_cast<G*>(slots->data[pair[0]]);
    auto* second = static_cast<G*>(slots->data[pair[1]]);
    if (!first->defined)
      slots->data[pair[0]] = second;
    else if (!second->defined)
      slots->data[pair[1]] = first;
  }
  static_cast<G*>(slots->data[eenemy])->mirrored = true;
  static_cast<G*>(slots->data[denemy])->mirrored = true;
  slots->data[amoeba] = slots->data[amoebaSlot];
  slots->data[kavrel_Cell::player] = slots->data[playerSlot];
  graphics = slots;
  showExitGraphics();
  if (particles != nullptr) particles->load(definitions, resources);
  java_lang_String* maskName = definitions->get("glace"_j);
  java_lang_Object* mask = maskName == nullptr ? nullptr : resources->get(maskName->trim());
  graphicsAt(groundSlot)->buildGroundEdges(jInstanceOf(mask, &rt_image_Image::classRecord)
                                               ? static_cast<rt_image_Image*>(mask)
                                               : nullptr);
  playerIdleTicks = definitions->getInt("playerIdleTicks"_j, 128);
}

// Slot 4 is the wall until the exit opens, then the exit at its alpha.
void kavrel_Level::showExitGraphics() {
  G* shown = graphicsAt(exitGraphics);
  graphics->data[exit] = shown;
  if (exitGraphics != cwall) shown->alpha = exitAlpha;
  shown->changed = true;
}

jint kavrel_Level::graphicsFrames(jint slot) {
  G* g = graphicsAt(slot);
  return g->defined ? g->activeFrames : 0;
}
jboolean kavrel_Level::graphicsSingleCell(jint slot) { return graphicsAt(slot)->defined && !graphicsAt(slot)->isTiled(); }
jboolean kavrel_Level::graphicsLoops(jint slot) { return graphicsAt(slot)->defined && graphicsAt(slot)->loops; }
jint kavrel_Level::graphicsTotalTicks(jint slot) {
  G* g = graphicsAt(slot);
  return g->defined ? g->totalTicks : 0;
}
jint kavrel_Level::graphicsVariantRows(jint slot) { return graphicsAt(slot)->variantRows; }
void kavrel_Level::rewindGraphics(jint slot) {
  graphicsAt(slot)->rewind();
  graphicsAt(slot)->changed = true;
}

java_lang_String* kavrel_Level::handTip() {
  jint at = settings->handTipNdx;
  if (handTips == nullptr || at < 0 || at >= handTips->length) return nullptr;
  return handTips->data[at];
}
