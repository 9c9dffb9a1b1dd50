// The names below are the game's own: the host's animations are read as
// "kavrel/rovan.anm<name>", the cursors from the definitions file the game's
// "cursor.gfx" parameter names (else "kavrel/cursors"), and the cut-scenes
// from the "cartoon." parameters, kept in "kavrel/cartoon/story", with the
// pages "kavrel/cartoon/<n>.jpg".
//
// Where the bubbles land is judged by the cut-scene check, which places
// them through the game's own bubble style.
#include "tools/datacheck/ScreensCheck.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "gui/look/MCFont.h"
#include "gui/look/ResourceFontEnvironment.h"
#include "platform/Parameters.h"
#include "platform/ZipResources.h"
#include "platform/image/AnimDecoder.h"
#include "platform/image/Image.h"

namespace datacheck {
namespace {

// ---- small helpers --------------------------------------------------------------------------

std::string ansi(java_lang_String* s) { return s == nullptr ? std::string() : std::string(s->toAnsi()); }
java_lang_String* jstr(const std::string& s) { return jStringFromAnsi(s.c_str(), jint(s.size())); }

// The text of s as UTF-16 code units, so escapes such as \u2019 stay one character.
std::u16string units(java_lang_String* s) {
  std::u16string out;
  for (jint i = 0; s != nullptr && i < s->count; i++) out.push_back(char16_t(s->chars[i]));
  return out;
}

// Empty fields are kept: "a,,b" gives "a", "" and "b", and an empty string gives one empty field.
// The result therefore never has length 0, which is why element [0] may be read without a test,
// and a trailing separator adds one more field.
std::vector<std::string> split(const std::string& s, char separator) {
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    size_t at = s.find(separator, from);
    out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return out;
    from = at + 1;
  }
}

std::string trim(const std::string& s) {
  // With nothing but blanks both searches answer npos, so a is tested before it can reach substr,
  // which throws on a start past the end.
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Takes an optional '-' and at least one digit: "-5" passes, while "", "-" and "+5" do not. Blanks
// are refused as well, so the text has to be trimmed first.
bool isNumber(const std::string& s) {
  size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); i++)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// An anchor code as the init strings write it: '<', '>' or '|' and a
// number, or a plain number.
bool isAnchor(const std::string& s) {
  // "<12" and "|-3" pass; a lone "<" does not, because isNumber refuses the empty rest.
  if (s.empty()) return false;
  return (s[0] == '<' || s[0] == '>' || s[0] == '|') ? isNumber(s.substr(1)) : isNumber(s);
}

// One Report goes through all the checks, and its count is what checkScreens answers. A void check
// can write "return report.fault(...)" to report and leave in one step; without the return it goes
// on and may find more.
struct Report {
  int faults = 0;
  void fault(const std::string& where, const std::string& what) {
    fprintf(stderr, "datacheck: %s: %s\n", where.c_str(), what.c_str());
    faults++;
  }
};

// Turns a throw from the decoder, and a result that is no image, into null, so that the caller can
// name the fault and go on. An exception let through would end in checkScreens and cut off the
// checks after it.
rt_image_Image* pictureOf(rt_ZipResources* set, const std::string& name) {
  try {
    java_lang_Object* found = set->get(jstr(name));
    return jInstanceOf(found, &rt_image_Image::classRecord) ? static_cast<rt_image_Image*>(found) : nullptr;
  } catch (java_lang_Throwable*) {
    return nullptr;
  }
}

// Read from the raw entry: asking the set would hand a descriptor to its decoder.
rt_FileParameters* parametersOf(rt_ZipResources* set, const std::string& name) {
  // Null when the archive has no such entry. This must be tested before value() is called, which
  // uses its parameters without a look.
  rt_Resource* entry = set->getResource(jstr(name));
  return entry == nullptr ? nullptr : jnew<rt_FileParameters>(entry);
}

// A missing key and an empty value both come out as an empty string, so the checks treat them
// alike.
std::string value(rt_FileParameters* p, const std::string& key) { return ansi(p->get(jstr(key))); }

// Whether a rectangle of the sheet has any pixel that is not fully transparent.
bool showsSomething(rt_image_Image* image, jint x0, jint y0, jint w, jint h) {
  // Two cases are answered without reading pixels: an image whose transparency is 0, and one with
  // neither direct pixels nor indices and a palette. The second cannot be judged, so it is not
  // called blank.
  if (image->transparency == 0) return true;
  if (image->pixels == nullptr && (image->indices == nullptr || image->palette == nullptr)) return true;
  for (jint y = y0; y < y0 + h && y < image->height; y++)
    for (jint x = x0; x < x0 + w && x < image->width; x++) {
      // Rows lie scan apart, which need not be the width. With offset 10 and scan 64 the pixel x =
      // 3, y = 2 is at 10 + 128 + 3 = 141.
      jint at = image->offset + y * image->scan + x;
      if (image->pixels != nullptr) {
        if ((uint32_t(image->pixels->data[at]) >> 24) != 0) return true;
        continue;
      }
      // The mask undoes the sign of the stored byte, so -1 is index 255. An index past the palette
      // counts as visible, and the test for it comes first to keep the read inside the table.
      jint index = image->indices->data[at] & 0xFF;
      if (index >= image->palette->length || (uint32_t(image->palette->data[index]) >> 24) != 0) return true;
    }
  return false;
}

// ---- the host character ---------------------------------------------------------------------

const char* const hostAnimations[] = {"blink", "idle",  "wait1", "wait2",    "wait3",  "wait4", "dead",
                                      "victory", "scratch", "sword", "swordon",  "swordoff", "head", "bow",
                                      "clap",  "flag",  "haton", "hatoff", "scratch2", "hat"};

// The sheet is tested first, because the rectangle of each frame is worked out from its size, and
// a fault there ends the check. After that the animations are judged one by one, so a single run
// can report several. The closing loop looks from the other side, for keys of the descriptor that
// are not in the list, such as a misspelt name.
void checkHost(rt_ZipResources* set, Report& report) {
  const std::string name = "kavrel/rovan.anm";
  rt_FileParameters* descriptor = parametersOf(set, name);
  if (descriptor == nullptr) return report.fault(name, "the host's animations are not in the archive");
  rt_image_Image* sheet = pictureOf(set, value(descriptor, "image"));
  // atoi answers 0 for an absent or unreadable number; the test below refuses that before it
  // divides by it.
  jint rows = atoi(value(descriptor, "rows").c_str()), cols = atoi(value(descriptor, "cols").c_str());
  if (sheet == nullptr) return report.fault(name, "its sheet " + value(descriptor, "image") + " is not a picture");
  if (rows <= 0 || cols <= 0 || sheet->width % cols != 0 || sheet->height % rows != 0)
    return report.fault(name, "a " + std::to_string(sheet->width) + " x " + std::to_string(sheet->height) +
                                  " sheet does not divide into " + std::to_string(cols) + " x " + std::to_string(rows) +
                                  " frames");
  jint frameW = sheet->width / cols, frameH = sheet->height / rows;
  std::set<std::string> known;
  for (const char* animation : hostAnimations) {
    // Entered before the sequence is looked at, so a key with an empty value is reported as
    // missing and not a second time as unknown.
    known.insert(animation);
    std::string where = name + "<" + animation + ">";
    std::string sequence = value(descriptor, animation);
    if (sequence.empty()) {
      report.fault(where, "the animation is missing");
      continue;
    }
    jintArray* table = rt_image_AnimDecoder::sequenceTable(jstr(sequence));
    if (table->length == 0) report.fault(where, "the animation has no frames");
    for (jint i = 0; i < table->length; i++) {
      // The frame number sits in bits 20 to 29 of an entry, so it runs from 0 to 1023. Frames
      // count along the rows: with 4 columns, frame 7 is column 3 of row 1, and with frames of 32
      // x 48 its corner is at (96, 48).
      jint frame = (table->data[i] >> 20) & 0x3FF;
      // This test has to come first: a frame below the sheet would be clipped away to nothing and
      // be called blank, or pass unnoticed on a sheet without transparency.
      if (frame >= rows * cols) {
        report.fault(where, "frame " + std::to_string(frame) + " lies outside the sheet");
      } else if (!showsSomething(sheet, frame % cols * frameW, frame / cols * frameH, frameW, frameH)) {
        report.fault(where, "frame " + std::to_string(frame) + " is blank");
      }
    }
  }
  java_util_Enumeration* keys = descriptor->keys();
  while (keys->hasMoreElements()) {
    std::string key = ansi(static_cast<java_lang_String*>(keys->nextElement()));
    if (key != "image" && key != "rows" && key != "cols" && !known.count(key))
      report.fault(name, "\"" + key + "\" is no animation the host plays");
  }
}

// ---- cursors --------------------------------------------------------------------------------

const char* const cursorNames[] = {"none", "foot", "hand", "bomb", "hammer", "boot",
                                   "hand-no", "bomb-no", "hammer-no", "boot-no"};
// The "foot" picture is a strip of this many frames side by side; the other cursors are taken as
// one frame. A strip 208 wide gives frames of 16, while 210 leaves 2 over and is a fault.
constexpr jint footFrames = 13;

// An absent definition splits into one empty field and so fails the count of three. A bad anchor
// does not end the check of that cursor, so a fault in its picture can show in the same run.
void checkCursors(rt_ZipResources* set, const std::string& name, Report& report) {
  rt_FileParameters* definitions = parametersOf(set, name);
  if (definitions == nullptr) return report.fault(name, "the cursor definitions are not in the archive");
  for (const char* cursor : cursorNames) {
    std::string where = name + ": " + cursor;
    std::vector<std::string> fields = split(value(definitions, cursor), ',');
    if (fields.size() != 3) {
      report.fault(where, "wants a picture and two anchors");
      continue;
    }
    if (!isAnchor(trim(fields[1])) || !isAnchor(trim(fields[2]))) report.fault(where, "the hot spot is not two anchors");
    rt_image_Image* picture = pictureOf(set, trim(fields[0]));
    if (picture == nullptr) {
      report.fault(where, trim(fields[0]) + " is not a picture");
      continue;
    }
    jint frames = std::string(cursor) == "foot" ? footFrames : 1;
    if (picture->width % frames != 0) {
      report.fault(where, "a strip " + std::to_string(picture->width) + " wide has no " + std::to_string(frames) +
                              " frames of one width");
      continue;
    }
    jint w = picture->width / frames;
    for (jint k = 0; k < frames; k++)
      if (!showsSomething(picture, k * w, 0, w, picture->height)) report.fault(where, "frame " + std::to_string(k) + " is blank");
  }
}

// ---- cut-scenes -----------------------------------------------------------------------------

struct BubbleStyle {
  // Kept in the order of "cartoon.fonts", because a text picks a font by its position. checkGlyphs
  // reads fonts[0] without a test, so the list must hold at least one font by then.
  std::vector<gui_look_MCFont*> fonts;
};

// False means that the fonts were not all gathered, and the caller must then leave the scripts
// alone. A faulty body or tail is reported but does not change the answer, since the texts can be
// judged without it.
bool readBubbleStyle(rt_ZipResources* set, rt_FileParameters* story, BubbleStyle& style, Report& report) {
  const std::string where = "cartoon.bubble";
  std::vector<std::string> parts = split(value(story, where), ';');
  if (parts.size() != 6) {
    report.fault(where, "wants the body, the margins and four tails, separated by ';'");
    return false;
  }
  std::string body = trim(split(parts[0], ',')[0]);
  if (pictureOf(set, body) == nullptr) report.fault(where, "the body " + body + " is not a picture");
  std::vector<std::string> margins = split(parts[1], ',');
  if (margins.size() != 5) {
    report.fault(where, "wants five numbers: four margins and the least width");
    return false;
  }
  // Parts 2 to 5 are the tails, which the messages number 0 to 3.
  for (size_t i = 2; i < parts.size(); i++) {
    std::vector<std::string> tail = split(parts[i], ',');
    rt_image_Image* picture = tail.empty() ? nullptr : pictureOf(set, trim(tail[0]));
    if (picture == nullptr || tail.size() != 3 || !isAnchor(trim(tail[1])) || !isAnchor(trim(tail[2])))
      report.fault(where, "tail " + std::to_string(i - 2) + " wants a picture and two anchors");
  }
  auto* env = jnew<gui_look_ResourceFontEnvironment>(set);
  for (const std::string& entry : split(value(story, "cartoon.fonts"), ';')) {
    std::string name = trim(split(entry, ',')[0]);
    // Only an entry that starts with '!' and has a name after it is looked up, without the '!':
    // "!x,3" asks for "x".
    gui_look_MCFont* font = name.size() > 1 && name[0] == '!' ? gui_look_MCFont::fromSpec(env, jstr(name.substr(1))) : nullptr;
    if (font == nullptr) {
      report.fault("cartoon.fonts", "\"" + name + "\" is not a bitmap font of the archive");
      return false;
    }
    style.fonts.push_back(font);
  }
  return !style.fonts.empty();
}

// Reports markup the bubble fonts cannot follow and characters no font draws.
void checkGlyphs(const std::u16string& text, const BubbleStyle& style, const std::string& where, Report& report) {
  // A text starts in font 0, and "{^n}" changes the font until the next such mark, so one
  // character may be found in one stretch and missing in another.
  gui_look_MCFont* font = style.fonts[0];
  // Being a set, it gives one fault for a character however often the text repeats it.
  std::set<char16_t> missing;
  for (size_t i = 0; i < text.size(); i++) {
    char16_t c = text[i];
    if (c == '{') {
      size_t close = text.find('}', i);
      if (close == std::u16string::npos) {
        report.fault(where, "a '{' without its '}'");
        break;
      }
      // No length test is needed: close lies after i, so text[i + 1] exists, and if that is '^',
      // text[i + 2] is at worst the '}' itself.
      if (text[i + 1] == '^') {
        // One digit is read. A character below '0' wraps round to a huge number, and "{^}" gives
        // 125 - 48 = 77, so with a short font list both fail the range test and the current font
        // stays.
        size_t n = size_t(text[i + 2] - '0');
        if (n >= style.fonts.size()) report.fault(where, "font " + std::to_string(n) + " is not among cartoon.fonts");
        else font = style.fonts[n];
      }
      // Skips the whole mark, whatever it holds, so that its characters are not looked up as
      // glyphs.
      i = close;
    } else if (c >= 32) {
      jint advance = 0;
      if (!font->advanceOf(jchar(c), &advance)) missing.insert(c);
    }
  }
  for (char16_t c : missing) {
    char code[16];
    snprintf(code, sizeof code, "U+%04X", unsigned(c));
    report.fault(where, std::string("no glyph for ") + code);
  }
}

// Walks one page's script: every token known, every bubble with its text.
// Answers whether the page ends with '*' (turns on).
bool checkScript(rt_FileParameters* story, int number, const BubbleStyle& style, std::set<std::string>& usedTexts,
                 Report& report) {
  std::string n = std::to_string(number);
  std::string where = "cartoon.script." + n;
  std::string script = value(story, where);
  if (script.empty()) {
    report.fault(where, "the page has no script");
    return false;
  }
  // Panels and bubbles count from 1, and each '+' opens the next panel and restarts its bubbles.
  // On page 4 the script ":10,20,<5,>5;+;:30,40,|2,7" asks for the texts cartoon.txt.4.1.1 and
  // cartoon.txt.4.2.1.
  int panel = 1, bubble = 0;
  bool turns = false;
  for (const std::string& raw : split(script, ';')) {
    std::string token = trim(raw);
    if (token == "*") {
      turns = true;
    } else if (token == "+") {
      panel++;
      bubble = 0;
    } else if (!token.empty() && token[0] == ':') {
      std::vector<std::string> f = split(token.substr(1), ',');
      if (f.size() != 4 || !isNumber(trim(f[0])) || !isNumber(trim(f[1])) || !isAnchor(trim(f[2])) || !isAnchor(trim(f[3]))) {
        report.fault(where, "\"" + token + "\" is not a bubble: x, y and two anchors");
        continue;
      }
      // A malformed bubble does not get this far and takes no number, so those after it in the
      // panel move down by one, and one bad token can bring further faults about texts with it.
      bubble++;
      std::string key = "cartoon.txt." + n + "." + std::to_string(panel) + "." + std::to_string(bubble);
      usedTexts.insert(key);
      java_lang_String* text = story->get(jstr(key));
      if (text == nullptr) {
        report.fault(key, "the bubble has no text");
        continue;
      }
      checkGlyphs(units(text), style, key, report);
    } else if (!isNumber(token) || token[0] == '-') {
      // What is left must be a number that is not negative. An empty token fails too, so a ';' at
      // the end of a script is a fault.
      report.fault(where, "\"" + token + "\" is no script token");
    }
  }
  return turns;
}

// An item that is no number is reported and dropped, so the result can be shorter than the list.
// An empty list splits into one empty item and is reported, not taken as no entries.
std::vector<int> numbers(const std::string& list, const std::string& where, Report& report) {
  std::vector<int> out;
  for (const std::string& item : split(list, ',')) {
    if (!isNumber(trim(item))) {
      report.fault(where, "\"" + item + "\" is not a number");
      continue;
    }
    out.push_back(atoi(item.c_str()));
  }
  return out;
}

// Each number in "cartoon.sheet.episodes" is the first page of a cut-scene, which runs on as long
// as a page's script holds a '*'. With the sheets 0 and 3, and a '*' on page 0 alone, the pages 0,
// 1 and 3 are checked.
void checkCutScenes(rt_ZipResources* set, const std::string& name, Report& report) {
  rt_FileParameters* story = parametersOf(set, name);
  if (story == nullptr) return report.fault(name, "the cut-scenes are not in the archive");
  std::vector<int> sheets = numbers(value(story, "cartoon.sheet.episodes"), "cartoon.sheet.episodes", report);
  std::vector<int> chapters = numbers(value(story, "cartoon.levelsByEpisode"), "cartoon.levelsByEpisode", report);
  // one cut-scene for a lost game, one before each chapter, one for a won game
  if (sheets.size() != chapters.size() + 2)
    report.fault(name, std::to_string(chapters.size()) + " chapters want " + std::to_string(chapters.size() + 2) +
                           " cut-scenes in cartoon.sheet.episodes, not " + std::to_string(sheets.size()));
  BubbleStyle style;
  if (!readBubbleStyle(set, story, style, report)) return;
  std::set<int> done;
  std::set<std::string> usedTexts;
  for (int first : sheets) {
    // insert answers false for a page already walked, which ends the run, so pages that two
    // cut-scenes share are reported once.
    for (int n = first; done.insert(n).second; n++) {
      std::string picture = "kavrel/cartoon/" + std::to_string(n) + ".jpg";
      if (pictureOf(set, picture) == nullptr) report.fault(picture, "the page is not a picture of the archive");
      if (!checkScript(story, n, style, usedTexts, report)) break;
    }
  }
  // usedTexts is complete only when the pages have all been walked, so this search has to come
  // last; after the early return above, every text would look unused.
  java_util_Enumeration* keys = story->keys();
  while (keys->hasMoreElements()) {
    std::string key = ansi(static_cast<java_lang_String*>(keys->nextElement()));
    if (key.rfind("cartoon.txt.", 0) == 0 && !usedTexts.count(key)) report.fault(key, "no bubble shows this text");
  }
}

// The cursor definitions the layouts name: "kavrel.cursor.gfx" in "params"
// or one of the files its "include" lists.
std::string cursorDefinitions(rt_ZipResources* set) {
  // "params" is read first and its includes after it in their order, and the last file that names
  // the definitions wins. An absent include list gives one empty name, which the loop passes over.
  std::vector<std::string> files{"params"};
  if (rt_FileParameters* params = parametersOf(set, "params"))
    for (const std::string& name : split(value(params, "include"), ',')) files.push_back(trim(name));
  std::string named;
  for (const std::string& file : files)
    if (rt_FileParameters* p = file.empty() ? nullptr : parametersOf(set, file))
      if (!value(p, "kavrel.cursor.gfx").empty()) named = value(p, "kavrel.cursor.gfx");
  return named.empty() ? "kavrel/cursors" : named;
}

void checkAll(rt_ZipResources* set, Report& report) {
  checkHost(set, report);
  checkCursors(set, cursorDefinitions(set), report);
  checkCutScenes(set, "kavrel/cartoon/story", report);
}

}  // namespace

int checkScreens(rt_ZipResources* set) {
  Report report;
  // An archive without layouts is a fixture of some other check, not a game.
  if (set->getResource("params"_j) == nullptr) return 0;
  // Whatever a check does not catch itself becomes one fault here. The checks after it in checkAll
  // are then not run, but the faults counted so far stay.
  try {
    checkAll(set, report);
  } catch (java_lang_Throwable* t) {
    report.fault("the screens' data", ansi(t->toString()));
  }
  return report.faults;
}

}  // namespace datacheck
