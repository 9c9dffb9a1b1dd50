// Page script tokens (';'-separated, parameter "cartoon.script.<n>"):
//   '*'            the page ends; a click fades to page n + 1
//   '+'            the next panel (its bubbles count from 1 again)
//   ':x,y,ax,ay'   a speech bubble whose tip is at (x, y), tail chosen by
//                  the anchors ax, ay; text "cartoon.txt.<n>.<panel>.<k>"
//   a number       wait that many milliseconds
// At the script's end the close button shows and a click slides the page
// out.
#include "game/kavrel/Cartoon.h"

#include <algorithm>
#include <cmath>

#include "audio/Audio.h"
#include "audio/SoundEffect.h"
#include "game/sp/Game.h"
#include "gui/GC.h"
#include "gui/GadgetContainer.h"
#include "gui/GadgetEnvironment.h"
#include "gui/VariableParameters.h"
#include "gui/look/Bgnd.h"
#include "gui/look/Font.h"
#include "lib/util/InitStringTokenizer.h"
#include "platform/Parameters.h"
#include "platform/image/Image.h"
#include "platform/image/pop/ColorOverlay.h"
#include "platform/image/pop/Opaque.h"

J_DEFINE_CLASS(kavrel_Cartoon, kavrel_GameComponent, nullptr)
J_DEFINE_CLASS(kavrel_Cartoon_1, rt_image_POP, kavrel_Cartoon_1::clinit)

kavrel_Cartoon_1* kavrel_Cartoon_1::instance = nullptr;
void kavrel_Cartoon_1::clinit() { instance = jnew<kavrel_Cartoon_1>(); }

// Ignores the colour passed in and only sets the alpha bits of what is already there, so it has to
// run after the drawing it makes opaque.
void kavrel_Cartoon_1::fillSpan(jint, jintArray* dst, jint dstOffset, jint count) {
  for (jint i = 0; i < count; i++) dst->data[dstOffset + i] |= jint(0xFF000000u);
}

namespace {

// Shared by all players and created by the first init.
rt_image_pop_ColorOverlay* darkenPop = nullptr;

// key("script.", 3) gives "script.3".
java_lang_String* key(const char* stem, jint n) { return jnew<java_lang_StringBuffer>()->append(stem)->append(n)->toString(); }

// ','-separated decimal numbers; an empty or missing list gives none.
jintArray* numberList(java_lang_String* text) {
  if (text == nullptr) return jNewArray<jint>(0);
  gui_InitStringTokenizer* list = jnew<gui_InitStringTokenizer>(text, ',');
  jintArray* numbers = jNewArray<jint>(list->countTokens());
  for (jint i = 0; i < numbers->length; i++) numbers->data[i] = list->nextInt(0);
  return numbers;
}

}  // namespace

// ---- configuration ---------------------------------------------------------------------

void kavrel_Cartoon::init(sp_Game* owner) {
  // Comes first because the lines below use environment and gadget.
  sp_GameComponent::init(owner, 150);
  if (darkenPop == nullptr) darkenPop = jnew<rt_image_pop_ColorOverlay>();
  parameters = jnew<rt_PrefixParameters>(environment->parameters, "cartoon"_j, '.');
  bubbleImage = jnew<gui_GC>(1, 1);
  // Has to be read before reset, which moves the gadget one height below this position.
  if (gadget != nullptr) homeY = gadget->y1;
  readFonts();
  readBubbleStyle();
  readTables();
  reset();
}

void kavrel_Cartoon::readFonts() {
  java_lang_String* list = parameters->get("fonts"_j);
  gui_InitStringTokenizer* specs = jnew<gui_InitStringTokenizer>(list != nullptr ? list : ""_j, ';');
  jint count = list == nullptr ? 0 : specs->countTokens();
  fonts = jNewArray<java_lang_Object*>(count);
  for (jint i = 0; i < count; i++) {
    java_lang_String* spec = specs->nextToken();
    // A null entry keeps its place, so the font numbers in the bubble texts still match the list.
    fonts->data[i] = spec == nullptr ? nullptr : gui_look_Font::fromSpec(environment, spec);
  }
}

