/*
 * Plays a scripted hint animation: a step moves the pointer or reads script commands, lets the
 * small cave run one turn, then redraws. Commands leave their results in shared fields (the cells,
 * the pointer's move, the rotation, the wait), and the drawing reads these. The cave is rendered
 * at full scale into one buffer, shrunk into the control's picture and overlaid with the pointer;
 * painting just copies that picture out. The level must be set for a cave to appear, and a script
 * must be started before steps do anything. Wait, rotation and pointer moves each hold the script
 * back in their own way.
 */
#include "game/kavrel/BubbleAnim.h"

#include <cmath>
#include <cstdint>

#include "game/kavrel/Level.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/Rnd.h"
#include "game/kavrel/SubPixel256.h"
#include "gui/GC.h"
#include "gui/GadgetEnvironment.h"
#include "gui/GadgetParameters.h"
#include "lib/util/InitStringTokenizer.h"
#include "platform/image/Graphics.h"
#include "platform/image/pop/Alpha.h"
#include "platform/image/pop/Opaque2.h"

J_DEFINE_CLASS(kavrel_BubbleAnim, gui_control_Static, nullptr)

namespace {

rt_image_pop_Opaque2* opaque2 = nullptr;

rt_image_pop_Opaque2* opaqueCopy() {
  if (opaque2 == nullptr) opaque2 = jnew<rt_image_pop_Opaque2>();
  return opaque2;
}

// Gives -1 for a character that is no digit of the base: 'g' has value 16, so it fails in base 16
// but passes in base 32. Both letter cases count, and 99 stands above any base used here.
jint digitOf(jchar c, jint base) {
  jint v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'z' ? c - 'a' + 10 : c >= 'A' && c <= 'Z' ? c - 'A' + 10 : 99;
  return v < base ? v : -1;
}

// The comma-separated field i of text, trimmed; null past the end.
java_lang_String* fieldOf(java_lang_String* text, jint i) {
  // Each pass moves from just past one more comma, so for "a,b,c" and i = 2 it ends at 4, the
  // start of "c". An empty field gives an empty string, not null, and numberOf treats both alike.
  jint from = 0;
  for (; i > 0; i--) {
    from = text->indexOf(',', from);
    if (from < 0) return nullptr;
    from++;
  }
  jint end = text->indexOf(',', from);
  return text->substring(from, end < 0 ? text->count : end)->trim();
}

// The result is a packed number whose value sits above the two lowest bits. Callers that want a
// plain count shift it right by 2, and fallbacks are written in the same form: 1 * 4 + 3 is 7, and
// 7 >> 2 is 1.
jint numberOf(java_lang_String* text, jint fallback) {
  if (text == nullptr || text->count == 0) return fallback;
  return gui_InitStringTokenizer::parseAnchor(text);
}

}  // namespace

