/*
 * Turns icon descriptions and gadget parameters into one frame of an icon set and draws it at an
 * anchored place in a box. Parameters are first written as a description and looked up through the
 * environment; fromSpec in turn asks the environment for the icon set. Painting runs from paint to
 * paintFrame, which a subclass can override to draw differently.
 */
#include "gui/look/Icon.h"

#include "gui/GadgetParameters.h"
#include "gui/look/FontEnvironment.h"
#include "gui/look/IconSet.h"
#include "lib/util/InitStringTokenizer.h"

J_DEFINE_CLASS(gui_look_Icon, gui_look_Lineable, nullptr)

namespace {

bool isEmpty(java_lang_String* s) { return s == nullptr || s->length() == 0; }

java_lang_String* orEmpty(java_lang_String* s) { return s == nullptr ? ""_j : s; }

}  // namespace

gui_look_Icon* gui_look_Icon::fromSpec(gui_look_FontEnvironment* env, java_lang_String* spec) {
  auto* tokens = jnew<gui_InitStringTokenizer>(spec, ',');
  jboolean rtl = tokens->nextInt(0) != 0;
  jint xAnchor = tokens->nextDirectionalAnchor(rtl);
  jint yAnchor = tokens->nextAnchor();
  java_lang_String* frameText = tokens->nextToken();
  jint frame = 0;
  // A missing frame means frame 0. STATE_FRAME is outside the grid, so plain paint draws nothing
  // for it; the caller has to pass the state to paintFrame instead.
  if (frameText != nullptr)
    frame = frameText->equals("%"_j) ? STATE_FRAME : util_StringParser::parseInt(frameText, 0, frameText->length());
  // The rest is taken whole because an icon set's description has a comma of its own, as in
  // "a.png,4x2".
  java_lang_String* setSpec = tokens->restOfElement(false);
  auto* icons =
      static_cast<gui_look_IconSet*>(env->getLook(gui_look_FontEnvironment::LOOK_ICON_SET, setSpec));
  return jnew<gui_look_Icon>(icons, xAnchor, yAnchor, frame);
}

gui_look_Icon* gui_look_Icon::fromParameters(gui_GadgetEnvironment* env, gui_GadgetParameters* params,
                                             jboolean rtl) {
  java_lang_String* image = params->get("img"_j);
  if (isEmpty(image) || image->equals("-"_j)) return nullptr;
  // Builds the form fromSpec reads: img a.png, cnt 4x2 and ndx 3, left to right, give
  // ",,,3,a.png,4x2". Absent values stay as empty fields so the later ones keep their places.
  auto* spec = jnew<java_lang_StringBuffer>();
  spec->append(rtl ? "1," : ",")->append(orEmpty(params->get("x"_j)))->append(u',');
  spec->append(orEmpty(params->get("y"_j)))->append(u',')->append(orEmpty(params->get("ndx"_j)))->append(u',');
  spec->append(image)->append(u',')->append(orEmpty(params->get("cnt"_j)));
  return static_cast<gui_look_Icon*>(
      gui_look_FontEnvironment::of(env)->getLook(gui_look_FontEnvironment::LOOK_ICON, spec->toString()));
}

gui_look_Icon::gui_look_Icon(gui_look_IconSet* icons, jint xAnchor, jint yAnchor, jint frame)
    : icons(icons), xAnchor(xAnchor), yAnchor(yAnchor), frame(frame) {}

void gui_look_Icon::paint(gui_GC* gc, jint x, jint y, jint width, jint height) {
  paintFrame(gc, x, y, width, height, frame);
}

gui_look_Lineable* gui_look_Icon::split(jint width, jboolean force) {
  // An icon cannot be cut: it goes on the line whole or, unless forced, not at all.
  return force || width >= this->width() ? this : nullptr;
}

jint gui_look_Icon::width() { return icons == nullptr ? 0 : icons->frameWidth; }

void gui_look_Icon::paintFrame(gui_GC* gc, jint x, jint y, jint width, jint height, jint frame) {
  if (icons == nullptr) return;
  jint dx = alignInSpace(xAnchor, icons->frameWidth, width);
  jint dy = alignInSpace(yAnchor, icons->frameHeight, height);
  icons->drawFrame(gc, x + dx, y + dy, frame);
}
