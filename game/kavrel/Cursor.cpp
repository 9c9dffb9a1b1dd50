/*
 * Works out, each level step, what a click under the mouse would do and draws it as the root's
 * software cursor. init loads the pictures once. After that, tick advances the keyboard fade, then
 * hides the cursor, sets a fixed shape, or has updateShape turn the cell under the mouse and the
 * player's state into a code. setCode maps the code to a sprite and showSprite hands it to the
 * root with the fade. The work isn't purely for display: it also stores targetCell, may redirect
 * the player's mouseTarget and may flip its lastHorizontal.
 */
#include "game/kavrel/Cursor.h"

#include <algorithm>
#include <cstring>

#include "game/kavrel/Camera.h"
#include "game/kavrel/Cell.h"
#include "game/kavrel/Game.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetEnvironment.h"
#include "gui/GadgetResources.h"
#include "lib/util/InitStringTokenizer.h"
#include "platform/Parameters.h"
#include "platform/image/Graphics.h"
#include "platform/image/Image.h"
#include "platform/image/pop/Alpha.h"
#include "platform/image/pop/MixAlpha.h"
#include "platform/image/pop/MixTransparent.h"
#include "platform/image/pop/Opaque.h"
#include "platform/image/pop/Transparent.h"

J_DEFINE_CLASS(kavrel_Cursor_MouseCursor, java_lang_Object, nullptr)
J_DEFINE_CLASS(kavrel_Cursor, kavrel_GameComponent, nullptr)

namespace {

using C = kavrel_Cell;
using I = kavrel_PlayerInfo;
using P = kavrel_Player;

// Index: name; null entries have no sprite.
const char* const cursorNames[kavrel_Cursor::nameCount] = {
    "none", "foot", "hand", nullptr, nullptr, "bomb", "hammer", "boot", "hand-no", nullptr, nullptr,
    "bomb-no", "hammer-no", "boot-no"};
// Index 1 is reached by code 0, since spriteFor looks up code + 1.
constexpr jint footIndex = 1;

jboolean isResting(jint word, jint element) { return C::elementOf(word) == element && (word & C::movingBit) == 0; }
// The fuse is the eight bits from timerShift up; zero there means it isn't burning.
jboolean fuseRuns(jint word) { return ((word >> C::timerShift) & 0xFF) != 0; }

}  // namespace

// The index isn't checked, so it must lie in 0 to nameCount - 1.
java_lang_String* kavrel_Cursor::nameAt(jint index) {
  const char* name = cursorNames[index];
  return name == nullptr ? nullptr : jnew<java_lang_String>(name, jint(std::strlen(name)));
}

// ---- sprites -------------------------------------------------------------------------------

// "resource,hx,hy": the hot spot is the point the anchors give inside the
// picture. A missing picture leaves the entry without a sprite.
kavrel_Cursor_MouseCursor* kavrel_Cursor::readSprite(rt_Parameters* file, jint index) {
  java_lang_String* name = nameAt(index);
  java_lang_String* value = name == nullptr ? nullptr : file->get(name);
  if (value == nullptr) return nullptr;
  gui_InitStringTokenizer* fields = jnew<gui_InitStringTokenizer>(value, ',');
  java_lang_String* resource = fields->nextToken();
  jint hx = fields->nextAnchor();
  jint hy = fields->nextAnchor();
  if (resource == nullptr) return nullptr;
  java_lang_Object* found = nullptr;
  // A picture that fails to load costs only its own entry; the remaining cursors are still read.
  try {
    found = environment->getResource(resource);
  } catch (java_lang_RuntimeException*) {
    return nullptr;
  }
  if (found == nullptr || !jInstanceOf(found, &rt_image_Image::classRecord)) return nullptr;
  auto* image = static_cast<rt_image_Image*>(found);
  if (index != footIndex)
    return jnew<kavrel_Cursor_MouseCursor>(image, gui_InitStringTokenizer::resolveAnchor(hx, 0, image->width - 1),
                                           gui_InitStringTokenizer::resolveAnchor(hy, 0, image->height - 1));
  // The foot is a strip of equal frames, each with the same hot spot rule.
  jint width = image->width / footFrameCount;
  // The division drops leftover columns at the right: a strip 420 wide gives 13 frames of 32 and
  // ignores the last 4. A strip narrower than 13 pixels has no frames at all.
  if (width <= 0) return nullptr;
  for (jint i = 0; i < footFrameCount; i++) {
    auto* part = jnew<rt_image_Image>(image, i * width, 0, width, image->height);
    footFrames->data[i] =
        jnew<kavrel_Cursor_MouseCursor>(part, gui_InitStringTokenizer::resolveAnchor(hx, 0, width - 1),
                                        gui_InitStringTokenizer::resolveAnchor(hy, 0, image->height - 1));
  }
  // Frame 0 also becomes the table's foot entry, so code 0 (the player's own cell) finds it there,
  // while codes from 16 up go to footFrames.
  return static_cast<kavrel_Cursor_MouseCursor*>(footFrames->data[0]);
}

