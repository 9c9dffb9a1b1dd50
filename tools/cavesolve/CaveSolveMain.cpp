// Finds a solution for a level by searching over the real cave rules, and
// writes it in the demo format with the figures it measures.
//
//   cavesolve [--seed HIGH,LOW] [--prefix MOVES] [--budget N] [--quiet] LEVEL
//
// The search is best-first over macro moves: from a point where the player
// waits for input it walks the shortest safe path to a diamond, the open
// exit, a pick-up or a tool, pushes a stone that lies beside the path, works
// a detonator or a warp, puts a bomb down, or waits a second. Each candidate
// is judged by replaying the whole input from the level start, so the cave
// rules decide every outcome and the result is the same on every run: the
// same level, seed and prefix give the same solution. A prefix written by
// hand starts the search where a level needs a trick the macros do not know.
//
// Prints the solution file (a comment, the checks line, seed, moves) on
// standard output; exit code 0 when found, 1 when the budget ran out (the closest attempt is
// printed on standard error), 2 for a usage or file error. With the
// environment variable CAVESOLVE_TRACE set, every candidate tried and how
// it ended go to standard error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/kavrel/CaveRun.h"
#include "game/kavrel/Cell.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "platform/Resource.h"
#include "platform/ZipResources.h"
#include "runtime/J.h"

namespace {

using C = kavrel_Cell;
using I = kavrel_PlayerInfo;

constexpr jint stride = 64;
constexpr jint maxSteps = 25 * 60 * 20;

// What one replay left behind: a plain copy, so that nothing of the collected
// heap is kept in malloc memory between replays.
struct Outcome {
  jint outcome = 0, steps = 0, needed = 0, playerCell = -1, exitState = 0, bombs = 0, hammers = 0, boots = 0;
  jint secondsLeft = 0, exitStep = -1, spare = 0, score = 0;
  bool reversed = false;
  uint64_t hash = 0;
  std::vector<jint> cells;
  jint size = 0;
};

struct Solver {
  std::string levelText, seed;
  long replays = 0;

