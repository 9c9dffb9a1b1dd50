/*
 * Checks an archive's cut-scenes, host animations and cursors by loading their pictures, fonts and
 * texts with the game's classes and measuring each bubble as it would be drawn. The entry function
 * at the end loads the parameters and hands them to one Check object, whose three passes add to a
 * shared fault count. In the cut-scene pass the fonts and bubble style come first, since the page
 * scripts are tested against them. A fault is printed and counted, and checking goes on wherever
 * the remaining data can still be read.
 */
#include "tools/datacheck/CutSceneCheck.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/kavrel/Cartoon.h"
#include "game/kavrel/Cursor.h"
#include "game/kavrel/GameLayout.h"
#include "game/kavrel/Rovan.h"
#include "gui/GC.h"
#include "gui/GadgetEnvironment.h"
#include "gui/Look.h"
#include "gui/VariableParameters.h"
#include "gui/look/Font.h"
#include "gui/look/ResourceFontEnvironment.h"
#include "lib/util/InitStringTokenizer.h"
#include "platform/Parameters.h"
#include "platform/Resources.h"
#include "platform/image/Image.h"

namespace {

// Holds the state the passes share. fontCount and cartoon are filled by checkFontsAndBubble and
// stay 0 and null until then.
struct Check {
  rt_Resources* archive;
  gui_VariableParameters* params;
  int faults = 0;
  jint fontCount = 0;
  // The game's own bubble style, rendering into a cut-scene that is never
  // shown: the check places every bubble exactly as the game will.
  kavrel_Cartoon* cartoon = nullptr;

  void fault(const std::string& what) {
    fprintf(stderr, "datacheck: %s\n", what.c_str());
    faults++;
  }
  static std::string text(java_lang_String* s) { return s == nullptr ? "" : std::string(s->toAnsi()); }
  java_lang_String* get(const std::string& key) { return params->get(jStringFromAnsi(key.c_str(), jint(key.size()))); }
  std::string expand(const std::string& name) {
    return text(params->expand(jStringFromAnsi(name.c_str(), jint(name.size()))));
  }
  // The decoded picture, or null after reporting why not.
  rt_image_Image* picture(const std::string& name, const std::string& usedBy) {
    // Variables such as %G are expanded first, so messages show the real entry name. A missing
    // entry, another kind of object, an empty picture and a decoder exception all end in a fault
    // and null.
    std::string real = expand(name);
    try {
      java_lang_Object* found = archive->get(jStringFromAnsi(real.c_str(), jint(real.size())));
      if (found != nullptr && jInstanceOf(found, &rt_image_Image::classRecord)) {
        auto* image = static_cast<rt_image_Image*>(found);
        if (image->width > 0 && image->height > 0) return image;
      }
      fault(usedBy + ": " + real + " is no picture");
    } catch (java_lang_Throwable* t) {
      fault(usedBy + ": " + real + ": " + text(t->toString()));
    }
    return nullptr;
  }
  // Looks only for the entry, without decoding it or reporting anything, so it suits optional
  // content.
  bool exists(const std::string& name) {
    std::string real = expand(name);
    return archive->getResource(jStringFromAnsi(real.c_str(), jint(real.size()))) != nullptr;
  }

  // ---- cut-scenes ----

  // "{^n}" names one of the bubble fonts, "{colour}" is a colour.
  void checkMarkup(const std::string& key, const std::string& words) {
    // With two fonts loaded, "{^1}" passes and "{^2}" is a fault, since fonts count from 0. An
    // opening brace that is never closed ends the check without a fault.
    for (size_t open = words.find('{'); open != std::string::npos; open = words.find('{', open + 1)) {
      size_t close = words.find('}', open);
      if (close == std::string::npos) return;
      std::string inside = words.substr(open + 1, close - open - 1);
      try {
        java_lang_String* value = jStringFromAnsi(inside.c_str(), jint(inside.size()));
        if (!inside.empty() && inside[0] == '^') {
          jint font = rt_Parameters::parseDecimal(value->substring(1));
          if (font < 0 || font >= fontCount) fault(key + ": no bubble font " + inside.substr(1));
        } else {
          // The colour itself is dropped; only an exception from parsing it matters here.
          gui_Look::parseColor(value);
        }
      } catch (java_lang_Throwable*) {
        fault(key + ": bad markup {" + inside + "}");
      }
    }
  }