void kavrel_Cursor::init(sp_Game* owner) {
  sp_GameComponent::init(owner, 0);
  // Both arrays exist before the early returns below, so without a picture file spriteFor finds
  // empty entries. Its null test of cursors covers footFrames too, as the two are made together.
  cursors = jNewArray<java_lang_Object*>(nameCount);
  footFrames = jNewArray<java_lang_Object*>(footFrameCount);
  java_lang_String* fileName = owner->parameters->get("cursor.gfx"_j);
  if (fileName == nullptr) return;
  rt_Parameters* file = nullptr;
  try {
    file = jnew<rt_FileParameters>(environment->resources, fileName);
  } catch (java_lang_RuntimeException*) {
    return;  // no cursor pictures: the system arrow stays
  }
  for (jint i = 0; i < nameCount; i++) cursors->data[i] = readSprite(file, i);
}

// Code 40 gives foot frame 2 (40 >> 4) and code 4 gives table index 5, "bomb". Codes 13 to 15 lie
// past the table and have no sprite.
kavrel_Cursor_MouseCursor* kavrel_Cursor::spriteFor(jint c) {
  if (c < -1 || cursors == nullptr) return nullptr;
  if (c >= 16) {
    jint frame = c >> 4;
    return frame < footFrameCount ? static_cast<kavrel_Cursor_MouseCursor*>(footFrames->data[frame]) : nullptr;
  }
  jint index = c + 1;
  return index < nameCount ? static_cast<kavrel_Cursor_MouseCursor*>(cursors->data[index]) : nullptr;
}

// Undoes noForm: code 10 ("bomb-no") gives 4, the same as "bomb". Foot codes and negative codes
// give 0.
jint kavrel_Cursor::toolOf(jint c) {
  if (c > 15 || c < 0) return 0;
  return c >= 7 ? c - noForm : c;
}

// The operation that draws image at the fade parameter: 0 and 256 fully,
// 1 to 255 blended, above 256 not at all.
rt_image_POP* kavrel_Cursor::popFor(rt_image_Image* image, jint param) {
  if (image == nullptr || param > 256) return nullptr;
  jint transparency = image->transparency;
  // The low eight bits are zero just for 0 and 256, the two values drawn without blending.
  // Blending tells only positive transparency apart; the plain case below has three ways.
  if ((param & 0xFF) != 0)
    return transparency <= 0 ? static_cast<rt_image_POP*>(rt_image_Graphics::mixTransparentPop)
                             : rt_image_Graphics::mixAlphaPop;
  if (transparency == 0) return rt_image_Graphics::opaquePop;
  return transparency < 0 ? static_cast<rt_image_POP*>(rt_image_Graphics::transparentPop) : rt_image_Graphics::alphaPop;
}

// Has to follow each change of active or keyFade, because the root is told of them nowhere else
// here.
void kavrel_Cursor::showSprite() {
  gui_GadgetContainerRoot* root = environment == nullptr ? nullptr : environment->root;
  if (root == nullptr) return;
  if (active == nullptr) {
    root->setCursorSprite(nullptr, 0, 0, nullptr, 0);
    return;
  }
  root->setCursorSprite(active->image, active->hotX, active->hotY, popFor(active->image, keyFade), keyFade);
}

void kavrel_Cursor::setCode(jint c) {
  if (c == code) return;
  code = c;
  kavrel_Cursor_MouseCursor* sprite = spriteFor(c);
  // Different codes can share a sprite, or both have none; the new code is kept but the root isn't
  // bothered.
  if (sprite == active) return;
  active = sprite;
  showSprite();
}

void kavrel_Cursor::leave() {
  // Resetting the code as well makes the next setCode take effect even if the shape is the same as
  // before.
  code = noSprite;
  if (active != nullptr) {
    active = nullptr;
    showSprite();
  }
  targetCell = 0;
}

void kavrel_Cursor::moveTo(jint x, jint y) {
  inside = true;
  mouseX = x;
  mouseY = y;
  // A plain move leaves the sprite alone; only a fade that is running or finished has to be
  // undone.
  if (keyFade != 0) {
    keyFade = 0;
    showSprite();
  }
}