  Outcome replay(const std::string& moves) {
    replays++;
    auto* set = jnew<rt_ZipResources>();
    java_lang_String* entry = "level.lev"_j;
    jbyteArray* data = jNewArray<jbyte>(jint(levelText.size()));
    for (size_t i = 0; i < levelText.size(); i++) data->data[i] = jbyte(levelText[i]);
    set->addEntry(entry, jnew<rt_Resource>(entry, data, 0, data->length), nullptr);
    auto* run = jnew<kavrel_CaveRun>(set, entry);
    std::string input = seed + ",0" + moves;
    run->begin(jStringFromAnsi(input.c_str(), jint(input.size())));
    Outcome o;
    o.outcome = run->run(maxSteps);
    o.steps = run->steps;
    o.needed = run->info->get(I::diamonds);
    o.playerCell = run->player->cell;
    o.exitState = run->level->exitState;
    o.bombs = run->info->get(I::bombs);
    o.hammers = run->info->get(I::hammers);
    o.boots = run->info->get(I::boots);
    o.reversed = run->player->reversed;
    o.secondsLeft = run->secondsLeftAtExit;
    o.exitStep = run->exitStep;
    o.spare = run->diamondsToSpare;
    o.score = run->info->get(I::score);
    o.size = run->level->sizeWord;
    o.cells.assign(run->level->cells->data, run->level->cells->data + kavrel_Level::gridSize);
    o.hash = uint64_t(run->gridHash()) ^ (uint64_t(uint32_t(o.playerCell)) << 40) ^ uint64_t(o.needed) << 52;
    return o;
  }
};

jint elementAt(const Outcome& o, jint index) { return o.cells[size_t(index)] & C::elementMask; }
bool atRest(const Outcome& o, jint index) {
  jint word = o.cells[size_t(index)];
  return (word & C::movingBit) == 0 && C::phaseOf(word) == 0;
}

bool nextToEnemy(const Outcome& o, jint index) {
  for (jint step : {-1, 1, -stride, stride}) {
    jint e = elementAt(o, index + step);
    if (e == C::eenemy || e == C::denemy) return true;
  }
  return false;
}

bool falls(jint element) { return element == C::stone || element == C::diamond || element == C::bomb; }

// Ground that holds an object up, directly or as the way it would roll: dug
// from beside, it lets the object go without the player standing under it.
bool holdsUp(const Outcome& o, jint index) {
  for (jint step : {-stride, -stride - 1, -stride + 1, -1, 1})
    if (falls(elementAt(o, index + step))) return true;
  return false;
}

// Cells the player walks into without pushing, away from enemies.
bool walkable(const Outcome& o, jint index) {
  if (!kavrel_Level::isPlayable(index, o.size) || !atRest(o, index) || nextToEnemy(o, index)) return false;
  jint word = o.cells[size_t(index)];
  switch (word & C::elementMask) {
    case C::empty: return word == 0 || word == C::redrawBit;
    case C::ground: case C::diamond: case C::hammer: case C::boot: case C::pickup: return true;
    case C::bomb: return ((word >> C::timerShift) & 0xFF) == 0;
    case C::exit: return o.exitState != 0;
    default: return false;
  }
}

const char letters[] = {'l', 'r', 'u', 'd'};
const jint offsets[] = {-1, 1, -stride, stride};

// Shortest walks from the player's cell: for each reached cell the letters
// that lead there. The exit is a goal, never a cell to pass through.
std::vector<std::string> walks(const Outcome& o) {
  std::vector<std::string> way(kavrel_Level::gridSize);
  std::vector<bool> seen(kavrel_Level::gridSize);
  std::deque<jint> next{o.playerCell};
  seen[size_t(o.playerCell)] = true;
  while (!next.empty()) {
    jint at = next.front();
    next.pop_front();
    if (at != o.playerCell && elementAt(o, at) == C::exit) continue;
    for (int d = 0; d < 4; d++) {
      jint to = at + offsets[d];
      if (seen[size_t(to)] || !walkable(o, to)) continue;
      seen[size_t(to)] = true;
      way[size_t(to)] = way[size_t(at)] + letters[d];
      next.push_back(to);
    }
  }
  return way;
}

std::string mirrored(std::string moves) {
  for (char& c : moves) {
    switch (c) {
      case 'l': c = 'r'; break;
      case 'r': c = 'l'; break;
      case 'u': c = 'd'; break;
      case 'd': c = 'u'; break;
      case 'L': c = 'R'; break;
      case 'R': c = 'L'; break;
      case 'U': c = 'D'; break;
      case 'D': c = 'U'; break;
      default: break;
    }
  }
  return moves;
}

struct Candidate {
  size_t length;  // for ordering: shorter first
  std::string moves;
};

bool isGoal(const Outcome& o, jint index) {
  jint word = o.cells[size_t(index)];
  switch (word & C::elementMask) {
    case C::diamond: return o.needed > 0 || (word >> C::subKindShift & 1) != 0;  // a super diamond always
    case C::exit: case C::hammer: case C::boot: case C::pickup: case C::bomb: return true;
    default: return false;
  }
}

// Pushes of a resting stone, dynamite or bomb beside the cell, left or right.
void addPushes(const Outcome& o, jint index, const std::string& to, std::vector<Candidate>& pushes) {
  for (int d = 0; d < 2; d++) {
    jint object = index + offsets[d], beyond = object + offsets[d];
    jint e = elementAt(o, object);
    bool pushable = e == C::stone || e == C::dynamite || e == C::bomb;
    if (pushable && atRest(o, object) && (o.cells[size_t(beyond)] & 0x3F) == 0 && kavrel_Level::isPlayable(beyond, o.size))
      pushes.push_back({to.size(), to + letters[d]});
  }
}

// Acts in place from the cell: the detonator below, a warp beside, a stone
// to hammer or kick, a bomb put down (from where the player stands), ground
// that holds something up.
void addActs(const Outcome& o, jint index, const std::string& to, std::vector<Candidate>& acts) {
  for (int d = 0; d < 4; d++) {
    jint target = index + offsets[d];
    jint e = elementAt(o, target);
    std::string act = to + char(letters[d] - 32);
    bool useful = (e == C::detonator && d == 3) || (e == C::warp && d < 2) ||
                  (e == C::stone && (o.hammers > 0 || (o.boots > 0 && d < 2))) ||
                  (e == C::empty && (o.cells[size_t(target)] & ~C::redrawBit) == 0 && o.bombs > 0 &&
                   index == o.playerCell) ||
                  (e == C::ground && holdsUp(o, target));
    if (useful) acts.push_back({to.size(), act});
  }
}

// The first `most` of the candidates, the shortest first.
void addShortest(std::vector<Candidate> list, size_t most, std::vector<std::string>& out) {
  std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) { return a.length < b.length; });
  for (size_t i = 0; i < list.size() && i < most; i++) out.push_back(list[i].moves);
}