void kavrel_Cartoon::readBubbleStyle() {
  bubbleStyle = jnew<kavrel_Cartoon_Bubble>(this);
  java_lang_String* spec = parameters->get("bubble"_j);
  if (spec != nullptr) bubbleStyle->configure(spec);
}

// levelTable[p] = episode << 16 | level number, over all episodes' levels.
void kavrel_Cartoon::readTables() {
  sheetByEpisode = numberList(parameters->get("sheet.episodes"_j));
  jintArray* counts = numberList(parameters->get("levelsByEpisode"_j));
  jint total = 0;
  for (jint e = 0; e < counts->length; e++) total += counts->data[e] > 0 ? counts->data[e] : 0;
  levelTable = jNewArray<jint>(total);
  jint p = 0;
  // Counts of "3,2" give five entries: positions 0 to 2 are levels 1 to 3 of episode 1, and
  // position 3 is 0x20001, level 1 of episode 2. A count of zero or less adds nothing, in
  // agreement with the total above.
  for (jint e = 0; e < counts->length; e++)
    for (jint level = 1; level <= counts->data[e]; level++) levelTable->data[p++] = ((e + 1) << 16) | level;
}

// ---- the level table ---------------------------------------------------------------------

// Positions past either end take the nearest entry of the table.
jint kavrel_Cartoon::cutSceneForLevel(jint position) {
  if (levelTable->length == 0) return -1;
  jint entry = levelTable->data[std::clamp(position, 0, levelTable->length - 1)];
  // Only the first level of an episode has a cut-scene before it. With counts "3,2" and sheets
  // "5,6,7", position 3 is episode 2 and gives sheet 7, while position 4 gives -1.
  if ((entry & 0xFFFF) != 1) return -1;
  jint episode = entry >> 16;
  return episode < sheetByEpisode->length ? sheetByEpisode->data[episode] : -1;
}

// A negative k picks the last sheet; a k past the end has no cut-scene and gives -1.
jint kavrel_Cartoon::endingCutScene(jint k) {
  if (sheetByEpisode->length == 0) return -1;
  if (k < 0) return sheetByEpisode->data[sheetByEpisode->length - 1];
  return k < sheetByEpisode->length ? sheetByEpisode->data[k] : -1;
}

// The first two characters of code 1 become the episode and the level
// number.
java_lang_String* kavrel_Cartoon::formatLevel(java_lang_String* format, jint position) {
  if (format == nullptr) return nullptr;
  // An empty table formats as episode 0, level 0.
  jint entry = levelTable->length == 0 ? 0 : levelTable->data[std::clamp(position, 0, levelTable->length - 1)];
  jint values[2] = {entry >> 16, entry & 0xFFFF};
  jint used = 0;
  java_lang_StringBuffer* out = jnew<java_lang_StringBuffer>();
  for (jint i = 0; i < format->count; i++) {
    jchar c = format->chars[i];
    // With counts "3,2", position 3 fills the first mark with 2 and the second with 1; a third
    // mark is copied unchanged.
    if (c == 1 && used < 2)
      out->append(values[used++]);
    else
      out->append(c);
  }
  return out->toString();
}

// ---- pages and music ---------------------------------------------------------------------

java_lang_String* kavrel_Cartoon::musicNameFor(jint n) {
  // A page without music of its own falls back to the common "music" entry.
  java_lang_String* name = parameters->get(key("music.", n));
  return name != nullptr ? name : parameters->get("music"_j);
}