  // One page's script; true when it ends its page with '*' (a next page
  // follows).
  bool checkScript(jint n, java_lang_String* script, rt_image_Image* page) {
    std::string where = "cut-scene page " + std::to_string(n);
    auto* tokens = jnew<gui_InitStringTokenizer>(script, ';');
    // Panels and bubbles count from 1 in the text keys, and bubbles start again in each panel. On
    // page 3 the first bubble reads "cartoon.txt.3.1.1", and the first one after a "+" reads
    // "cartoon.txt.3.2.1".
    jint panel = 1, bubble = 0;
    bool pageEnds = false;
    while (tokens->hasMoreTokens()) {
      java_lang_String* token = tokens->nextToken();
      if (token == nullptr) continue;
      std::string t = text(token);
      if (t == "*") {
        // Tokens after the '*' are still checked; the flag only tells the caller to go on to the
        // next page.
        pageEnds = true;
      } else if (t == "+") {
        panel++;
        bubble = 0;
      } else if (t[0] == ':') {
        auto* fields = jnew<gui_InitStringTokenizer>(token->substring(1), ',');
        // A malformed bubble is still counted below, so the bubbles after it keep their own text
        // keys.
        if (fields->countTokens() != 4) fault(where + ": bubble " + t + " needs x, y and two anchors");
        bubble++;
        std::string key = "cartoon.txt." + std::to_string(n) + "." + std::to_string(panel) + "." + std::to_string(bubble);
        java_lang_String* words = get(key);
        if (words == nullptr) {
          fault(where + ": " + key + " is missing");
        } else {
          checkMarkup(key, text(words));
          std::string bubbleName = where + ", bubble " + std::to_string(panel) + "." + std::to_string(bubble);
          try {
            // The page is null when its picture failed, which is already reported. The text and
            // markup are checked even then.
            if (page != nullptr) placeBubble(bubbleName, token->substring(1), words, page);
          } catch (java_lang_Throwable* t) {
            fault(bubbleName + ": " + text(t->toString()));
          }
        }
      } else {
        try {
          // Whatever is not a page end, a panel step or a bubble has to be a wait, so a token that
          // does not parse as a number is unknown.
          if (rt_Parameters::parseDecimal(token) < 0) fault(where + ": negative wait " + t);
        } catch (java_lang_Throwable*) {
          fault(where + ": unknown token " + t);
        }
      }
    }
    return pageEnds;
  }

  void checkCutScenes() {
    java_lang_String* list = get("cartoon.sheet.episodes");
    if (list == nullptr) return;
    // Has to run before any script: checkMarkup compares against fontCount, and placeBubble does
    // nothing while cartoon is null.
    checkFontsAndBubble();
    auto* numbers = jnew<gui_InitStringTokenizer>(list, ',');
    while (numbers->hasMoreTokens()) {
      jint first = numbers->nextInt(-1);
      // Each listed number starts a run of consecutive pages that lasts as long as scripts end
      // with '*'. A run starting at 5 stops after page 104 at the latest, and a negative start is
      // skipped.
      for (jint n = first; n >= 0 && n < first + 100; n++) {
        java_lang_String* script = get("cartoon.script." + std::to_string(n));
        if (script == nullptr) {
          fault("cut-scene page " + std::to_string(n) + " has no script");
          break;
        }
        rt_image_Image* page = picture("%G/cartoon/" + std::to_string(n) + ".jpg", "cut-scene page " + std::to_string(n));
        if (!checkScript(n, script, page)) break;
      }
    }
  }

  void checkFontsAndBubble() {
    auto* env = jnew<gui_look_ResourceFontEnvironment>(archive);
    if (java_lang_String* fonts = get("cartoon.fonts")) {
      auto* specs = jnew<gui_InitStringTokenizer>(fonts, ';');
      while (specs->hasMoreTokens()) {
        java_lang_String* spec = specs->nextToken();
        // Counted before loading, so an empty or broken entry keeps its number and "{^n}" still
        // refers to the same place in the list.
        fontCount++;
        if (spec != nullptr && gui_look_Font::fromSpec(env, spec) == nullptr) fault("bubble font " + text(spec) + " does not load");
      }
    }
    if (java_lang_String* bubble = get("cartoon.bubble")) {
      makeBubbleStyle(bubble);
      auto* parts = jnew<gui_InitStringTokenizer>(bubble, ';');
      for (jint i = 0; parts->hasMoreTokens(); i++) {
        // With ',' pushed, only the name at the front of the part is read; the separator is popped
        // again before the next part. The first two parts are not tails, so pictures are looked up
        // from the third on.
        parts->pushSeparator(',');
        java_lang_String* name = parts->nextToken();
        parts->popSeparator();
        if (i >= 2 && name != nullptr) picture(text(name), "bubble tail");
      }
    }
  }