// The macro moves from a point where the player waits for input.
std::vector<std::string> candidates(const Outcome& o) {
  std::vector<std::string> way = walks(o);
  std::vector<Candidate> goals, pushes, acts;
  for (jint index = 0; index < kavrel_Level::gridSize; index++) {
    if (!kavrel_Level::isPlayable(index, o.size)) continue;
    bool reached = index == o.playerCell || !way[size_t(index)].empty();
    if (!reached || elementAt(o, index) == C::exit) {
      if (reached && isGoal(o, index)) goals.push_back({way[size_t(index)].size(), way[size_t(index)]});
      continue;
    }
    const std::string& to = way[size_t(index)];
    if (index != o.playerCell && isGoal(o, index)) goals.push_back({to.size(), to});
    addPushes(o, index, to, pushes);
    addActs(o, index, to, acts);
  }
  std::vector<std::string> out;
  addShortest(goals, 8, out);
  addShortest(pushes, 6, out);
  addShortest(acts, 6, out);
  out.push_back("w5");
  out.push_back("w25");
  if (o.reversed)
    for (std::string& m : out) m = mirrored(m);
  return out;
}

// "rrrdd" as "r3d2"; counts stay with their letter ("w25").
std::string packed(const std::string& moves) {
  std::string out;
  size_t i = 0;
  while (i < moves.size()) {
    char c = moves[i];
    size_t count = 0;
    while (i < moves.size() && moves[i] == c) {
      size_t j = i + 1, n = 1;
      if (j < moves.size() && std::isdigit(static_cast<unsigned char>(moves[j]))) {
        n = 0;
        while (j < moves.size() && std::isdigit(static_cast<unsigned char>(moves[j]))) n = n * 10 + size_t(moves[j++] - '0');
      }
      count += n;
      i = j;
    }
    out += c;
    if (count > 1) out += std::to_string(count);
  }
  return out;
}

// Fewer diamonds still needed comes first; then the game that ends soonest,
// counting the walk to the nearest diamond, or to the exit once it is open
// (seven steps a cell; a goal out of reach counts as a long walk).
long priorityOf(const Outcome& o) {
  if (o.playerCell < 0) return long(std::max(o.needed, 0)) * 100000 + o.steps;
  std::vector<std::string> way = walks(o);
  jint goal = o.needed > 0 ? C::diamond : C::exit;
  long walk = 1000;
  for (jint index = 0; index < kavrel_Level::gridSize; index++)
    if (elementAt(o, index) == goal && !way[size_t(index)].empty())
      walk = std::min(walk, long(way[size_t(index)].size()));
  return long(std::max(o.needed, 0)) * 100000 + o.steps + 7 * walk;
}

