// Plays a level without a screen from recorded input and reports how it
// ended, so that the tests can replay every level's solution.
//
//   caverun [--archive dl.bin] [--expect OUTCOME] [--max-steps N] [--cave]
//           [--check key=value,...] LEVEL (INPUT | --input-file FILE)
//
// LEVEL is a level file on disk, or with --archive an entry of a packed
// archive. INPUT is in the demo format: seed high, separator, seed low,
// separator, fast-forward seconds, then command letters with repeat counts
// (l r u d move, L R U D act in place, w wait, x give up, g e h b tools).
// Prints the outcome (completed, died, timeout, ended, skipped, limit), the
// steps, score, diamonds still needed, lives and the cave's hash, and for a
// completed level when the exit was reached, the time left and the diamonds
// to spare. The exit
// code is 0 when the outcome is the expected one (completed by default) and
// every --check holds (score, exit-step, seconds-left, spare: the figures
// printed), 1 when not, 2 for a usage or file error. A solution file's line
// "# checks: key=value ..." is checked as well.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "game/kavrel/CaveRun.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/PlayerInfo.h"
#include "platform/Resource.h"
#include "platform/ZipResources.h"
#include "runtime/J.h"

namespace {

bool readFile(const char* path, std::string& into) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  into.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

jbyteArray* bytesOf(const std::string& text) {
  jbyteArray* bytes = jNewArray<jbyte>(jint(text.size()));
  for (size_t i = 0; i < text.size(); i++) bytes->data[i] = jbyte(text[i]);
  return bytes;
}

java_lang_String* str(const std::string& s) { return jStringFromAnsi(s.c_str(), jint(s.size())); }

// A solution file: '#' starts a comment line; the rest, without blanks and
// line ends, is the input.
std::string inputOf(const std::string& file) {
  std::string input;
  bool comment = false, lineStart = true;
  for (char c : file) {
    if (lineStart && c == '#') comment = true;
    lineStart = c == '\n';
    if (c == '\n') comment = false;
    if (comment || c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    input += c;
  }
  return input;
}

// "score=123 exit-step=459" (blanks or commas between): each figure that
// differs is reported; true when all hold.
bool checksHold(const std::string& checks, kavrel_CaveRun* run) {
  bool ok = true;
  std::string item;
  std::string list = checks + " ";
  for (char c : list) {
    if (c != ' ' && c != ',') {
      item += c;
      continue;
    }
    if (item.empty()) continue;
    size_t eq = item.find('=');
    std::string key = item.substr(0, eq);
    long want = eq == std::string::npos ? 0 : std::atol(item.c_str() + eq + 1);
    long got = key == "score"          ? run->info->get(kavrel_PlayerInfo::score)
               : key == "exit-step"    ? run->exitStep
               : key == "seconds-left" ? run->secondsLeftAtExit
               : key == "spare"        ? run->diamondsToSpare
                                       : -999999;
    if (got != want) {
      fprintf(stderr, "caverun: %s is %ld, not %ld\n", key.c_str(), got, want);
      ok = false;
    }
    item.clear();
  }
  return ok;
}

// The "# checks: ..." line of a solution file.
std::string checksOf(const std::string& file) {
  const std::string tag = "# checks:";
  size_t at = file.find(tag);
  if (at == std::string::npos) return "";
  size_t end = file.find('\n', at);
  return file.substr(at + tag.size(), end == std::string::npos ? std::string::npos : end - at - tag.size());
}

int usage() {
  fprintf(stderr, "usage: caverun [--archive dl.bin] [--expect OUTCOME] [--max-steps N] [--cave] LEVEL "
                  "(INPUT | --input-file FILE)\n");
  return 2;
}

void printCave(kavrel_Level* level) {
  static const char glyphs[] = " .#+e-|@*ow=gTLp~}><S!%xsX";
  for (jint row = 1; row <= kavrel_Level::rowsOf(level->sizeWord); row++) {
    for (jint column = 1; column <= kavrel_Level::columnsOf(level->sizeWord); column++)
      putchar(glyphs[level->cells->data[kavrel_Level::cellIndex(row, column)] & 31]);
    putchar('\n');
  }
}

}  // namespace

int main(int argc, char** argv) {
  jStartRuntime(argc, argv);
  const char *archive = nullptr, *level = nullptr, *input = nullptr, *inputFile = nullptr;
  jint expected = kavrel_CaveRun::completed, maxSteps = 25 * 60 * 30;
  bool cave = false;
  std::string checks;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--archive" && more) archive = argv[++i];
    else if (a == "--expect" && more) expected = kavrel_CaveRun::outcomeNamed(argv[++i]);
    else if (a == "--max-steps" && more) maxSteps = jint(std::atoi(argv[++i]));
    else if (a == "--input-file" && more) inputFile = argv[++i];
    else if (a == "--cave") cave = true;
    else if (a == "--check" && more) checks += std::string(" ") + argv[++i];
    else if (level == nullptr) level = argv[i];
    else if (input == nullptr) input = argv[i];
    else return usage();
  }
  if (level == nullptr || (input == nullptr) == (inputFile == nullptr) || expected < 0) return usage();
  std::string text;
  if (inputFile != nullptr) {
    if (!readFile(inputFile, text)) return fprintf(stderr, "caverun: cannot read %s\n", inputFile), 2;
    checks += " " + checksOf(text);
    text = inputOf(text);
  } else {
    text = input;
  }
  try {
    rt_ZipResources* set;
    java_lang_String* entry;
    std::string bytes;
    if (archive != nullptr) {
      if (!readFile(archive, bytes)) return fprintf(stderr, "caverun: cannot read %s\n", archive), 2;
      set = rt_ZipResources::fromScrambledArchive(bytesOf(bytes));
      entry = str(level);
    } else {
      if (!readFile(level, bytes)) return fprintf(stderr, "caverun: cannot read %s\n", level), 2;
      set = jnew<rt_ZipResources>();
      entry = "level.lev"_j;
      jbyteArray* data = bytesOf(bytes);
      set->addEntry(entry, jnew<rt_Resource>(entry, data, 0, data->length), nullptr);
    }
    auto* run = jnew<kavrel_CaveRun>(set, entry);
    run->begin(str(text));
    jint outcome = run->run(maxSteps);
    using I = kavrel_PlayerInfo;
    printf("%s steps=%d score=%d needed=%d lives=%d time=%d hash=%016llx\n", kavrel_CaveRun::nameOf(outcome),
           run->steps, run->info->get(I::score), run->info->get(I::diamonds), run->info->get(I::lives),
           run->info->get(I::time), (unsigned long long)run->gridHash());
    if (run->exitStep >= 0)
      printf("exit at step %d with %d s left and %d diamonds to spare\n", run->exitStep, run->secondsLeftAtExit,
             run->diamondsToSpare);
    if (cave) printCave(run->level);
    bool held = checksHold(checks, run);
    return outcome == expected && held ? 0 : 1;
  } catch (java_lang_Throwable* t) {
    java_lang_String* message = t->toString();
    fprintf(stderr, "caverun: %s\n", message == nullptr ? "error" : message->toAnsi());
    return 2;
  }
}
