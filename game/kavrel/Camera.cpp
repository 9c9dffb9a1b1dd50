/*
 * Moves the view's corner towards a target in small steps and keeps it inside the cave. setSize
 * has to come first, since its limits bound every position set here. centreOn only stores the
 * target; each tick then measures how far that lies outside the dead zone, and either follows
 * directly or starts a glide that later ticks carry on.
 */
#include "game/kavrel/Camera.h"

#include <algorithm>
#include <cstdlib>

#include "game/kavrel/Level.h"

J_DEFINE_CLASS(kavrel_Camera, kavrel_GameComponent, nullptr)

kavrel_Camera::kavrel_Camera(kavrel_Level* level)
    : level(level), targetX(0), targetY(0), glideX(0), glideY(0), glideSteps(0), glideExact(false), maxX(0),
      maxY(0), x(0), y(0), moving(false), resetNeeded(true), centreExactly(false), directFollow(false) {}

void kavrel_Camera::setSize(jint sizeWord) {
  jint rows = kavrel_Level::rowsOf(sizeWord), columns = kavrel_Level::columnsOf(sizeWord);
  maxX = std::max(columns * cellSize - view, 0);
  maxY = rows >= 12 ? rows * cellSize - view : 0;
}

void kavrel_Camera::centreOn(jint index) {
  jint column = index & 63, row = index >> 6;
  jint word = level->cells->data[index];
  jint offset = 0;
  if (word & kavrel_Cell::movingBit) {
    jint phase = kavrel_Cell::phaseOf(word);
    offset = phase < phases ? subCellOffset->data[phase * 16 + kavrel_Cell::directionOf(word)] : 0;
  }
  targetX = column * cellSize - 325 + unpackX(offset);
  targetY = row * cellSize - 325 + unpackOffsetY(offset);
}

void kavrel_Camera::setPosition(jint px, jint py) {
  x = std::clamp(px, 0, maxX);
  y = std::clamp(py, 0, maxY);
}

jint kavrel_Camera::approach(jint excess, jint speed, jint range) {
  jint size = std::abs(excess);
  // With speed 24 and range 105, an excess of 50 gives a step of 11. An excess of 3 would round to
  // 0, so the lower bound of 1 keeps the view moving, and the upper bound stops it overshooting.
  jint step = std::min(std::max(speed * std::min(size, range) / range, 1), size);
  return excess < 0 ? -step : step;
}

// How far the target lies beyond the dead zone around the position.
jint kavrel_Camera::excessOf(jint target, jint position, jint max, jint zone) {
  // Clamping to one zone beyond each limit lets the view reach the cave's edge and rest there:
  // with max 500 and zone 105, a target of 900 becomes 605, which leaves no excess at position
  // 500.
  jint excess = std::clamp(target, -zone, max + zone) - position;
  if (excess > zone) return excess - zone;
  if (excess < -zone) return excess + zone;
  return 0;
}

void kavrel_Camera::tick() {
  if (directFollow)
    glideSteps = 0;
  else if (glideSteps > 0)
    return glide();
  jint zone = centreExactly ? 0 : deadZone;
  jint ex = excessOf(targetX, x, maxX, zone), ey = excessOf(targetY, y, maxY, zone);
  if (ex == 0 && ey == 0) {
    moving = false;
    centreExactly = false;
    return;
  }
  moving = true;
  if (directFollow) {
    x = std::clamp(x + approach(ex, maxSpeed, deadZone), 0, maxX);
    y = std::clamp(y + approach(ey, maxSpeed, deadZone), 0, maxY);
    return;
  }
  glideSteps = glideLength;
  glideX = targetX;
  glideY = targetY;
  glide();
}

void kavrel_Camera::glide() {
  glideExact = true;
  x = glideAxis(&glideX, targetX, x, maxX);
  y = glideAxis(&glideY, targetY, y, maxY);
  // A step in which either axis was capped is not counted, so a long glide runs at full speed
  // until the rest fits the remaining steps.
  if (glideExact) glideSteps--;
}

// A target that has moved on past the glide's end in the same direction
// takes the glide with it.
jint kavrel_Camera::glideAxis(jint* glideTarget, jint target, jint position, jint max) {
  jint g = *glideTarget;
  if ((position < g && g < target) || (target < g && g < position)) g = target;
  g = std::clamp(g, 0, max);
  *glideTarget = g;
  // The speed falls evenly to an exact arrival: 110 pixels with 10 steps left give 20, then 18, 16
  // and so on, and the last step covers whatever remains.
  jint speed = std::abs(g - position) * 2 / (glideSteps + 1);
  if (speed > maxSpeed) {
    speed = maxSpeed;
    glideExact = false;
  }
  jint moved = g > position ? position + speed : position - speed;
  return std::clamp(moved, 0, max);
}
