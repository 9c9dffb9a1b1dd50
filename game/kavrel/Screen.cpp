/*
 * Keeps a movable window of the cave in the back buffer and copies the view from it to the play
 * field. Camera movement goes through followCamera, which shifts the buffer's origin when the view
 * leaves it and flags the new strip for the level to draw. Changes collect as rectangles or one
 * whole repaint until showRepaints passes them on, and paint then clears dirty. A turn borrows the
 * same buffer: beginTurn, finishTurn, drawTurn for each picture and endTurn must come in that
 * order, since the turned picture overwrites cave pixels.
 */
#include "game/kavrel/Screen.h"

#include <algorithm>
#include <cmath>

#include "game/kavrel/Camera.h"
#include "game/kavrel/Fade.h"
#include "game/kavrel/Level.h"
#include "gui/Gadget.h"
#include "platform/image/Graphics.h"
#include "platform/image/pop/Opaque.h"

J_DEFINE_CLASS(kavrel_Screen, kavrel_GameComponent, nullptr)

kavrel_Screen::kavrel_Screen(kavrel_Level* level, kavrel_Camera* camera)
    : level(level), viewX(0), viewY(0), fade(jnew<kavrel_Fade>()), fadeLevel(0), fadeDirection(0), camera(camera),
      backBuffer(jnew<rt_image_Image>(bufferSize, bufferSize, 0)), target(nullptr), dirty(false), originX(0),
      originY(0), shakeX(0), shakeY(0), turnBuffer(nullptr), turnDelta(nullptr), turnStep(0), turning(false),
      repaintWhole(false), repaintRects(jNewArray<jint>(repaintCapacity * 4)), repaintCount(0) {
  target = jnew<rt_image_Graphics>(backBuffer);
  level->screen = this;
  level->camera = camera;
  level->backBuffer = target;
}

// Level pixels on the back buffer: (x, y) lands on (x - origin, y - origin).
void kavrel_Screen::aimTarget() {
  target->originX = originX;
  target->originY = originY;
}

// The shake is clamped along with the camera, so near the cave's edge it can't pull the view
// beyond 0 or the camera's maximum.
jint kavrel_Screen::viewLeft() { return std::clamp(camera->x + shakeX, 0, camera->maxX); }
jint kavrel_Screen::viewTop() { return std::clamp(camera->y + shakeY, 0, camera->maxY); }

// After a reset the buffer holds nothing of the new cave: every cell is
// painted again.
void kavrel_Screen::resetView() {
  shakeX = shakeY = 0;
  if (!camera->resetNeeded) {
    camera->glideSteps = 0;
  } else {
    originX = originY = viewX = viewY = 0;
    camera->x = camera->y = camera->targetX = camera->targetY = camera->glideX = camera->glideY = 0;
    camera->glideSteps = 0;
    camera->setSize(level->sizeWord);
    camera->resetNeeded = false;
    aimTarget();
  }
  camera->moving = true;
  camera->centreExactly = true;
  level->flagAll();
  repaintPlayField();
}

jint kavrel_Screen::newOrigin(jint viewAt, jint origin, jint max) {
  if (viewAt - origin >= 0 && viewAt - origin <= slack) return origin;
  // The origin moves only when the view leaves the buffer, to a multiple of 50 about 200 before
  // the view: at 437 with origin 0 it becomes 200. A view at 130 coming from origin 300 floors -70
  // to -100, which ends as 0.
  jint o = (viewAt - 200) / cellSize * cellSize;
  if (viewAt - 200 < 0 && (viewAt - 200) % cellSize != 0) o -= cellSize;  // floor
  return std::max(std::min(o, max - slack), 0);
}

void kavrel_Screen::followCamera() {
  jint vx = camera->x + shakeX, vy = camera->y + shakeY;
  if (vx == viewX && vy == viewY) return;
  viewX = vx;
  viewY = vy;
  repaintPlayField();
  jint ox = newOrigin(vx, originX, camera->maxX), oy = newOrigin(vy, originY, camera->maxY);
  if (ox != originX || oy != originY) scroll(originX - ox, originY - oy);
}