struct Node {
  long priority;
  long order;
  std::string moves;
  bool operator<(const Node& other) const {
    return priority != other.priority ? priority > other.priority : order > other.order;
  }
};


bool readFile(const char* path, std::string& into) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  into.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

int usage() {
  fprintf(stderr, "usage: cavesolve [--seed HIGH,LOW] [--prefix MOVES] [--budget N] [--quiet] LEVEL\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  jStartRuntime(argc, argv);
  Solver solver;
  solver.seed = "0,1";
  std::string prefix;
  long budget = 20000;
  bool quiet = false;
  const char* level = nullptr;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--seed" && more) solver.seed = argv[++i];
    else if (a == "--prefix" && more) prefix = argv[++i];
    else if (a == "--budget" && more) budget = std::atol(argv[++i]);
    else if (a == "--quiet") quiet = true;
    else if (level == nullptr) level = argv[i];
    else return usage();
  }
  if (level == nullptr) return usage();
  if (!readFile(level, solver.levelText)) return fprintf(stderr, "cavesolve: cannot read %s\n", level), 2;
  try {
    std::priority_queue<Node> open;
    std::unordered_set<uint64_t> seen;
    long order = 0;
    Outcome first = solver.replay(prefix);
    if (first.outcome != kavrel_CaveRun::inputEnded && first.outcome != kavrel_CaveRun::completed)
      return fprintf(stderr, "cavesolve: the prefix ends %s\n", kavrel_CaveRun::nameOf(first.outcome)), 1;
    open.push({priorityOf(first), order++, prefix});
    std::string found;
    Outcome best;
    Node closest{priorityOf(first), 0, prefix};  // reported when nothing is found
    if (first.outcome == kavrel_CaveRun::completed) found = prefix, best = first;
    while (found.empty() && !open.empty() && solver.replays < budget) {
      Node node = open.top();
      open.pop();
      Outcome here = solver.replay(node.moves);
      for (const std::string& step : candidates(here)) {
        std::string moves = node.moves + step;
        Outcome next = solver.replay(moves);
        if (getenv("CAVESOLVE_TRACE")) fprintf(stderr, "  %s -> %s needs %d\n", step.c_str(), kavrel_CaveRun::nameOf(next.outcome), next.needed);
        if (next.outcome == kavrel_CaveRun::completed) {
          found = moves, best = next;
          break;
        }
        if (next.outcome != kavrel_CaveRun::inputEnded || !seen.insert(next.hash).second) continue;
        if (priorityOf(next) < closest.priority) closest = {priorityOf(next), 0, moves};
        open.push({priorityOf(next), order++, moves});
      }
      if (!quiet && solver.replays % 1000 < 20)
        fprintf(stderr, "cavesolve: %ld replays, %zu open, best needs %ld\n", solver.replays, open.size(),
                open.empty() ? -1 : open.top().priority / 100000);
    }
    if (found.empty()) {
      fprintf(stderr, "cavesolve: no solution in %ld replays; closest: %s\n", solver.replays, packed(closest.moves).c_str());
      return 1;
    }
    std::string stem = level;
    stem = stem.substr(stem.rfind('/') + 1);
    stem = stem.substr(0, stem.rfind('.'));
    printf("# The solution of %s, found by cavesolve%s; replayed by the tests.\n", stem.c_str(),
           prefix.empty() ? "" : " from a start played by hand");
    printf("# checks: score=%d exit-step=%d seconds-left=%d spare=%d\n", best.score, best.exitStep, best.secondsLeft,
           best.spare);
    printf("%s,0\n%s\n", solver.seed.c_str(), packed(found).c_str());
    if (!quiet) fprintf(stderr, "cavesolve: found in %ld replays, %d steps\n", solver.replays, best.steps);
    return 0;
  } catch (java_lang_Throwable* t) {
    java_lang_String* message = t->toString();
    fprintf(stderr, "cavesolve: %s\n", message == nullptr ? "error" : message->toAnsi());
    return 2;
  }
}
