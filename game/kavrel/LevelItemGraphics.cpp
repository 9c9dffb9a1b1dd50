#include "game/kavrel/LevelItemGraphics.h"

#include <algorithm>

#include "game/kavrel/MulAlpha.h"
#include "lib/util/InitStringTokenizer.h"
#include "platform/Resources.h"
#include "platform/image/Graphics.h"
#include "platform/image/pop/Opaque.h"

J_DEFINE_CLASS(kavrel_Level_ItemGraphics, java_lang_Object, nullptr)

kavrel_Level_ItemGraphics::kavrel_Level_ItemGraphics()
    : image(nullptr), firstColumn(0), firstRow(0), cellsWide(1), cellsHigh(1), framesPerRow(1), frameCount(1),
      frameOffset(0), currentFrame(0), defined(false), imageHasAlpha(false), mirrored(false), partFlags(0),
      variantRows(1), activeFrames(1), tick(0), ticksPerFrame(1), totalTicks(1), loops(false), changed(false),
      alpha(0), level(nullptr), edges(nullptr), edgePop(nullptr) {}

// ---- the definition ---------------------------------------------------------

namespace {

jint nextNumber(gui_InitStringTokenizer* fields, jint defaultValue) {
  java_lang_String* token = fields->nextToken();
  if (token == nullptr) return defaultValue;
  token = token->trim();
  if (token->length() == 0) return defaultValue;
  return util_StringParser::parseInt(token, 0, token->length());
}

}  // namespace

// Fields: (unused), image, firstColumn, firstRow, cellsWide, cellsHigh,
// framesPerRow, variantRows, frameCount, ticksPerFrame, loops. Counts below
// 1 are taken as 1, so no later step divides by zero.
kavrel_Level_ItemGraphics* kavrel_Level_ItemGraphics::parse(rt_Resources* resources, java_lang_String* definition,
                                                            jboolean restingFirst) {
  auto* g = jnew<kavrel_Level_ItemGraphics>();
  if (definition == nullptr) return g;
  auto* fields = jnew<gui_InitStringTokenizer>(definition, ',');
  fields->skipToken();
  java_lang_String* name = fields->nextToken();
  if (name != nullptr) name = name->trim();
  if (name == nullptr || name->length() == 0) return g;
  java_lang_Object* found = resources->get(name);
  if (!jInstanceOf(found, &rt_image_Image::classRecord)) return g;
  g->image = static_cast<rt_image_Image*>(found);
  g->firstColumn = std::max(nextNumber(fields, 0), 0);
  g->firstRow = std::max(nextNumber(fields, 0), 0);
  g->cellsWide = std::max(nextNumber(fields, 1), 1);
  g->cellsHigh = std::max(nextNumber(fields, 1), 1);
  g->framesPerRow = std::max(nextNumber(fields, 1), 1);
  g->variantRows = std::max(nextNumber(fields, 1), 1);
  g->frameCount = std::max(nextNumber(fields, g->framesPerRow * g->variantRows), 1);
  g->ticksPerFrame = std::max(nextNumber(fields, 1), 1);
  java_lang_String* loops = fields->nextToken();
  g->loops = loops != nullptr && loops->trim()->equalsIgnoreCase("true"_j);
  g->defined = true;
  g->imageHasAlpha = g->image->transparency != 0;
  g->frameOffset = restingFirst && g->frameCount > 1 ? 1 : 0;
  g->activeFrames = g->frameCount - g->frameOffset;
  g->totalTicks = g->activeFrames * g->ticksPerFrame;
  return g;
}

// ---- animation ----------------------------------------------------------------

void kavrel_Level_ItemGraphics::setTick(jint t) {
  if (loops) {
    t %= totalTicks;
    if (t < 0) t += totalTicks;
  } else {
    t = std::clamp(t, 0, totalTicks - 1);
  }
  tick = t;
  jint frame = activeFrames > 1 ? t / ticksPerFrame : 0;
  if (frame != currentFrame) changed = true;
  currentFrame = frame;
}

void kavrel_Level_ItemGraphics::advance() {
  if (tick < totalTicks - 1 || loops) setTick(tick + 1);
}