void kavrel_Cursor::startKeyFade() {
  // Starts only from the fully shown state, so further key presses neither restart a running fade
  // nor bring back a hidden cursor.
  if (keyFade == 0) keyFade = 256;
}

jint kavrel_Cursor::cellUnderMouse() {
  kavrel_Camera* camera = kavrelGame != nullptr ? kavrelGame->camera : nullptr;
  jint cameraX = camera != nullptr ? camera->x : 0, cameraY = camera != nullptr ? camera->y : 0;
  jint columns = kavrel_Level::columnsOf(level->sizeWord), rows = kavrel_Level::rowsOf(level->sizeWord);
  // The playable cells start at 1, with a border at 0 and at columns + 1. A camera scrolled by two
  // cells and a mouse in the first visible one give 2 + 1 = column 3.
  jint column = std::clamp((cameraX + mouseX) / cellSize + 1, 0, columns + 1);
  jint row = std::clamp((cameraY + mouseY) / cellSize + 1, 0, rows + 1);
  return std::min(row * kavrel_Level::rowStride + column, kavrel_Level::gridSize - 1);
}

// ---- the step ------------------------------------------------------------------------------

void kavrel_Cursor::tick() {
  if (keyFade >= 1 && keyFade <= 256) {
    keyFade -= 24;
    // From 256 the fade runs 232, 208 and so on to 16, and the eleventh step falls below zero. It
    // must end at hidden, since 0 would mean fully shown again.
    if (keyFade <= 0) keyFade = hidden;
    showSprite();
  }
  kavrel_Player* player = level->player;
  if (!inside || level->rotation != 0 || player == nullptr) {
    code = noSprite;
    if (active != nullptr) {
      active = nullptr;
      showSprite();
    }
    return;
  }
  // In states 1 to 7, or without a living player in the cave, the cell under the mouse isn't
  // examined and targetCell keeps its last value.
  if (player->cell > 0 && player->alive && (player->state <= 0 || player->state > 7)) {
    updateShape();
    return;
  }
  setCode(player->state == P::reaching ? I::hand : -1);
}

// Needs a player; tick has checked for one before anything gets here.
jint kavrel_Cursor::counter(jint which) {
  kavrel_PlayerInfo* info = level->player->info;
  return info == nullptr ? 0 : info->get(which);
}

// ---- what a click would do -----------------------------------------------------------------

void kavrel_Cursor::updateShape() {
  kavrel_Player* player = level->player;
  jint a = cellUnderMouse();
  jint p = player->cell;
  jint dx = a % kavrel_Level::rowStride - p % kavrel_Level::rowStride;
  jint dy = a / kavrel_Level::rowStride - p / kavrel_Level::rowStride;
  // True for the four cells sharing a side with the player's: (1, 0) passes, while (1, 1), (2, 0)
  // and (0, 0) don't.
  jboolean neighbour = (dx == 0) != (dy == 0) && (dx == 1 || dx == -1 || dy == 1 || dy == -1);
  jint tool = player->info == nullptr ? 0 : player->info->tool();
  jboolean actHeld = kavrelGame != nullptr && (kavrelGame->inputBits & (kavrel_Game::act << kavrel_Game::heldShift));
  jboolean busy = player->state >= 1 && player->state <= 7;

  // A selected tool needs a neighbouring cell. Without one, the foot shows unless the act key is
  // held over a neighbour, in which case automaticTool picks.
  jint c;
  jboolean target = true, allowed = true;
  if (tool != 0 && a == p) {
    c = tool;
    target = false;
  } else if (!neighbour && tool != 0) {
    c = tool;
    target = false;
  } else if (tool == 0 && (!neighbour || busy || !actHeld)) {
    c = walkingCode(player, dx, dy);
  } else {
    c = tool != 0 ? tool : automaticTool(player, a, dx, dy);
    // A refused hand clears allowed but not target, so the cell stays in targetCell even though
    // the "-no" form shows.
    if (c == I::hand)
      allowed = handAllowed(player, a, dx, dy);
    else
      target = toolHasTarget(c, a, dx, dy);
  }

  targetCell = target ? a : 0;
  if ((!target || !allowed) && !(c == I::hand && player->state == P::reaching)) c += noForm;
  setCode(c);
  // While the mouse repeats, the player's target follows the mouse. Only the low 16 bits hold the
  // cell to compare; a new target replaces the whole word.
  if (target && player->mouseRepeat > 0 && (player->mouseTarget & 0xFFFF) != a) player->mouseTarget = a;
}