// A copy the bubbles can be drawn into; null when the picture is missing.
rt_image_Image* kavrel_Cartoon::loadPage(java_lang_String* name) {
  java_lang_Object* found = nullptr;
  try {
    found = environment->getResource(name);
  } catch (java_lang_RuntimeException*) {
    // A failed load counts as a missing picture, so the page can still run on its script alone.
    return nullptr;
  }
  if (found == nullptr || !jInstanceOf(found, &rt_image_Image::classRecord)) return nullptr;
  auto* source = static_cast<rt_image_Image*>(found);
  if (source->width <= 0 || source->height <= 0) return nullptr;
  rt_image_Image* page = jnew<rt_image_Image>(source->width, source->height, 0);
  jnew<rt_image_Graphics>(page)->drawImage(source, 0, 0, rt_image_Graphics::opaquePop);
  return page;
}

void kavrel_Cartoon::stopMusic() {
  if (music != nullptr) music->stop();
}

void kavrel_Cartoon::changeMusic(jint n) {
  java_lang_String* name = musicNameFor(n);
  // Pages that share a piece let it play on across the page turn instead of restarting it.
  if (name != nullptr && musicName != nullptr && name->equals(musicName)) return;
  stopMusic();
  music = nullptr;
  musicName = name;
  if (name == nullptr || environment->audio == nullptr) return;
  try {
    audio_Audiable* source = environment->audio->getAudiable(name);
    if (source != nullptr) music = environment->audio->createSoundEffect(source, audio_SoundEffect::music, 0);
  } catch (java_lang_RuntimeException*) {
    music = nullptr;
  }
  // During begin the page has not slid in yet, so the music is only prepared and slideStep starts
  // it on arrival. On a later page turn slidePos is already at slideSteps and it starts here.
  if (music != nullptr && slidePos >= slideSteps) music->play(music->attenuation);
}

// The old page is dropped before anything is loaded, so after a failure paint draws nothing.
// Either a picture or a script is enough for a page, and number changes only on success.
jboolean kavrel_Cartoon::start(jint n) {
  picture = nullptr;
  pictureName = nullptr;
  script = nullptr;
  if (n < 0) return false;
  java_lang_String* name = jnew<java_lang_StringBuffer>()->append("%G/cartoon/")->append(n)->append(".jpg")->toString();
  rt_image_Image* page = loadPage(name);
  java_lang_String* text = parameters->get(key("script.", n));
  if (page == nullptr && text == nullptr) return false;
  changeMusic(n);
  number = n;
  pictureName = name;
  if (page != nullptr) picture = jnew<gui_GC>(page);
  script = jnew<gui_InitStringTokenizer>(text != nullptr ? text : ""_j, ';');
  return true;
}

void kavrel_Cartoon::begin(jint n) {
  reset();
  if (!start(n)) return;
  slideDir = 1;
  // Starting at 1 rather than 0 makes slidOut false from the outset; at 0 the cut-scene would
  // count as finished.
  slidePos = 1;
  setCloseButton(false);
  moveOverlay();
}

// ---- the step ------------------------------------------------------------------------------

void kavrel_Cartoon::moveOverlay() {
  if (gadget == nullptr) return;
  jint height = gadget->y2 - gadget->y1;
  // The squared distance makes the page slow down as it arrives. At slidePos 1 rest is 0.96, so a
  // 500 pixel overlay stands 461 pixels below homeY; at 25 it is exactly at homeY.
  jdouble rest = (slideSteps - slidePos) * 0.04;
  gadget->moveTo(gadget->x1, homeY + jint(std::lround(rest * rest * height)));
}

// True while the page slides (the step ends there).
jboolean kavrel_Cartoon::slideStep() {
  if (slideDir == 0) return false;
  slidePos += slideDir;
  moveOverlay();
  if (slideDir < 0) {
    if (slidePos <= 0) {
      slidePos = 0;
      slideDir = 0;
    }
    return true;
  }
  // The step that completes the slide falls through and returns false, so tick can start the
  // script in that same step.
  if (slidePos < slideSteps) return true;
  slideDir = 0;
  if (music != nullptr) music->play(music->attenuation);
  panel = 1;
  bubbleCount = 0;
  delay = 0;
  return false;
}

