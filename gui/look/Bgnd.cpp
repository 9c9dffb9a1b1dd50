/*
 * Turns a comma-separated description into a background and paints it as a flat fill, a bevel or
 * an image cut into stripes, with an optional outline on top. fromParameters writes the
 * description from layout keys and asks the font environment for the matching look, and fromSpec
 * parses such a text. When painting, paintImage lays out the stripes of both axes into arrays held
 * by the drawing context, then paintRow walks one row of cells.
 */
#include "gui/look/Bgnd.h"

#include "gui/GC.h"
#include "gui/Gadget.h"
#include "gui/GadgetParameters.h"
#include "gui/look/FontEnvironment.h"
#include "gui/look/Stripes.h"
#include "lib/util/InitStringTokenizer.h"
#include "platform/image/Image.h"
#include "platform/image/pop/Alpha.h"

J_DEFINE_CLASS(gui_look_Bgnd, gui_Look, nullptr)

namespace {

constexpr jint kScratchSegments = 100;

bool isEmpty(java_lang_String* s) { return s == nullptr || s->length() == 0; }

java_lang_String* orEmpty(java_lang_String* s) { return s == nullptr ? ""_j : s; }

// A segment packs a destination length, a source length and an unscaled mark into one integer. One
// with no source pixels and no such mark is an empty gap.
bool drawsSource(jint segment) {
  return gui_look_Stripes::sourceOf(segment) != 0 || gui_look_Stripes::isUnscaled(segment);
}

}  // namespace

gui_look_Bgnd* gui_look_Bgnd::fromSpec(gui_look_FontEnvironment* env, java_lang_String* spec) {
  auto* tokens = jnew<gui_InitStringTokenizer>(spec, ',');
  auto* background = jnew<gui_look_Bgnd>();
  java_lang_String* imageName = tokens->nextToken();
  java_lang_String* rtlText = tokens->nextToken();
  java_lang_String* xText = tokens->nextToken();
  java_lang_String* yText = tokens->nextToken();
  if (imageName != nullptr) {
    background->image =
        static_cast<rt_image_Image*>(env->getLook(gui_look_FontEnvironment::LOOK_RESOURCE, imageName));
    // The stripes are made just when the image is found, which lets paintRect test image alone.
    if (background->image != nullptr) {
      jboolean rtl = rtlText != nullptr && util_StringParser::parseInt(rtlText, 0, rtlText->length()) != 0;
      background->stripesX = jnew<gui_look_Stripes>(xText, background->image->width, rtl);
      background->stripesY = jnew<gui_look_Stripes>(yText, background->image->height, false);
    }
  }
  java_lang_String* fill = tokens->nextToken();
  if (fill != nullptr && fill->equals("-"_j)) background->noFill = true;
  else background->fill = parseColor(fill);
  java_lang_String* edge = tokens->nextToken();
  if (edge != nullptr && edge->equals("^"_j)) background->edge = EDGE_RAISED;
  else if (edge != nullptr && edge->equals("v"_j)) background->edge = EDGE_SUNKEN;
  else background->outline = parseColor(edge);
  return background;
}

gui_look_Bgnd* gui_look_Bgnd::fromParameters(gui_GadgetEnvironment* env, gui_GadgetParameters* params,
                                             jboolean rtl) {
  java_lang_String* image = params->get("img"_j);
  java_lang_String* colour = params->get("color"_j, ""_j);
  java_lang_String* border = params->get("border"_j);
  if (isEmpty(image) && isEmpty(colour) && isEmpty(border)) return nullptr;
  auto* spec = jnew<java_lang_StringBuffer>();
  // Image "a", right-to-left, colour "-" and border "^" with no x or y give "a,1,,,-,^". Missing
  // values stay as empty fields because fromSpec goes by position.
  spec->append(orEmpty(image))->append(rtl ? ",1," : ",,")->append(orEmpty(params->get("x"_j)))->append(u',');
  spec->append(orEmpty(params->get("y"_j)))->append(u',')->append(orEmpty(colour))->append(u',')->append(orEmpty(border));
  return static_cast<gui_look_Bgnd*>(
      gui_look_FontEnvironment::of(env)->getLook(gui_look_FontEnvironment::LOOK_BACKGROUND, spec->toString()));
}

jboolean gui_look_Bgnd::configure(gui_GadgetEnvironment*, gui_GadgetParameters*, jboolean) { return false; }

void gui_look_Bgnd::paint(gui_GC* gc) {
  gui_Gadget* gadget = gc->gadget;
  if (image != nullptr && (image->flags & rt_image_Image::animatedFlag) != 0 && gadget != nullptr) {
    // Animation time counts from gc->changeTime. A positive delay books the next repaint of the
    // gadget's rectangle; without that request nothing here would bring up the next frame.
    jint delay = image->setTime(gui_look_FontEnvironment::clockOf(gadget->environment) - gc->changeTime);
    if (delay > 0) gadget->invalidate(gadget->x1, gadget->y1, gadget->x2, gadget->y2, delay);
  }
  if (gadget != nullptr) paintRect(gc, gadget->x1, gadget->y1, gadget->x2 - gadget->x1, gadget->y2 - gadget->y1);
}