  // The cut-scene's fonts and bubble style as the game reads them.
  void makeBubbleStyle(java_lang_String* spec) {
    // The style is built on a bare cartoon, so the environment, the bubble image and the fonts are
    // put in place before the style is configured.
    cartoon = jnew<kavrel_Cartoon>();
    cartoon->environment = jnew<gui_GadgetEnvironment>(nullptr, archive, params);
    cartoon->bubbleImage = jnew<gui_GC>(1, 1);
    auto* specs = jnew<gui_InitStringTokenizer>(orEmpty(get("cartoon.fonts")), ';');
    cartoon->fonts = jNewArray<java_lang_Object*>(specs->countTokens());
    for (jint i = 0; i < cartoon->fonts->length; i++) {
      java_lang_String* font = specs->nextToken();
      // An empty entry leaves a null slot instead of moving the later fonts down.
      cartoon->fonts->data[i] = font == nullptr ? nullptr : gui_look_Font::fromSpec(cartoon->environment, font);
    }
    cartoon->bubbleStyle = jnew<kavrel_Cartoon_Bubble>(cartoon);
    try {
      cartoon->bubbleStyle->configure(spec);
    } catch (java_lang_Throwable* t) {
      fault("cartoon.bubble: " + text(t->toString()));
      // Without a usable style no bubble can be measured, and null makes placeBubble return at
      // once.
      cartoon = nullptr;
    }
  }
  static java_lang_String* orEmpty(java_lang_String* s) { return s != nullptr ? s : ""_j; }

  struct Placed {
    jint x, y, width, height;
  };
  // Renders the text as the cut-scene does and answers the rectangle the
  // bubble, its tail included, takes on the page.
  Placed render(java_lang_String* words, jint x, jint y, jint ax, jint ay) {
    cartoon->bubbleStyle->render(words, x, y, ax, ay);
    // Read only after rendering, because the size wanted is that of the bubble just drawn.
    rt_image_Image* drawn = cartoon->bubbleImage->target;
    return {cartoon->bubbleX, cartoon->bubbleY, drawn->width, drawn->height};
  }
  jint tallestTail() {
    jint tallest = 0;
    // Null slots are passed over. A result of 0 means there is no tail to measure, and placeBubble
    // then skips its tail tests.
    for (jint t = 0; t < cartoon->bubbleStyle->tails->length; t++)
      if (rt_image_Image* tail = cartoon->bubbleStyle->tails->data[t]) tallest = std::max(tallest, tail->height);
    return tallest;
  }

