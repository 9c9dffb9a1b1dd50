// Speech bubbles: the text is read twice, once to measure its lines and
// once to draw them. Markup: a control character breaks the line, "{^n}"
// takes font n, "{colour}" sets the text colour; a text starts in font 0
// and opaque black.
#include <algorithm>
#include <vector>

#include "game/kavrel/Cartoon.h"
#include "gui/GC.h"
#include "gui/GadgetEnvironment.h"
#include "gui/Look.h"
#include "gui/look/Bgnd.h"
#include "gui/look/Font.h"
#include "lib/util/InitStringTokenizer.h"
#include "platform/Parameters.h"
#include "platform/image/Image.h"

J_DEFINE_CLASS(kavrel_Cartoon_Bubble, java_lang_Object, nullptr)

namespace {

using Anchor = gui_InitStringTokenizer;

// Runs and lines live only while one bubble is rendered; the fonts they
// name by index stay reachable from the cut-scene's font table.
struct Run {
  // start and length count characters of the source text, while width is in pixels.
  jint line, font, colour, start, length, width;
};
struct Line {
  jint width = 0, height = 0, ascent = 0;
};

struct Layout {
  std::vector<Run> runs;
  std::vector<Line> lines;
  jint width = 0, height = 0;
};

// Font numbers come from the markup, so one out of range gives null; its runs then have no width
// and are not drawn.
gui_look_Font* fontAt(jObjectArray* fonts, jint index) {
  if (fonts == nullptr || index < 0 || index >= fonts->length) return nullptr;
  return static_cast<gui_look_Font*>(fonts->data[index]);
}

// A line with mixed fonts takes the largest height and ascent, so that all its runs share one
// baseline.
void useFont(Line& line, gui_look_Font* font) {
  if (font == nullptr) return;
  line.height = std::max(line.height, font->lineHeight);
  line.ascent = std::max(line.ascent, font->ascent);
}

// Splits the markup into runs of one font and colour on one line, each
// measured, and sums up the lines.
Layout layOut(java_lang_String* text, jObjectArray* fonts) {
  Layout layout;
  jint font = 0, colour = jint(0xFF000000u);
  layout.lines.emplace_back();
  useFont(layout.lines.back(), fontAt(fonts, font));
  jint runStart = 0;
  // Closes the run with the font and colour in force, so it has to be called before either
  // changes. Empty runs are dropped.
  auto endRun = [&](jint end) {
    if (end > runStart) {
      gui_look_Font* f = fontAt(fonts, font);
      jint width = f == nullptr ? 0 : f->charsWidth(text->chars + runStart, end - runStart);
      layout.runs.push_back({jint(layout.lines.size()) - 1, font, colour, runStart, end - runStart, width});
      layout.lines.back().width += width;
    }
  };
  for (jint i = 0; i < text->count; i++) {
    jchar c = text->chars[i];
    if (c < 32) {
      endRun(i);
      runStart = i + 1;
      layout.lines.emplace_back();
      // The new line takes the current font's height at once, so an empty line still keeps its
      // room.
      useFont(layout.lines.back(), fontAt(fonts, font));
      continue;
    }
    if (c != '{') continue;
    jint close = text->indexOf('}', i + 1);
    // Without a closing brace the rest of the text, brace included, becomes one last run and is
    // shown as it stands.
    if (close < 0) break;
    endRun(i);
    if (close > i + 1 && text->chars[i + 1] == '^') {
      font = rt_Parameters::parseDecimal(text->substring(i + 2, close));
      useFont(layout.lines.back(), fontAt(fonts, font));
    } else {
      colour = gui_Look::parseColor(text->substring(i + 1, close));
    }
    // The loop's own increment then steps past the brace.
    i = close;
    runStart = close + 1;
  }
  endRun(text->count);
  for (const Line& line : layout.lines) {
    layout.width = std::max(layout.width, line.width);
    layout.height += line.height;
  }
  return layout;
}

}  // namespace

// ---- configuration ---------------------------------------------------------------------

