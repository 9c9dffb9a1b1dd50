#include "game/kavrel/Screen.h"

#include <algorithm>

#include "game/kavrel/Camera.h"
#include "game/kavrel/Fade.h"
#include "game/kavrel/Level.h"
#include "platform/image/Graphics.h"
#include "platform/image/pop/Opaque.h"

J_DEFINE_CLASS(kavrel_Screen, kavrel_GameComponent, nullptr)

kavrel_Screen::kavrel_Screen(kavrel_Level* level, kavrel_Camera* camera)
    : level(level), viewX(0), viewY(0), fade(jnew<kavrel_Fade>()), fadeLevel(0), fadeDirection(0), camera(camera),
      backBuffer(jnew<rt_image_Image>(bufferSize, bufferSize, 0)), target(nullptr), dirty(false), originX(0),
      originY(0), shakeX(0), shakeY(0) {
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
  if (dx < 0) level->flagPixels(right + dx - cellSize, top, right + cellSize, bottom);
  if (dy > 0) level->flagPixels(left, top - cellSize, right, top + dy + cellSize);
  if (dy < 0) level->flagPixels(left, bottom + dy - cellSize, right, bottom + cellSize);
}

void kavrel_Screen::paint(rt_image_Graphics* g) {
  dirty = false;
  jint vx = viewLeft(), vy = viewTop();
  jint at = originX - vx, atY = originY - vy;
  if (fadeLevel != 0)
    g->drawImage(backBuffer, 0, 0, -at, -atY, view, view, fade, (fadeLevels - fadeLevel) * 256 / fadeLevels);
  else
    g->drawImage(backBuffer, 0, 0, -at, -atY, view, view, rt_image_Graphics::opaquePop, 0);
  jint caveRight = kavrel_Level::columnsOf(level->sizeWord) * cellSize - vx;
  jint caveBottom = kavrel_Level::rowsOf(level->sizeWord) * cellSize - vy;
  if (at > 0) g->fillRect(0, 0, at, view, nullptr, 0);
  if (atY > 0) g->fillRect(0, 0, view, atY, nullptr, 0);
  if (caveRight < view) g->fillRect(caveRight, 0, view - caveRight, view, nullptr, 0);
  if (caveBottom < view) g->fillRect(0, caveBottom, view, view - caveBottom, nullptr, 0);
}

jboolean kavrel_Screen::fadeStep() {
  if (fadeDirection == 0) return false;
  fadeLevel = std::clamp(fadeLevel + fadeDirection, 0, fadeLevels);
  if (fadeLevel < 1 || fadeLevel > fadeLevels - 1) fadeDirection = 0;
  repaintPlayField();
  return true;
}