// Darkens to black, turns the page at the darkest step and brightens
// again; a cut-scene without the next page slides out instead.
void kavrel_Cartoon::fadeStep() {
  repaintOverlay();
  pageFade++;
  // Step 6 has been painted fully black, so the change of picture is hidden. The new page starts
  // at -5 and counts up to 0, which brightens it. If start fails, number still names the last page
  // and the overlay slides away.
  if (pageFade == fadeSteps) {
    if (start(number + 1)) {
      pageFade = -5;
      return;
    }
    pageFade = 0;
    slideDir = -1;
    stopMusic();
    return;
  }
  // The script state is renewed only once the page is fully bright, so no bubble appears during
  // the fade; the script itself runs from the next tick.
  if (pageFade == 0) {
    panel = 1;
    bubbleCount = 0;
    delay = 0;
  }
}

void kavrel_Cartoon::bubbleAppearStep() {
  repaintBubble();
  // From -300 in steps of 40 the delay reaches 20 on the eighth step, which ends the fade.
  delay += stepMs;
  if (delay < 0) return;
  delay = 0;
  if (picture == nullptr) return;
  rt_image_Image* bubble = bubbleImage->target;
  // The finished bubble becomes part of the page copy, which frees bubbleImage for the next one
  // while this one stays visible.
  picture->drawImage(bubble, bubbleX, bubbleY, picture->getPOP(bubble->transparency, 0));
  picture->fillRect(bubbleX, bubbleY, bubble->width, bubble->height, kavrel_Cartoon_1::instance, 0);
}

// The page-end mark is looked at before the wait and the bubble fade: it is
// a negative delay that must never count up.
void kavrel_Cartoon::tick() {
  // Sliding comes before the page fade, so a page sent away in the middle of a fade still leaves.
  if (slideStep()) return;
  if (pageFade != 0) {
    fadeStep();
    return;
  }
  if (delay == pageEnd || panel == 0) return;
  if (delay > 0) {
    // A wait of 100 lasts three ticks: 60, 20, then -20, after which the script goes on in the
    // same tick.
    delay -= stepMs;
    if (delay > 0) return;
    delay = 0;  // a wait's remainder is no bubble fade
  }
  if (delay < 0) {
    bubbleAppearStep();
    if (delay < 0) return;
  }
  runScript();
}

// The tokenizer keeps its place between ticks, so each call resumes after the last token read.
// Panel marks and zero waits take no time and the loop runs on; a bubble, a wait or a page end
// returns to let ticks pass.
void kavrel_Cartoon::runScript() {
  while (script != nullptr && script->hasMoreTokens()) {
    java_lang_String* token = script->nextToken();
    if (token == nullptr) continue;
    switch (token->chars[0]) {
      case '*':
        delay = pageEnd;
        return;
      case '+':
        panel++;
        bubbleCount = 0;
        continue;
      case ':':
        showBubble(token->substring(1));
        return;
      default:
        delay = rt_Parameters::parseDecimal(token);
        if (delay > 0) return;
        // A negative number must not stay in delay, where it would be taken for a bubble fade.
        delay = 0;
        continue;
    }
  }
  endOfScript();
}

void kavrel_Cartoon::endOfScript() {
  // Panel 0 makes tick return early from now on, so the script's end is handled once.
  panel = 0;
  setCloseButton(true);
}

java_lang_String* kavrel_Cartoon::bubbleText(jint k) {
  // The third bubble of panel 1 on page 2 reads "txt.2.1.3".
  java_lang_String* name = jnew<java_lang_StringBuffer>()
                               ->append("txt.")
                               ->append(number)
                               ->append(".")
                               ->append(panel)
                               ->append(".")
                               ->append(k)
                               ->toString();
  java_lang_String* text = parameters->get(name);
  return text != nullptr ? text : "???"_j;
}