  // The bubble token's fields are read as the cut-scene reads them. A
  // bubble must stay on its page, and its tail must hang out of the body
  // on the side it points to, still touching the body and clear of the
  // text: a tail that ends inside the body lies over the last words.
  void placeBubble(const std::string& where, java_lang_String* fields, java_lang_String* words, rt_image_Image* page) {
    if (cartoon == nullptr) return;
    auto* f = jnew<gui_InitStringTokenizer>(fields, ',');
    // The declarators are evaluated from left to right, so the fields are taken in the order x, y,
    // horizontal anchor, vertical anchor.
    jint x = f->nextInt(0), y = f->nextInt(0), ax = f->nextAnchor(), ay = f->nextAnchor();
    // The same words are rendered twice: first with a neutral anchor, to get the height of the
    // body alone, then as the script places them. The difference in height is how far the tail
    // hangs out.
    Placed body = render(words, 0, 0, 0, gui_InitStringTokenizer::parseAnchor("|0"_j));
    Placed whole = render(words, x, y, ax, ay);
    // A bubble that ends exactly at the right or bottom edge still fits.
    if (whole.x < 0 || whole.y < 0 || whole.x + whole.width > page->width || whole.y + whole.height > page->height)
      fault(where + ": the bubble (" + std::to_string(whole.x) + ", " + std::to_string(whole.y) + ") to (" +
            std::to_string(whole.x + whole.width) + ", " + std::to_string(whole.y + whole.height) + ") leaves the " +
            std::to_string(page->width) + " x " + std::to_string(page->height) + " page");
    jint mode = ay & 3;  // 0 a tail above the body, 1 below it, else none
    if (mode >= 2 || tallestTail() == 0) return;
    bool down = mode == 1;
    // The tip belongs at row y, so with a tail below, y must be the bottom of the whole rectangle,
    // and with a tail above, its top.
    jint tipRow = y - whole.y;
    jint overhang = whole.height - body.height;
    jint margin = down ? cartoon->bubbleStyle->margins->y2 : cartoon->bubbleStyle->margins->y1;
    // Take a body of 60 rows, a whole of 72 and a tail of 20. The overhang is 12, so 8 tail rows
    // lie over the body: a margin of 10 on that side hides them, a margin of 6 lets them reach the
    // text. An overhang of 20 or more would leave the tail not overlapping the body at all.
    if (overhang <= 0 || tipRow != (down ? whole.height : 0))
      fault(where + ": the tail does not hang out of its bubble toward its tip");
    else if (overhang >= tallestTail())
      fault(where + ": the tail floats apart from its bubble");
    else if (tallestTail() - overhang > margin)
      fault(where + ": the tail reaches into the text");
  }

  // ---- host and cursor ----

  void checkHost() {
    // An archive without the host's file is accepted, and none of its animations are then asked
    // for.
    if (!exists("%G/rovan.anm")) return;
    for (jint n = 0; n < kavrel_Rovan::animationCount; n++) {
      rt_image_Image* image = picture("%G/rovan.anm<" + text(kavrel_Rovan::nameOf(n)) + ">", "host character");
      // A picture that decodes is not enough here; it must also carry a frame table.
      if (image != nullptr && image->frameTable == nullptr) fault("host animation " + text(kavrel_Rovan::nameOf(n)) + " has no frames");
    }
  }

  void checkCursor() {
    java_lang_String* fileName = get("kavrel.cursor.gfx");
    if (fileName == nullptr) return;
    rt_FileParameters* file;
    try {
      // The cursor names are looked up in this separate file, not in the shared parameters, so a
      // file that cannot be read ends the cursor check after one fault.
      file = jnew<rt_FileParameters>(archive, fileName);
    } catch (java_lang_Throwable* t) {
      fault("cursor file " + text(fileName) + ": " + text(t->toString()));
      return;
    }
    for (jint i = 0; i < kavrel_Cursor::nameCount; i++) {
      java_lang_String* name = kavrel_Cursor::nameAt(i);
      if (name == nullptr) continue;
      java_lang_String* value = file->get(name);
      if (value == nullptr) {
        fault("cursor " + text(name) + " is missing from " + text(fileName));
        continue;
      }
      auto* fields = jnew<gui_InitStringTokenizer>(value, ',');
      // Only the first comma-separated field is the picture's name; the others are not checked.
      rt_image_Image* image = picture(text(fields->nextToken()), "cursor " + text(name));
      // Index 1 is the foot cursor, a strip of frames side by side. With 13 frames a width of 338
      // divides into 26 each, while 340 leaves 2 over and is a fault.
      if (image != nullptr && i == 1 && image->width % kavrel_Cursor::footFrameCount != 0)
        fault("the foot cursor's strip is not 13 equal frames wide");
    }
  }
};

}  // namespace

// The parameters as the game sees them: "params" and its includes, with
// the layouts' '%' variables.
int checkCutScenesHostAndCursor(rt_Resources* archive) {
  auto* files = jnew<rt_FileParameters>();
  auto* params = jnew<gui_VariableParameters>(files);
  try {
    params->processIncludes(archive, files, "params"_j);
  } catch (java_lang_RuntimeException*) {
    // Parameters that cannot be loaded count as no faults here.
    return 0;
  }
  // Tested only after the includes are read, since the decision rests on the keys they brought in.
  // An archive that does not host the game has nothing to check.
  if (!kavrel_GameLayout::hostsGame(files->keys())) return 0;
  Check check{archive, params};
  check.checkCutScenes();
  check.checkHost();
  check.checkCursor();
  return check.faults;
}