jint kavrel_Level_ItemGraphics::frameOfCell(jint word) {
  jint f = (jint(uint32_t(word) >> 28) + currentFrame) % activeFrames;
  return f + frameOffset;
}

jint kavrel_Level_ItemGraphics::frameAtTick(jint t) {
  if (loops) {
    t %= totalTicks;
    if (t < 0) t += totalTicks;
  } else {
    t = std::clamp(t, 0, totalTicks - 1);
  }
  return (activeFrames > 1 ? t / ticksPerFrame : 0) + frameOffset;
}

// ---- part flags -----------------------------------------------------------------

namespace {

constexpr uint32_t quarterParts[16] = {
    0,          0x5000000,  0x6000000,  0x4000000, 0x9000000,  0x1000000,  0x80000000, 0xA0000000,
    0xA000000,  0x80000000, 0x2000000,  0xA0000000, 0x8000000, 0xC0000000, 0xC0000000, 0,
};

}  // namespace

// An entry with bit 31 stands for two parts: the side pair's entries, each
// plus the entry times 2 or 4 (32-bit wrap), which leaves bit 31 where the
// part spans the cell's full height beside the other.
jint kavrel_Level_ItemGraphics::partsOf(jint quarterMask, jint* parts) {
  uint32_t entry = quarterParts[quarterMask & 15];
  if ((entry & 0x80000000u) == 0) {
    parts[0] = jint(entry);
    return 1;
  }
  parts[0] = jint(quarterParts[quarterMask & 3] + entry * 2);
  parts[1] = jint(quarterParts[quarterMask & 12] + entry * 4);
  return 2;
}

jboolean kavrel_Level_ItemGraphics::partRect(jint flags, jint size, jint* x1, jint* y1, jint* x2, jint* y2) {
  bool tall = (uint32_t(flags) & 0x80000000u) != 0;
  jint top = size == sprite ? -overhang : 0;
  *x1 = 0;
  *x2 = size;
  *y1 = top;
  *y2 = top + size;
  if (flags & (1 << 24)) {
    *x2 = overhang;
  } else if (flags & (1 << 25)) {
    if (size != sprite) return false;
    *x1 = tile;
  }
  if (flags & (1 << 26)) {
    jint h = tall ? size - overhang : size - tile;
    if (h <= 0) return false;
    *y2 = top + h;
  } else if (flags & (1 << 27)) {
    *y1 = tile - (tall ? tile : overhang);
  }
  return true;
}

void kavrel_Level_ItemGraphics::fillParts(rt_image_Graphics* g, jint x, jint y, jint quarterMask, jint colour) {
  jint parts[2];
  jint n = partsOf(quarterMask, parts);
  for (jint i = 0; i < n; i++) {
    jint x1, y1, x2, y2;
    if (parts[i] == 0) {
      x1 = y1 = 0;
      x2 = y2 = tile;
    } else if (!partRect(parts[i], tile, &x1, &y1, &x2, &y2)) {
      continue;
    }
    g->fillRect(x + x1, y + y1, x2 - x1, y2 - y1, nullptr, colour);
  }
}

// ---- painting ---------------------------------------------------------------------

void kavrel_Level_ItemGraphics::frameOrigin(jint frame, jint* sx, jint* sy) {
  frame = std::clamp(frame, 0, frameCount - 1);
  jint column = frame % framesPerRow + firstColumn, row = frame / framesPerRow + firstRow;
  if (isTiled()) {
    *sx = column * cellsWide * tile;
    *sy = row * cellsHigh * tile;
  } else {
    *sx = column * sprite;
    *sy = row * sprite;
  }
}

void kavrel_Level_ItemGraphics::piece(jint index, jint* px, jint* py) {
  jint column = (index & 63) - 1, row = (index >> 6) - 1;
  *px = ((column % cellsWide + cellsWide) % cellsWide) * tile;
  *py = ((row % cellsHigh + cellsHigh) % cellsHigh) * tile;
}

namespace {

// The slot's alpha and the cell's: 0 and 256 are opaque, else 256ths.
jint combinedAlpha(jint a, jint b) {
  if (a <= 0 || a >= 256) return b;
  if (b <= 0 || b >= 256) return a;
  return std::max(a * b >> 8, 1);
}

}  // namespace