void kavrel_Screen::scroll(jint dx, jint dy) {
  // target has the level's origin set; the copy needs plain buffer pixels, so it uses a fresh
  // graphics object.
  auto* whole = jnew<rt_image_Graphics>(backBuffer);
  whole->copyArea(0, 0, bufferSize, bufferSize, dx, dy);
  originX -= dx;
  originY -= dy;
  aimTarget();
  dirty = true;
  // The strip that scrolled in, in level pixels, a cell wider for the
  // sprites that reach into it.
  jint left = originX, top = originY, right = originX + bufferSize, bottom = originY + bufferSize;
  if (dx >= bufferSize || -dx >= bufferSize || dy >= bufferSize || -dy >= bufferSize) {
    level->flagPixels(left, top, right, bottom);
    return;
  }
  if (dx > 0) level->flagPixels(left - cellSize, top, left + dx + cellSize, bottom);
  // With dx = -200 and originX moved from 0 to 200, the strip runs from 950 to 1250: the 200 new
  // pixels and a cell on either side.
  if (dx < 0) level->flagPixels(right + dx - cellSize, top, right + cellSize, bottom);
  if (dy > 0) level->flagPixels(left, top - cellSize, right, top + dy + cellSize);
  if (dy < 0) level->flagPixels(left, bottom + dy - cellSize, right, bottom + cellSize);
}

void kavrel_Screen::paint(rt_image_Graphics* g) {
  dirty = false;
  if (turning) {
    g->drawImage(backBuffer, 0, 0, 0, 0, view, view, rt_image_Graphics::opaquePop, 0);
    return;
  }
  jint vx = viewLeft(), vy = viewTop();
  jint at = originX - vx, atY = originY - vy;
  if (fadeLevel != 0)
    g->drawImage(backBuffer, 0, 0, -at, -atY, view, view, fade, (fadeLevels - fadeLevel) * 256 / fadeLevels);
  else
    g->drawImage(backBuffer, 0, 0, -at, -atY, view, view, rt_image_Graphics::opaquePop, 0);
  jint caveRight = kavrel_Level::columnsOf(level->sizeWord) * cellSize - vx;
  jint caveBottom = kavrel_Level::rowsOf(level->sizeWord) * cellSize - vy;
  // Covers what the cave or the buffer doesn't reach, such as the margin beside a cave narrower
  // than the view.
  if (at > 0) g->fillRect(0, 0, at, view, nullptr, 0);
  if (atY > 0) g->fillRect(0, 0, view, atY, nullptr, 0);
  if (caveRight < view) g->fillRect(caveRight, 0, view - caveRight, view, nullptr, 0);
  if (caveBottom < view) g->fillRect(0, caveBottom, view, view - caveBottom, nullptr, 0);
}

void kavrel_Screen::repaintLevelArea(jint x1, jint y1, jint x2, jint y2) {
  jint vx = viewLeft(), vy = viewTop();
  x1 = std::max(x1 - vx, 0);
  y1 = std::max(y1 - vy, 0);
  x2 = std::min(x2 - vx, view);
  y2 = std::min(y2 - vy, view);
  if (x1 >= x2 || y1 >= y2) return;
  dirty = true;
  if (repaintWhole) return;
  // A 49th rectangle gives up on the list; showRepaints then ignores the 48 stored and asks for
  // the whole view.
  if (repaintCount == repaintCapacity) {
    repaintWhole = true;
    return;
  }
  jint* r = repaintRects->data + repaintCount++ * 4;
  r[0] = x1;
  r[1] = y1;
  r[2] = x2;
  r[3] = y2;
}

void kavrel_Screen::showRepaints(gui_Gadget* playField) {
  if (repaintWhole) {
    playField->repaint();
  } else {
    for (jint i = 0; i < repaintCount; i++) {
      const jint* r = repaintRects->data + i * 4;
      playField->invalidateInner(r[0], r[1], r[2], r[3]);
    }
  }
  repaintWhole = false;
  repaintCount = 0;
}

jboolean kavrel_Screen::fadeStep() {
  if (fadeDirection == 0) return false;
  fadeLevel = std::clamp(fadeLevel + fadeDirection, 0, fadeLevels);
  // The step that reaches either end still returns true; the next call returns false.
  if (fadeLevel < 1 || fadeLevel > fadeLevels - 1) fadeDirection = 0;
  repaintPlayField();
  return true;
}

// ---- the turn picture ---------------------------------------------------------

void kavrel_Screen::recentre(jboolean keepPixels) {
  jint vx = viewLeft(), vy = viewTop();
  auto centred = [](jint v) {
    jint o = v - turnMargin;
    // Rounds down for negatives too, as the origin may lie outside the cave here: a view at 0
    // gives -125 and so -150. The view then starts 125 to 174 pixels in, which leaves room for the
    // margin on both sides.
    return (o >= 0 ? o / cellSize : -((-o + cellSize - 1) / cellSize)) * cellSize;
  };
  jint ox = centred(vx), oy = centred(vy);
  if (keepPixels) {
    if (ox != originX || oy != originY) scroll(originX - ox, originY - oy);
  } else {
    originX = ox;
    originY = oy;
    aimTarget();
    level->flagAll();
  }
  viewX = vx;
  viewY = vy;
}