// The foot points the way a click would walk: 1 left, 2 right, 3 up,
// 4 down, 5 to 8 the diagonals (up-left, up-right, down-left, down-right),
// 9 to 12 the same with the horizontal step first; 0 the player's own cell.
jint kavrel_Cursor::walkingCode(kavrel_Player* player, jint dx, jint dy) {
  if (dx == 0 && dy == 0) return 0;
  jint k = dx >= 0 ? 1 : 0;
  if (dy != 0) {
    if (dx == 0) {
      k = dy > 0 ? 3 : 2;
    } else {
      k += dy < 0 ? 4 : 6;
      // Tries the first step of the diagonal in the current order (0 left, 1 right, 2 up, 3 down)
      // and swaps the order if it leads nowhere. This writes to the player, so the foot and the
      // walk agree on the order.
      if (player->state < P::moving) {
        jint firstStep = player->lastHorizontal ? (dx < 0 ? 0 : 1) : (dy < 0 ? 2 : 3);
        if (player->tryMove(player->cell, firstStep, false, 0, false) == P::nothing)
          player->lastHorizontal = !player->lastHorizontal;
      }
      if (player->lastHorizontal) k += 4;
    }
  }
  // Times 16 lifts the frame above the tool codes. Up-right with the horizontal step first: k = 1
  // + 4 + 4 = 9, code 160, frame 10.
  return (k + 1) * 16;
}

// With no tool and the act key held, the tool the cell asks for.
jint kavrel_Cursor::automaticTool(kavrel_Player*, jint cell, jint dx, jint dy) {
  jint word = level->cells->data[cell];
  jint element = C::elementOf(word);
  // On an empty cell the order of the tests is the priority: bombs before hammers before boots,
  // and the hand when all have run out.
  if (element == C::empty && (word & C::movingBit) == 0) {
    if (counter(I::bombs) > 0) return I::bombTool;
    if (counter(I::hammers) > 0) return I::hammerTool;
    if (counter(I::boots) > 0) return I::bootTool;
    return I::hand;
  }
  if (isResting(word, C::stone) && counter(I::hammers) > 0) return I::hammerTool;
  if (isResting(word, C::stone) || element == C::dynamite || isResting(word, C::bomb)) {
    // Only a bomb needs a running fuse to be kicked. A resting stone with an empty cell behind it
    // gets the boot when there are no hammers left, otherwise the hand.
    jboolean lit = element != C::bomb || fuseRuns(word);
    if (counter(I::boots) > 0 && dy == 0 && lit && kickable(cell, dx, dy)) return I::bootTool;
  }
  return I::hand;
}

// The cell beyond the neighbour (same direction) is empty.
jboolean kavrel_Cursor::kickable(jint cell, jint dx, jint dy) {
  // For a player at cell p and a neighbour at p + 1 this is p + 2. The check keeps the read inside
  // the grid.
  jint beyond = cell + dx + dy * kavrel_Level::rowStride;
  if (beyond < 0 || beyond >= kavrel_Level::gridSize) return false;
  return C::elementOf(level->cells->data[beyond]) == C::empty;
}

jboolean kavrel_Cursor::handAllowed(kavrel_Player* player, jint cell, jint dx, jint dy) {
  jint element = C::elementOf(level->cells->data[cell]);
  // A range test on element numbers: renumbering the elements between bomb and pickup changes what
  // the hand may take, from any side.
  if (element == C::diamond || (element >= C::bomb && element <= C::pickup)) return true;
  jboolean beside = (dx == 0) != (dy == 0) && dx * dx + dy * dy == 1;
  // The detonator works only from directly above, with the player one row higher.
  if (element == C::detonator) return cell == player->cell + kavrel_Level::rowStride;
  if (element == C::warp) return beside;
  switch (element) {
    case C::cwall: case C::exit: case C::hcloser: case C::vcloser: case C::pfloor: case C::cfloor:
      return false;
    default:
      break;
  }
  // The hand reaches sideways: nothing in the player's own column (the
  // cave here knows no reversed gravity, which would free the cells below).
  return dx != 0;
}

jboolean kavrel_Cursor::toolHasTarget(jint tool, jint cell, jint dx, jint dy) {
  jint word = level->cells->data[cell];
  // An empty cell suits every tool, and for tools other than hammer and boot it is the only
  // target.
  if (C::elementOf(word) == C::empty) return true;
  switch (tool) {
    case I::hammerTool:
      return isResting(word, C::stone);
    case I::bootTool:
      return dy == 0 && kickable(cell, dx, dy) &&
             (isResting(word, C::stone) || isResting(word, C::dynamite) || (C::elementOf(word) == C::bomb && fuseRuns(word)));
    default:
      return false;
  }
}