void kavrel_Level_ItemGraphics::draw(rt_image_Graphics* g, jint index, jint x, jint y, jint dx, jint dy, jint frame,
                                     jint word, jint quarterMask, jint cellAlpha) {
  if (!defined) return;
  jint sx, sy;
  frameOrigin(frame, &sx, &sy);
  jint size = spriteSize();
  if (isTiled()) {
    jint px, py;
    piece(index, &px, &py);
    sx += px;
    sy += py;
  }
  jboolean mirror = mirrored && (word & (1 << 27)) != 0;
  jint k = combinedAlpha(alpha, cellAlpha);
  jint parts[2];
  jint n = (quarterMask & 15) == 0 ? (parts[0] = 0, 1) : partsOf(quarterMask, parts);
  for (jint i = 0; i < n; i++) drawPart(g, x, y, dx, dy, sx, sy, size, mirror, parts[i], k);
}

// The sprite occupies [dx, dx + S) x [dy + top, dy + top + S) relative to
// the cell; the part cut is relative to the cell. A mirrored sprite reads
// its source from the right.
void kavrel_Level_ItemGraphics::drawPart(rt_image_Graphics* g, jint x, jint y, jint dx, jint dy, jint sx, jint sy,
                                         jint size, jboolean mirror, jint flags, jint alphaK) {
  jint top = size == sprite ? -overhang : 0;
  jint ax1 = dx, ay1 = dy + top, ax2 = dx + size, ay2 = dy + top + size;
  if (flags != 0) {
    jint cx1, cy1, cx2, cy2;
    if (!partRect(flags, size, &cx1, &cy1, &cx2, &cy2)) return;
    ax1 = std::max(ax1, cx1);
    ay1 = std::max(ay1, cy1);
    ax2 = std::min(ax2, cx2);
    ay2 = std::min(ay2, cy2);
  }
  if (ax1 >= ax2 || ay1 >= ay2) return;
  jint srcX1 = mirror ? sx + size - (ax2 - dx) : sx + (ax1 - dx);
  jint srcY1 = sy + (ay1 - dy - top);
  jint srcX2 = srcX1 + (ax2 - ax1), srcY2 = srcY1 + (ay2 - ay1);
  if (mirror)
    g->drawImage(image, x + ax2, y + ay1, x + ax1, y + ay2, srcX1, srcY1, srcX2, srcY2, nullptr, alphaK);
  else
    g->drawImage(image, x + ax1, y + ay1, x + ax2, y + ay2, srcX1, srcY1, srcX2, srcY2, nullptr, alphaK);
}

// ---- ground edges --------------------------------------------------------------------
//
// The edge image holds, per frame and tile cell, an 80 x 65 block of the
// tile's edge strips blended through the mask picture ("glace"). Block
// layout (x, y, size) and the part of the cell's sprite area it shows:
//   ( 0,  0) 15 x 50  left edge     x  0..15, y   0..50
//   (15,  0) 15 x 50  right edge    x 45..60, y   0..50
//   (30,  0) 50 x 15  top edge      x  0..50, y -10..5
//   (30, 15) 50 x 15  bottom edge   x  0..50, y  35..50
//   (30, 30) 15 x 15  up-left       x  0..15, y -10..5
//   (45, 30) 15 x 15  up-right      x 45..60, y -10..5
//   (30, 45) 15 x 15  down-left     x  0..15, y  35..50
//   (45, 45) 15 x 15  down-right    x 45..60, y  35..50