void kavrel_Cartoon::showBubble(java_lang_String* position) {
  gui_InitStringTokenizer* fields = jnew<gui_InitStringTokenizer>(position, ',');
  jint x = fields->nextInt(0);
  jint y = fields->nextInt(0);
  jint ax = fields->nextAnchor();
  jint ay = fields->nextAnchor();
  bubbleCount++;
  // Rendering sets the bubble's image and position, which repaintBubble below needs to mark the
  // right area.
  bubbleStyle->render(bubbleText(bubbleCount), x, y, ax, ay);
  delay = -bubbleFadeMs;
  repaintBubble();
}

// ---- the shell's requests ------------------------------------------------------------------

void kavrel_Cartoon::skip() {
  // Has to be tested before slidePos, which is also above 0 at a page end. Clearing delay means
  // that a second click during the fade takes the other branch and slides the page out.
  if (delay == pageEnd) {
    pageFade = 1;
    repaintOverlay();
    delay = 0;
    setCloseButton(false);
    return;
  }
  if (slidePos > 0) {
    slideDir = -1;
    stopMusic();
  }
}

void kavrel_Cartoon::reset() {
  slidePos = slideDir = pageFade = delay = 0;
  panel = bubbleCount = 0;
  // Parks the overlay one full height below its home position.
  if (gadget != nullptr) gadget->moveTo(gadget->x1, homeY + (gadget->y2 - gadget->y1));
  picture = nullptr;
  pictureName = nullptr;
  script = nullptr;
  stopMusic();
  music = nullptr;
  // Forgetting the name makes the next changeMusic load its piece even if it is the same one.
  musicName = nullptr;
}

void kavrel_Cartoon::setCloseButton(jboolean shown) {
  if (gadget == nullptr || !jInstanceOf(gadget, &gui_GadgetContainer::classRecord)) return;
  if (gui_Gadget* close = static_cast<gui_GadgetContainer*>(gadget)->findChildById(closeButton))
    close->setVisible(shown);
}

void kavrel_Cartoon::repaintOverlay() {
  if (gadget != nullptr) gadget->repaint();
}

void kavrel_Cartoon::repaintBubble() {
  if (gadget == nullptr) return;
  rt_image_Image* bubble = bubbleImage->target;
  gadget->invalidateInner(bubbleX, bubbleY, bubbleX + bubble->width, bubbleY + bubble->height);
}

// ---- painting ------------------------------------------------------------------------------

void kavrel_Cartoon::paint(gui_GC* gc) {
  if (picture == nullptr) return;
  rt_image_Image* page = picture->target;
  jint fade = pageFade < 0 ? -pageFade : pageFade;
  // The sign of pageFade tells only the direction, so 3 and -3 both give 128. At 6 the value is
  // 256, which no longer fits the alpha byte when shifted by 24, hence the plain black fill.
  jint dark = fade * 256 / 6;
  if (dark >= 256) {
    gc->fillRect(0, 0, page->width, page->height, nullptr, jint(0xFF000000u));
    return;
  }
  if (fade != 0)
    gc->drawImage(page, 0, 0, page->width, page->height, darkenPop, dark << 24);
  else
    gc->drawImage(page, 0, 0, rt_image_Graphics::opaquePop);
  if (delay < 0 && delay != pageEnd) {
    // A delay of -260 gives alpha 34 and -20 gives 238. Until it settles the bubble is drawn over
    // the page and not into it, so the steps do not build up on each other.
    jint alpha = (delay + bubbleFadeMs) * 256 / bubbleFadeMs;
    rt_image_Image* bubble = bubbleImage->target;
    if (alpha > 0) gc->drawImage(bubble, bubbleX, bubbleY, gc->getPOP(bubble->transparency, alpha), alpha);
  }
}