void kavrel_Cartoon_Bubble::configure(java_lang_String* spec) {
  gui_InitStringTokenizer* parts = jnew<gui_InitStringTokenizer>(spec, ';');
  java_lang_String* body = parts->nextToken();
  if (body != nullptr) look = gui_look_Bgnd::fromSpec(owner->environment, body);
  // The margins and the minimum width are split by commas inside one field of the outer list, so
  // the separator is changed for them and restored afterwards.
  parts->pushSeparator(',');
  margins = jnew<gui_Rect>();
  margins->x1 = parts->nextInt(0);
  margins->y1 = parts->nextInt(0);
  margins->x2 = parts->nextInt(0);
  margins->y2 = parts->nextInt(0);
  minWidth = parts->nextInt(0);
  parts->popSeparator();
  tails = jNewArray<rt_image_Image*>(4);
  tailAnchors = jNewArray<jint>(8);
  // The list may end early; tails that are not given stay null.
  for (jint t = 0; t < 4 && parts->hasMoreTokens(); t++) {
    parts->pushSeparator(',');
    java_lang_String* name = parts->nextToken();
    // The anchors are read even when the name is null, so that the reader stays in step with the
    // list.
    tailAnchors->data[t * 2] = parts->nextAnchor();
    tailAnchors->data[t * 2 + 1] = parts->nextAnchor();
    parts->popSeparator();
    if (name == nullptr) continue;
    try {
      java_lang_Object* found = owner->environment->getResource(name);
      if (found != nullptr && jInstanceOf(found, &rt_image_Image::classRecord))
        tails->data[t] = static_cast<rt_image_Image*>(found);
    } catch (java_lang_RuntimeException*) {
      tails->data[t] = nullptr;  // the bubble goes without that tail
    }
  }
}

// ---- rendering -----------------------------------------------------------------------------

void kavrel_Cartoon_Bubble::render(java_lang_String* text, jint x, jint y, jint ax, jint ay) {
  Layout layout = layOut(text, owner->fonts);
  gui_Rect* m = margins != nullptr ? margins : jnew<gui_Rect>();
  // A short text still gets minWidth, and its lines are centred in the extra room.
  jint textWidth = std::max(layout.width, minWidth);
  jint width = textWidth + m->x1 + m->x2;
  jint height = layout.height + m->y1 + m->y2;

  // The tail joins the body; the tip is its outer edge, or without a tail
  // the anchored point of the body.
  jint index = (ay & 3) * 2 + ((ax & 3) <= 1 ? (ax & 3) : 0);
  rt_image_Image* tail = (ay & 3) >= 2 || tails == nullptr ? nullptr : tails->data[index];
  jint left = 0, top = 0, right = width, bottom = height;
  jint tipX, tipY, tailX = 0, tailY = 0;
  if (tail == nullptr) {
    tipX = Anchor::resolveAnchor(ax, 0, width - 1);
    tipY = Anchor::resolveAnchor(ay, 0, height - 1);
  } else {
    jint u = Anchor::resolveAnchor(tailAnchors->data[index * 2], 0, width - 1);
    jint v = Anchor::resolveAnchor(tailAnchors->data[index * 2 + 1], 0, height - 1);
    // Odd tails have their tip on the image's right edge and even ones on the left; below, tails 2
    // and 3 have it on the bottom edge and the others on the top.
    if (index & 1) {
      tipX = Anchor::resolveAnchor(ax, 0, u);
      tailX = tipX - tail->width;
    } else {
      tipX = tailX = Anchor::resolveAnchor(ax, u, width - 1);
    }
    if (index >= 2) {
      tipY = Anchor::resolveAnchor(ay, 0, v);
      tailY = tipY - tail->height;
    } else {
      tipY = tailY = Anchor::resolveAnchor(ay, v, height - 1);
    }
    // The image has to hold body and tail together. If tailX is -10, left becomes -10, the body is
    // drawn 10 pixels in, and the tip lies at tipX + 10 within the image.
    left = std::min(left, tailX);
    top = std::min(top, tailY);
    right = std::max(right, tailX + tail->width);
    bottom = std::max(bottom, tailY + tail->height);
  }
  owner->bubbleX = x - (tipX - left);
  owner->bubbleY = y - (tipY - top);

  gui_GC* gc = owner->bubbleImage;
  gc->setTarget(jnew<rt_image_Image>(right - left, bottom - top, rt_image_Image::alphaTransparency));
  if (look != nullptr) look->paintRect(gc, -left, -top, width, height);
  if (tail != nullptr) gc->drawImage(tail, tailX - left, tailY - top, gc->getPOP(tail->transparency, 0));
  jint lineTop = m->y1 - top;
  for (size_t l = 0; l < layout.lines.size(); l++) {
    const Line& line = layout.lines[l];
    // A line of 150 pixels in a text width of 200 starts 25 pixels in.
    jint runX = m->x1 - left + (textWidth - line.width) / 2;
    for (const Run& run : layout.runs) {
      // Runs are stored in reading order, so picking out one line's runs places them from left to
      // right.
      if (run.line != jint(l)) continue;
      gui_look_Font* font = fontAt(owner->fonts, run.font);
      if (font != nullptr) {
        gc->colour = run.colour;
        font->drawChars(gc, text->chars + run.start, run.length, runX, lineTop + line.ascent, 0);
        // Has to follow the text, since it makes opaque whatever the box of this run already
        // holds.
        gc->fillRect(runX, lineTop, run.width, line.height, kavrel_Cartoon_1::instance, 0);
      }
      runX += run.width;
    }
    lineTop += line.height;
  }
}