namespace {

struct EdgePiece {
  jint blockX, blockY, width, height, cellX, cellY;
};
constexpr EdgePiece edgePieces[8] = {
    {0, 0, 15, 50, 0, 0},    {15, 0, 15, 50, 45, 0},  {30, 0, 50, 15, 0, -10},  {30, 15, 50, 15, 0, 35},
    {30, 30, 15, 15, 0, -10}, {45, 30, 15, 15, 45, -10}, {30, 45, 15, 15, 0, 35}, {45, 45, 15, 15, 45, 35},
};
enum { leftEdge, rightEdge, topEdge, bottomEdge, upLeft, upRight, downLeft, downRight };

// Mask bytes scale alpha by mask / 128; outside the mask picture (or
// without one) the edge is opaque. Larger bytes would wrap the product.
jbyteArray* maskBytes(rt_image_Image* mask, jint width, jint height) {
  jbyteArray* bytes = jNewArray<jbyte>(width * height);
  for (jint y = 0; y < height; y++)
    for (jint x = 0; x < width; x++) {
      jint value = 128;
      if (mask != nullptr && x < mask->width && y < mask->height) {
        jint at = mask->offset + y * mask->scan + x;
        value = mask->indices != nullptr ? jint(uint8_t(mask->indices->data[at])) : mask->pixels->data[at] & 0xFF;
      }
      bytes->data[y * width + x] = jbyte(std::min(value, 128));
    }
  return bytes;
}

}  // namespace

void kavrel_Level_ItemGraphics::buildGroundEdges(rt_image_Image* mask) {
  if (!defined) return;
  jint tileW = cellsWide * tile, tileH = cellsHigh * tile;
  jint edgeW = cellsWide * edgeBlockWidth, band = cellsHigh * edgeBlockHeight;
  edgePop = jnew<kavrel_MulAlpha>(maskBytes(mask, edgeW, band));
  edges = jnew<rt_image_Image>(edgeW, frameCount * band, rt_image_Image::alphaTransparency);
  auto* wrapped = jnew<rt_image_Image>(tileW + overhang, tileH + overhang, 0);
  auto* into = jnew<rt_image_Graphics>(wrapped);
  rt_image_Image* source = image->pixels != nullptr ? image : image->expandPalette();
  for (jint frame = 0; frame < frameCount; frame++) {
    jint sx, sy;
    frameOrigin(frame, &sx, &sy);
    // The tile with 10 pixels of itself wrapped on the right and on top.
    const jint at[4][2] = {{0, overhang}, {tileW, overhang}, {0, overhang - tileH}, {tileW, overhang - tileH}};
    for (const auto& p : at)
      into->drawImage(source, p[0], p[1], sx, sy, tileW, tileH, rt_image_Graphics::opaquePop, 0);
    for (jint j = 0; j < cellsHigh; j++)
      for (jint i = 0; i < cellsWide; i++)
        for (const EdgePiece& e : edgePieces)
          for (jint r = 0; r < e.height; r++) {
            jint bx = i * edgeBlockWidth + e.blockX, by = j * edgeBlockHeight + e.blockY + r;
            jint src = (j * tile + e.cellY + overhang + r) * wrapped->scan + i * tile + e.cellX;
            edgePop->drawRow(wrapped->pixels, edges->pixels, src, (frame * band + by) * edgeW + bx, e.width,
                             by * edgeW + bx);
          }
  }
}

// Draws the cell-relative rectangle [x1, x2) x [y1, y2), cut to the clip,
// from `from` whose pixel (sx, sy) lies at the cell's corner.
void kavrel_Level_ItemGraphics::blit(rt_image_Graphics* g, rt_image_Image* from, jint x, jint y, jint sx, jint sy,
                                     jint x1, jint y1, jint x2, jint y2, jint cx1, jint cy1, jint cx2, jint cy2) {
  x1 = std::max(x1, cx1);
  y1 = std::max(y1, cy1);
  x2 = std::min(x2, cx2);
  y2 = std::min(y2, cy2);
  if (x1 >= x2 || y1 >= y2) return;
  g->drawImage(from, x + x1, y + y1, sx + x1, sy + y1, x2 - x1, y2 - y1, nullptr, alpha);
}