kavrel_BubbleAnim::kavrel_BubbleAnim(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_control_Static(environment, id, name),
      cells(jNewArray<jint>(kavrel_Level::gridSize)),
      previous(jNewArray<jint>(kavrel_Level::gridSize)),
      scaler(jnew<kavrel_SubPixel256>()),
      rnd(jnew<kavrel_Rnd>()),
      redrawGrid(jNewArray<jint>(kavrel_Level::gridSize)) {
  // The fixed seed gives every new animation the same random sequence. Starting another script
  // does not seed again, so the sequence runs on.
  rnd->setSeed(0x5DEECE66DLL);
  // Gives the drawing code valid pictures before configure() replaces them with ones of the real
  // size.
  makePictures(small, small);
}

jint kavrel_BubbleAnim::sizeWord() { return kavrel_Level::makeSize(cellsWide, cellsWide); }

// Replaces all four pictures, so whatever was drawn is lost and redrawAll has to be set. An inner
// area that is empty or negative still gets a picture of one pixel.
void kavrel_BubbleAnim::makePictures(jint w, jint h) {
  buffer = jnew<rt_image_Graphics>(jnew<rt_image_Image>(side, side, 0));
  picture = jnew<rt_image_Graphics>(jnew<rt_image_Image>(w > 0 ? w : 1, h > 0 ? h : 1, 0));
  before = jnew<rt_image_Graphics>(jnew<rt_image_Image>(small, small, 0));
  // A picture of its own: sharing the miniature's pixels would leave the
  // turned picture's pixels in the next miniature drawn.
  after = jnew<rt_image_Graphics>(jnew<rt_image_Image>(small, small, 0));
  redrawAll = true;
}

// ---- the layout ---------------------------------------------------------------------------------

jArray<rt_image_Image*>* kavrel_BubbleAnim::framesOf(java_lang_String* spec) {
  // Every failure here returns an empty array, never null, so configure() can read the length
  // without a check. The frame fields are still null when their parameter was absent, which is why
  // the drawing code tests for both.
  if (spec == nullptr || spec->count == 0) return jNewArray<rt_image_Image*>(0);
  jint bar = spec->indexOf('|');
  java_lang_String* name = (bar < 0 ? spec : spec->substring(0, bar))->trim();
  jint cols = 1, rows = 1;
  if (bar >= 0) {
    java_lang_String* grid = spec->substring(bar + 1)->trim();
    jint x = grid->indexOf('x');
    cols = numberOf(x < 0 ? grid : grid->substring(0, x)->trim(), 1 * 4 + 3) >> 2;
    rows = x < 0 ? 1 : numberOf(grid->substring(x + 1)->trim(), 1 * 4 + 3) >> 2;
  }
  if (cols < 1) cols = 1;
  if (rows < 1) rows = 1;
  java_lang_Object* found = environment == nullptr ? nullptr : environment->getResource(name);
  if (found == nullptr || !jInstanceOf(found, &rt_image_Image::classRecord)) return jNewArray<rt_image_Image*>(0);
  auto* image = static_cast<rt_image_Image*>(found);
  // Whole division drops the remainder: an image 103 wide in 4 columns gives frames of 25, and the
  // last 3 pixel columns are unused. More columns than pixels would give width 0, which the next
  // line turns away.
  jint fw = image->width / cols, fh = image->height / rows;
  if (fw <= 0 || fh <= 0) return jNewArray<rt_image_Image*>(0);
  auto* frames = jNewArray<rt_image_Image*>(cols * rows);
  for (jint r = 0; r < rows; r++)
    for (jint c = 0; c < cols; c++) frames->data[r * cols + c] = jnew<rt_image_Image>(image, c * fw, r * fh, fw, fh);
  return frames;
}

void kavrel_BubbleAnim::configure(gui_GadgetParameters* params) {
  gui_control_Static::configure(params);
  makePictures(width(), height());
  java_lang_String* pointer = params->get("pointer"_j);
  if (pointer != nullptr) {
    pointerFrames = framesOf(fieldOf(pointer, 0));
    clickFrames = framesOf(fieldOf(pointer, 3));
    jint pw = pointerFrames->length > 0 ? pointerFrames->data[0]->width : 0;
    jint ph = pointerFrames->length > 0 ? pointerFrames->data[0]->height : 0;
    // The hot spot is resolved against the size of the first pointer frame, and that one result
    // serves all frames.
    hotX = gui_InitStringTokenizer::resolveAnchor(numberOf(fieldOf(pointer, 1), 3), 0, pw);
    hotY = gui_InitStringTokenizer::resolveAnchor(numberOf(fieldOf(pointer, 2), 3), 0, ph);
    jint cw = clickFrames->length > 0 ? clickFrames->data[0]->width : 0;
    jint ch = clickFrames->length > 0 ? clickFrames->data[0]->height : 0;
    // The offset runs from the pointer image's corner to the click image's corner, so both hot
    // spots fall on the same point. With a pointer hot spot at 4 and a click hot spot at 10, the
    // click image is drawn 6 pixels further left.
    clickDX = hotX - gui_InitStringTokenizer::resolveAnchor(numberOf(fieldOf(pointer, 4), 3), 0, cw);
    clickDY = hotY - gui_InitStringTokenizer::resolveAnchor(numberOf(fieldOf(pointer, 5), 3), 0, ch);
    jint steps = numberOf(fieldOf(pointer, 6), 1 * 4 + 3) >> 2;
    // At least 1, because drawPointer() divides by it.
    clickFrameSteps = steps < 1 ? 1 : steps;
  }
  java_lang_String* images = params->get("images"_j);
  if (images != nullptr) stills = framesOf(images->trim());
}

// ---- the script's start -------------------------------------------------------------------------

void kavrel_BubbleAnim::command(jint code, jint value, java_lang_Object* obj) {
  if (code != CMD_SET_VALUE) {
    gui_control_Static::command(code, value, obj);
    return;
  }
  // An object that is not a character array counts as no script, which stops the animation and
  // hides the control.
  start(obj != nullptr && jInstanceOf(obj, jArrayRecordOf<jchar>()) ? static_cast<jcharArray*>(obj) : nullptr);
}

// Parks the hidden pointer at the middle of the bottom edge, so the next move slides in from
// there. Clearing moveSteps also lets step() read the script again.
void kavrel_BubbleAnim::pointerHome() {
  pointerOn = false;
  pointerX = width() / 2;
  pointerY = height();
  pointerFrame = 0;
  moveSteps = movePhase = 0;
}

// The cells keep their old contents, but with caveLoaded false they are neither run nor drawn
// until a section is read. script and scriptText share scriptPos, so both must hold the same
// characters for as long as the script runs.
void kavrel_BubbleAnim::start(jcharArray* newScript) {
  script = newScript;
  scriptText = newScript == nullptr ? nullptr : jnew<java_lang_String>(newScript, 0, newScript->length);
  scriptPos = 0;
  wait = 0;
  rotation = 0;
  stillIndex = -1;
  pointerHome();
  setState(0);
  large = false;
  frameCount = 0;
  skipNext = false;
  caveLoaded = false;
  redrawAll = true;
  setVisible(newScript != nullptr);
}

// ---- checking a script ---------------------------------------------------------------------------

namespace {

// The digits each command takes: 'h' a hex digit, 'n' a cell number 0-8,
// 'b' a base-32 digit, 'x' a cave character.
const char* argumentsOf(jchar command) {
  // Must agree with what readCommand() consumes for each command. An empty string means a known
  // command without arguments, null an unknown one.
  switch (command) {
    case '=': return "hhxh";
    case 'P': return "hh";
    case 'c': case 'm': return "n";
    case 'p': case 'w': return "h";
    case 'i': return "b";
    case 'A': case 'a': case 'F': case 'f': case 'R': case 'r': case '^': case 'v': case 'h': case 's': return "";
    default: return nullptr;
  }
}

java_lang_String* scriptFault(const char* what, jint at) {
  return jnew<java_lang_StringBuffer>()->append("hint animation: ")->append(what)->append(" at ")->append(at)->toString();
}

}  // namespace

java_lang_String* kavrel_BubbleAnim::checkScript(kavrel_Level* level, jcharArray* script) {
  auto* text = jnew<java_lang_String>(script, 0, script->length);
  jint pos = 0;
  while (pos < script->length) {
    if (script->data[pos] != ':') {
      try {
        // With null for the cells the section is only read, not stored. The returned position is
        // where checking goes on.
        pos = level->parseRichRows(nullptr, text, pos, sizeWord());
      } catch (java_lang_Throwable* t) {
        return jnew<java_lang_StringBuffer>()->append("hint animation: ")->append(t->getMessage())->toString();
      }
      continue;
    }
    // Keeps the position of the colon, so a fault names the start of the command and not the
    // argument that failed.
    jint at = pos++;
    if (pos >= script->length) return scriptFault("':' ends the script", at);
    const char* arguments = argumentsOf(script->data[pos++]);
    if (arguments == nullptr) return scriptFault("an unknown command", at);
    for (const char* a = arguments; *a != 0; a++) {
      if (pos >= script->length) return scriptFault("a command lacks its arguments", at);
      jchar c = script->data[pos++];
      jboolean good = *a == 'h' ? digitOf(c, 16) >= 0 : *a == 'n' ? digitOf(c, 9) >= 0 : *a == 'b' ? digitOf(c, 32) >= 0 : c < 128;
      if (!good) return scriptFault("a command's argument is out of range", at);
    }
  }
  return nullptr;
}

// ---- the step -----------------------------------------------------------------------------------

void kavrel_BubbleAnim::step() {
  if (script == nullptr) return;
  // While the pointer moves or clicks, the script is not read, but the cave runs on beneath it.
  // During a rotation both the script and the cave stand still.
  if (pointerOn && moveSteps != 0) {
    advancePointer();
    if (rotation == 0) caveStep();
  } else if (rotation == 0) {
    runScript();
    // Tested again because runScript() may just have begun a rotation, and the cave must not move
    // on before its turned picture is taken.
    if (rotation == 0) caveStep();
  }
  draw();
}

// The sign of moveSteps tells the phase: above 0 a move of that many steps, below 0 a click of
// that many, 0 at rest. Three click frames of 2 steps each give -6, and the click ends when
// movePhase reaches 6.
void kavrel_BubbleAnim::advancePointer() {
  movePhase++;
  if (moveSteps < 0) {
    if (movePhase >= -moveSteps) moveSteps = movePhase = 0;
    return;
  }
  if (movePhase < moveSteps) return;
  // The position changes only when the move is complete; until then drawPointer() works out the
  // points between from the start and movePhase.
  pointerX += moveDX;
  pointerY += moveDY;
  movePhase = 0;
  jint clickLength = clickFrames == nullptr ? 0 : clickFrames->length * clickFrameSteps;
  moveSteps = clicking && clickLength > 0 ? -clickLength : 0;
}

void kavrel_BubbleAnim::caveStep() {
  if (level != nullptr && caveLoaded) level->simulateMini(cells, sizeWord(), rnd);
}

// ---- the script ---------------------------------------------------------------------------------

jboolean kavrel_BubbleAnim::reversedGravity() {
  return level != nullptr && level->settings != nullptr && level->settings->reverseGravity;
}

// A missing digit reads as 0 without moving on; a bad one also reads as 0 but is consumed.
jint kavrel_BubbleAnim::hexDigit() {
  if (scriptPos >= script->length) return 0;
  jint v = digitOf(script->data[scriptPos++], 16);
  return v < 0 ? 0 : v;
}

void kavrel_BubbleAnim::runScript() {
  // Below 0 the script has stopped until start() is called; above 0 it counts down. A wait of 7
  // skips six steps and reads on in the seventh.
  if (wait < 0) return;
  if (wait > 0 && --wait > 0) return;
  // Each pass through the script either waits or ends it; a script that
  // never waits runs once a step.
  jint restarts = 0;
  // Reaching the end a second time leaves the loop, so a script without any pause cannot hold up
  // the program. An empty script stops for good at once.
  while (restarts < 2) {
    if (scriptPos >= script->length) {
      pointerHome();
      scriptPos = 0;
      restarts++;
      if (script->length == 0) {
        wait = -1;
        return;
      }
      continue;
    }
    jboolean goOn = script->data[scriptPos] == ':' ? readCommand() : readSection();
    if (!goOn) return;
  }
}

// A cave section: read into the miniature unless skipped. False when the
// script pauses after it.
jboolean kavrel_BubbleAnim::readSection() {
  if (level == nullptr) {
    // Without a level the length of the section cannot be found, so the rest of the script is
    // passed over.
    scriptPos = script->length;
    return true;
  }
  jboolean skip = skipNext;
  skipNext = false;
  jint end;
  try {
    end = level->parseRichRows(skip ? nullptr : cells, scriptText, scriptPos, sizeWord());
  } catch (java_lang_Throwable*) {
    // A broken section ends the script here; the data check reports it.
    wait = -1;
    return false;
  }
  scriptPos = end;
  if (skip) return true;
  caveLoaded = true;
  // A new cave takes the place of any still picture.
  stillIndex = -1;
  // A short move is still under way here, so no pause is added: its own steps hold the script back
  // once reading stops.
  if (pointerOn && moveSteps != 0) return true;
  wait = sectionPause;
  return false;
}

// True when the script goes on reading: the move is short (stretched to
// the shortest move) or a click on the spot.
jboolean kavrel_BubbleAnim::moveTo(jint n, jboolean click) {
  pointerOn = true;
  // Cells are 20 pixels apart, the 50 of the full-scale cave times 0.4. For n = 5 the target is
  // one cell right of the centre and level with it.
  jint tx = width() / 2 + ((n % 3) - 1) * 20, ty = height() / 2 + (n / 3 - 1) * 20;
  moveDX = tx - pointerX;
  moveDY = ty - pointerY;
  clicking = click;
  movePhase = 0;
  if (moveDX == 0 && moveDY == 0) {
    jint clickLength = clickFrames == nullptr ? 0 : clickFrames->length * clickFrameSteps;
    moveSteps = click && clickLength > 0 ? -clickLength : 0;
    return true;
  }
  jdouble distance = std::sqrt(jdouble(moveDX) * moveDX + jdouble(moveDY) * moveDY);
  // A move of 40 pixels takes 12 steps and pauses the script. One of 20 pixels would take 6, so it
  // is stretched to 7 and the script reads on, which lets a cave section change while the pointer
  // travels.
  moveSteps = jint(std::lround(distance * stepsPerPixel));
  if (moveSteps >= sectionPause) return false;
  moveSteps = sectionPause;
  return true;
}

// One ':' command; false when the script pauses.
jboolean kavrel_BubbleAnim::readCommand() {
  scriptPos++;
  if (scriptPos >= script->length) return true;
  jchar c = script->data[scriptPos++];
  switch (c) {
    case '=': {
      jint column = hexDigit(), row = hexDigit();
      jchar element = scriptPos < script->length ? script->data[scriptPos++] : ' ';
      jint variation = hexDigit();
      if (column < cellsWide && row < cellsWide && element < 128) {
        // The character's cell word keeps its low 28 bits and the variation fills the top 4. The
        // shift is done unsigned because a variation of 8 or more reaches the sign bit.
        jint word = kavrel_Level::characterTable->data[element] & 0x0FFFFFFF;
        cells->data[kavrel_Level::cellIndex(row + 1, column + 1)] = word | jint(uint32_t(variation) << 28);
      }
      return true;
    }
    case 'A': setState(1); return true;
    case 'a': setState(0); return true;
    case 'F': large = true; return true;
    case 'f': large = false; return true;
    case 'P': {
      // The digits are read before the skip test, so a skipped command still moves scriptPos past
      // its arguments; c and m do the same.
      jint x = hexDigit(), y = hexDigit();
      if (skipNext) {
        skipNext = false;
        return true;
      }
      // Grid point 2, 2 is the centre, so P00 lies 40 pixels left of it and 40 above. This places
      // the pointer without showing it; a c or m command does that.
      pointerX = width() / 2 + (x - 2) * 20;
      pointerY = height() / 2 + (y - 2) * 20;
      return true;
    }
    case 'R':
    case 'r':
      // The buffer still holds the cave as last drawn, while the cells may already carry changes
      // from = commands. It has to be saved now, since the first step of drawRotation() renders
      // over it.
      before->drawTransformed(buffer, 0, 0, 0.4, 0, 0, 0.4, 0, 0, side, side, scaler, 256);
      rotation = c == 'R' ? -1 : 1;
      return false;
    // Paired with v, this picks one of two moves: in ":^:c1:v:c7" normal gravity skips c1 and
    // plays c7, and reversed gravity does the opposite.
    case '^': skipNext = !reversedGravity(); return true;
    case 'v': skipNext = reversedGravity(); return true;
    case 'c':
    case 'm': {
      jint n = hexDigit();
      if (skipNext) {
        skipNext = false;
        return true;
      }
      // hexDigit() can give up to 15, so larger numbers are held to the last cell.
      return moveTo(n > 8 ? 8 : n, c == 'c');
    }
    case 'h': pointerHome(); return true;
    case 'i': {
      jint v = scriptPos < script->length ? digitOf(script->data[scriptPos++], 32) : -1;
      // A character that is no base-32 digit gives -1, which brings the cave back.
      stillIndex = v < 0 ? -1 : v;
      return true;
    }
    case 'p': pointerFrame = hexDigit(); return true;
    case 's': wait = -1; return false;
    case 'w': {
      jint n = hexDigit();
      if (n == 0) return true;
      wait = sectionPause * n;
      return false;
    }
    default: return true;
  }
}

// ---- drawing --------------------------------------------------------------------------------------

void kavrel_BubbleAnim::draw() {
  if (stillIndex < 0) {
    if (rotation != 0)
      drawRotation();
    else
      drawCave();
  } else {
    picture->clear(0);
    // A number past the last still leaves the picture blank rather than failing.
    if (stills != nullptr && stillIndex < stills->length) {
      rt_image_Image* still = stills->data[stillIndex];
      picture->drawImage(still, (picture->width - still->width) / 2, (picture->height - still->height) / 2,
                         picture->getPOP(still->transparency, 256), 256);
    }
    redrawAll = true;
  }
  drawPointer();
  repaint();
}

void kavrel_BubbleAnim::drawCave() {
  if (level != nullptr && caveLoaded) {
    level->renderMini(cells, redrawGrid, sizeWord(), buffer, frameCount);
    frameCount++;
  }
  if (redrawAll) {
    picture->clear(0);
    redrawAll = false;
  }
  jint box = large ? largeSide : small;
  // The 250-pixel cave is scaled by 0.4 for the small picture and by 0.8 for the large one.
  jdouble scale = jdouble(box) / side;
  picture->drawTransformed(buffer, (picture->width - box) / 2, (picture->height - box) / 2, scale, 0, 0, scale, 0, 0,
                           side, side, scaler, 256);
}

// The old picture turns away by a quarter while the new one turns in and
// fades up, easing out.
void kavrel_BubbleAnim::drawRotation() {
  jint phase = rotation < 0 ? -rotation : rotation;
  // The new picture is taken once, in the first step, and turned from then on without rendering
  // the cave again.
  if (phase == 1) {
    if (level != nullptr && caveLoaded) level->renderMini(cells, redrawGrid, sizeWord(), buffer, frameCount++);
    after->drawTransformed(buffer, 0, 0, 0.4, 0, 0, 0.4, 0, 0, side, side, scaler, 256);
  }
  // The turn covers phases 1 to 14 and slows towards the end: phase 1 gives e = 15 and about 11
  // degrees, phase 14 gives e = 2 and about 89. The new picture stays a quarter turn behind, so it
  // arrives upright as its strength climbs from 16 to 224 of 256.
  jint e = 16 - phase;
  jdouble a = (256 - e * e) * M_PI / 512;
  if (rotation < 0) a = -a;
  jdouble turnIn = rotation > 0 ? a - M_PI / 2 : a + M_PI / 2;
  jint x = (picture->width - small) / 2, y = (picture->height - small) / 2;
  picture->clear(0);
  picture->drawRotated(before, x, y, jfloat(a), rt_image_Graphics::alphaPop, 256);
  picture->drawRotated(after, x, y, jfloat(turnIn), rt_image_Graphics::alphaPop, phase * 16);
  phase++;
  if (phase >= 15) {
    rotation = 0;
    redrawAll = true;
  } else {
    rotation = rotation < 0 ? -phase : phase;
  }
}

void kavrel_BubbleAnim::drawPointer() {
  if (!pointerOn || pointerFrames == nullptr || pointerFrames->length == 0) return;
  jint x = pointerX - hotX, y = pointerY - hotY;
  if (moveSteps > 0) {
    // Adds the share of the move done so far: 40 pixels at phase 3 of 12 gives 10. Multiplying
    // before dividing in floating point keeps the fraction until it is rounded.
    x += jint(std::lround(jdouble(movePhase) * moveDX / moveSteps));
    y += jint(std::lround(jdouble(movePhase) * moveDY / moveSteps));
  }
  // A frame number the image does not have falls back to the first frame.
  rt_image_Image* frame = pointerFrames->data[pointerFrame < pointerFrames->length ? pointerFrame : 0];
  picture->drawImage(frame, x, y, picture->getPOP(frame->transparency, 256), 256);
  if (moveSteps < 0 && clickFrames != nullptr && clickFrames->length > 0) {
    jint index = movePhase / clickFrameSteps;
    rt_image_Image* click = clickFrames->data[index < clickFrames->length ? index : clickFrames->length - 1];
    picture->drawImage(click, x + clickDX, y + clickDY, picture->getPOP(click->transparency, 256), 256);
  }
  // The pointer's pixels go at the next drawing.
  redrawAll = true;
}

void kavrel_BubbleAnim::paint(gui_GC* gc) {
  // The base class paints afterwards, so anything it draws lies on top of the animation.
  if (picture != nullptr) gc->drawImage(picture, inner->x1, inner->y1, opaqueCopy(), 256);
  gui_control_Static::paint(gc);
}