// The 850 x 850 area from 125 above and left of the view, painted whole and
// read (quarter 1 or 3: turned a quarter round) as ARGB pixels.
void kavrel_Screen::captureTurnArea(jintArray* into, jint quarter) {
  jint x = viewLeft() - turnMargin, y = viewTop() - turnMargin;
  level->flagPixels(x, y, x + turnSize, y + turnSize);
  // The corners here are inclusive, those of flagPixels exclusive. recentre must have run before,
  // or the area could reach past the buffer.
  level->redrawRect(x, y, x + turnSize - 1, y + turnSize - 1, true);
  const jint* from = backBuffer->pixels->data;
  jint bx = x - originX, by = y - originY, n = turnSize - 1;
  for (jint v = 0; v < turnSize; v++)
    for (jint u = 0; u < turnSize; u++) {
      jint su = u, sv = v;
      // Quarter 1 puts the right column on top, a turn anticlockwise, and quarter 3 the left
      // column, a turn clockwise. Each undoes the cave's turn, so drawTurn can sample both
      // pictures at the same point.
      if (quarter == 1) {
        su = n - v;
        sv = u;
      } else if (quarter == 3) {
        su = v;
        sv = n - u;
      }
      into->data[v * turnSize + u] = from[(by + sv) * bufferSize + bx + su];
    }
}

void kavrel_Screen::beginTurn() {
  if (turnBuffer == nullptr) {
    turnBuffer = jNewArray<jint>(turnSize * turnSize);
    turnDelta = jNewArray<jint>(turnSize * turnSize);
  }
  recentre(true);
  captureTurnArea(turnBuffer, 0);
  turnStep = 0;
}

void kavrel_Screen::finishTurn(jboolean clockwise) {
  recentre(false);
  captureTurnArea(turnDelta, clockwise ? 1 : 3);
  turnStep = 0;
  turning = true;
}

void kavrel_Screen::stepTurnFade() {
  if (turnStep < turnSteps) turnStep++;
}

namespace {

// Each channel of a and b mixed by t / 256.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t t) {
  // Red and blue share one multiplication: the weights add up to 256, so neither product can spill
  // into its neighbour. Alpha comes out as 0.
  uint32_t rb = ((a & 0xFF00FFu) * (256 - t) + (b & 0xFF00FFu) * t) >> 8 & 0xFF00FFu;
  uint32_t g = ((a & 0xFF00u) * (256 - t) + (b & 0xFF00u) * t) >> 8 & 0xFF00u;
  return rb | g;
}

}  // namespace

// Bilinear: each view pixel samples the old and the new picture at the
// point the turn brings under it and mixes them by the fade.
void kavrel_Screen::drawTurn(jfloat angle) {
  if (turnBuffer == nullptr) return;
  jint* out = backBuffer->pixels->data;
  const jint* before = turnBuffer->data;
  const jint* after = turnDelta->data;
  uint32_t fade = uint32_t(turnStep * 256 / turnSteps);
  double cs = std::cos(angle), sn = std::sin(angle), c = turnSize / 2.0;
  for (jint v = 0; v < view; v++)
    for (jint u = 0; u < view; u++) {
      // Sampling works backwards from the view pixel's centre, measured from the middle of the
      // picture. The side of 850 just covers the view's diagonal of about 848.5, so every angle
      // has pixels to show.
      double px = u + turnMargin + 0.5 - c, py = v + turnMargin + 0.5 - c;
      // In 256ths, so that quarter turns land exactly on pixels.
      jint sx = jint(std::lround((cs * px + sn * py + c - 0.5) * 256));
      jint sy = jint(std::lround((-sn * px + cs * py + c - 0.5) * 256));
      jint x0 = sx >> 8, y0 = sy >> 8;
      // The right and lower neighbours are read too, so the last row and column can't be a
      // starting point.
      if (x0 < 0 || y0 < 0 || x0 >= turnSize - 1 || y0 >= turnSize - 1) {
        out[v * bufferSize + u] = 0;
        continue;
      }
      uint32_t fx = uint32_t(sx & 255), fy = uint32_t(sy & 255);
      jint at = y0 * turnSize + x0;
      auto sample = [&](const jint* p) {
        uint32_t top = mix(uint32_t(p[at]), uint32_t(p[at + 1]), fx);
        uint32_t bottom = mix(uint32_t(p[at + turnSize]), uint32_t(p[at + turnSize + 1]), fx);
        return mix(top, bottom, fy);
      };
      out[v * bufferSize + u] = jint(mix(sample(before), sample(after), fade));
    }
  dirty = true;
  repaintPlayField();
}

void kavrel_Screen::endTurn() {
  turning = false;
  // drawTurn has overwritten the buffer's top left, so the cave must be drawn again.
  level->flagAll();
  repaintPlayField();
}