void kavrel_Level_ItemGraphics::drawGround(rt_image_Graphics* g, jint index, jint x, jint y, jint word,
                                           jint quarterMask) {
  if (!defined) return;
  jint frame = currentFrame % activeFrames + frameOffset;
  jint sx, sy, px, py;
  frameOrigin(frame, &sx, &sy);
  piece(index, &px, &py);
  jint bodyX = sx + px, bodyY = sy + py;
  jint edgeX = px / tile * edgeBlockWidth, edgeY = frame * cellsHigh * edgeBlockHeight + py / tile * edgeBlockHeight;
  jint parts[2];
  jint n = (quarterMask & 15) == 0 ? (parts[0] = 0, 1) : partsOf(quarterMask, parts);
  for (jint i = 0; i < n; i++) {
    jint cx1 = 0, cy1 = -overhang, cx2 = sprite, cy2 = tile;
    if (parts[i] != 0 && !partRect(parts[i], sprite, &cx1, &cy1, &cx2, &cy2)) continue;
    drawGroundPart(g, x, y, word, bodyX, bodyY, edgeX, edgeY, cx1, cy1, cx2, cy2);
  }
}

// The cell in nine zones: the corners 15 wide, the top 5 (15 with a top
// edge, which rises 10 above the cell), the bottom 15. A side with its edge
// bit shows the edge strip, a corner the corner piece where both its sides
// have edges or, with neither, its own corner bit is set; the rest is tile.
void kavrel_Level_ItemGraphics::drawGroundPart(rt_image_Graphics* g, jint x, jint y, jint word, jint bodyX,
                                               jint bodyY, jint edgeX, jint edgeY, jint cx1, jint cy1, jint cx2,
                                               jint cy2) {
  bool L = word & (1 << 24), R = word & (1 << 25), T = word & (1 << 26), B = word & (1 << 27);
  bool corner[4] = {(word & (1 << 28)) != 0, (word & (1 << 29)) != 0, (word & (1 << 30)) != 0,
                    (uint32_t(word) & 0x80000000u) != 0};
  auto body = [&](jint x1, jint y1, jint x2, jint y2) {
    blit(g, image, x, y, bodyX, bodyY, x1, y1, x2, y2, cx1, cy1, cx2, cy2);
  };
  auto edge = [&](jint which, jint x1, jint y1, jint x2, jint y2) {
    if (edges == nullptr) return body(std::max(x1, 0), std::max(y1, 0), std::min(x2, tile), y2);
    const EdgePiece& e = edgePieces[which];
    blit(g, edges, x, y, edgeX + e.blockX - e.cellX, edgeY + e.blockY - e.cellY, x1, y1, x2, y2, cx1, cy1, cx2, cy2);
  };
  jint rightEnd = R ? sprite : tile;
  body(15, 5, 45, 35);
  if (T) edge(topEdge, 15, -overhang, 45, 5); else body(15, 0, 45, 5);
  if (B) edge(bottomEdge, 15, 35, 45, 50); else body(15, 35, 45, 50);
  if (L) edge(leftEdge, 0, 5, 15, 35); else body(0, 5, 15, 35);
  if (R) edge(rightEdge, 45, 5, sprite, 35); else body(45, 5, tile, 35);
  // Up-left and up-right.
  if (T && L) edge(upLeft, 0, -overhang, 15, 5);
  else if (T) edge(topEdge, 0, -overhang, 15, 5);
  else if (L) edge(leftEdge, 0, 0, 15, 5);
  else if (corner[0]) edge(upLeft, 0, -overhang, 15, 5);
  else body(0, 0, 15, 5);
  if (T && R) edge(upRight, 45, -overhang, sprite, 5);
  else if (T) edge(topEdge, 45, -overhang, tile, 5);
  else if (R) edge(rightEdge, 45, 0, sprite, 5);
  else if (corner[1]) edge(upRight, 45, -overhang, sprite, 5);
  else body(45, 0, tile, 5);
  // Down-left and down-right.
  if (B && L) edge(downLeft, 0, 35, 15, 50);
  else if (B) edge(bottomEdge, 0, 35, 15, 50);
  else if (L) edge(leftEdge, 0, 35, 15, 50);
  else if (corner[2]) edge(downLeft, 0, 35, 15, 50);
  else body(0, 35, 15, 50);
  if (B && R) edge(downRight, 45, 35, sprite, 50);
  else if (B) edge(bottomEdge, 45, 35, tile, 50);
  else if (R) edge(rightEdge, 45, 35, sprite, 50);
  else if (corner[3]) edge(downRight, 45, 35, sprite, 50);
  else body(45, 35, tile, 50);
  (void)rightEnd;
}