void gui_look_Bgnd::paintRect(gui_GC* gc, jint x, jint y, jint width, jint height) {
  if (image != nullptr) paintImage(gc, x, y, width, height);
  else paintPlain(gc, x, y, width, height);
  paintOutline(gc, x, y, width, height);
}

void gui_look_Bgnd::paintPlain(gui_GC* gc, jint x, jint y, jint width, jint height) {
  if (fill == 0) return;
  gc->colour = fill;
  if (edge != 0) gc->bevel(x, y, width, height, edge > 0);
  else gc->fillRect(x, y, width, height);
}

void gui_look_Bgnd::paintOutline(gui_GC* gc, jint x, jint y, jint width, jint height) {
  if (outline == 0) return;
  // Alpha 0 and alpha 255 both draw solid, so 0x00FF0000 needs no blending while 0x80FF0000 goes
  // through alphaPop. An outline of 0 means none, so solid black has to be stored as 0xFF000000.
  uint32_t c = uint32_t(outline);
  rt_image_POP* pop = c < 0x01000000u || c > 0xFEFFFFFFu ? nullptr : rt_image_Graphics::alphaPop;
  gc->drawRect(x, y, width, height, pop, outline);
}

// The scratch arrays belong to the drawing context; a layout that needs
// more segments than they hold gets larger ones, kept for later paints.
jint gui_look_Bgnd::layoutInto(gui_look_Stripes* stripes, jint length, jintArray*& scratch) {
  if (scratch == nullptr) scratch = jNewArray<jint>(kScratchSegments);
  jint count = stripes->layout(length, scratch);
  // A count above the array length, say 130 against 100, means the layout did not fit, so it is
  // run again into a larger array.
  if (count > scratch->length) {
    scratch = jNewArray<jint>(count);
    count = stripes->layout(length, scratch);
  }
  return count < 0 ? 0 : count;
}

void gui_look_Bgnd::paintImage(gui_GC* gc, jint x, jint y, jint width, jint height) {
  Centre centre = Centre::Draw;
  if (fill != 0) {
    gc->colour = fill;
    centre = Centre::Fill;
  } else if (noFill) {
    centre = Centre::Skip;
  }
  jint xCount = layoutInto(stripesX, width, gc->stripesX);
  jint yCount = layoutInto(stripesY, height, gc->stripesY);
  // Fetched after both layouts, since layoutInto may have put a new array in the context.
  jintArray* xs = gc->stripesX;
  jint* ys = gc->stripesY->data;
  jint sy = 0;
  for (jint j = 0; j < yCount; j++) {
    jint dy = gui_look_Stripes::destinationOf(ys[j]);
    if (dy > 0 && drawsSource(ys[j])) paintRow(gc, xs, xCount, x, y, sy, ys[j], centre);
    y += dy;
    // The source position moves on even for a row that was not drawn, or later rows would read the
    // wrong part of the image.
    sy += gui_look_Stripes::sourceOf(ys[j]);
  }
}

void gui_look_Bgnd::paintRow(gui_GC* gc, jintArray* xs, jint xCount, jint x, jint y, jint sy, jint ySegment,
                             Centre centre) {
  jint dy = gui_look_Stripes::destinationOf(ySegment);
  jboolean yUnscaled = gui_look_Stripes::isUnscaled(ySegment);
  // An unscaled cell copies pixels one to one, so its source span equals its destination. It may
  // still carry a source length of 0; the source position then stays put and the next cell reads
  // from the same place.
  jint syLength = yUnscaled ? dy : gui_look_Stripes::sourceOf(ySegment);
  jint sx = 0;
  for (jint i = 0; i < xCount; i++) {
    jint segment = xs->data[i];
    jint dx = gui_look_Stripes::destinationOf(segment);
    jboolean xUnscaled = gui_look_Stripes::isUnscaled(segment);
    if (dx > 0 && drawsSource(segment)) {
      if (xUnscaled && yUnscaled && centre != Centre::Draw) {
        // A tiled centre: one flat fill over the run of tiles instead of
        // many image copies, or nothing at all.
        jint run = dx;
        // Unscaled neighbours of 20, 20 and 5 pixels become one fill 45 wide. Their source lengths
        // are added up on the way, so sx is right for the segment after the run.
        while (i + 1 < xCount && gui_look_Stripes::isUnscaled(xs->data[i + 1])) {
          i++;
          run += gui_look_Stripes::destinationOf(xs->data[i]);
          sx += gui_look_Stripes::sourceOf(segment);
          segment = xs->data[i];
        }
        if (centre == Centre::Fill) gc->fillRect(x, y, run, dy);
        x += run;
        sx += gui_look_Stripes::sourceOf(segment);
        // The run has already moved x and sx, so the shared steps at the end of the loop must be
        // skipped.
        continue;
      }
      jint sxLength = xUnscaled ? dx : gui_look_Stripes::sourceOf(segment);
      // Stripe lengths come from the layout text; a cell they put outside
      // the picture is left out rather than read from past its edge.
      if (sx >= 0 && sy >= 0 && sx + sxLength <= image->width && sy + syLength <= image->height)
        gc->drawImage(image, x, y, x + dx, y + dy, sx, sy, sx + sxLength, sy + syLength, nullptr, 0);
    }
    x += dx;
    sx += gui_look_Stripes::sourceOf(segment);
  }
}
