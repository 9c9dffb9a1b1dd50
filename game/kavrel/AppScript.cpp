// The script runs on the main thread, in the frame loop's timers: a frame
// pumps the input that arrived, runs the timers (this one first reads the
// state, then pushes the next input), then ticks the game. Pushed input
// reaches the game at the next frame's pump, as a player's does.
//
// The script's lines and the last dump are plain C++ kept in one static
// run (the collected hook object holds only pointers): one script per
// process.
#include "game/kavrel/AppScript.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/kavrel/BubbleAnim.h"
#include "game/kavrel/BubbleHelp.h"
#include "game/kavrel/Camera.h"
#include "game/kavrel/Cartoon.h"
#include "game/kavrel/Concepts.h"
#include "game/kavrel/Game.h"
#include "game/kavrel/HighScore.h"
#include "game/kavrel/HighScores.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Map.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Screen.h"
#include "game/kavrel/Rovan.h"
#include "game/kavrel/Users.h"
#include "gui/GadgetComponent.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetEnvironment.h"
#include "gui/Overlay.h"
#include "gui/Timer.h"
#include "gui/control/ListBox.h"
#include "gui/control/Radio.h"
#include "gui/control/Slider.h"
#include "gui/look/Text.h"
#include "lib/java/lang/System.h"
#include "os/TestInput.h"
#include "platform/loader/LoaderApp.h"
#include "platform/loader/LoaderApp_1.h"

J_DEFINE_CLASS_IMPLEMENTING(kavrel_App_Script, java_lang_Object, gui_Timeable, nullptr)

namespace {

constexpr int framesPerStep = 2;
constexpr int defaultTimeoutSteps = 1500;  // a minute of game time
constexpr int maxSpeed = 16;

struct ScriptLine {
  int number;  // in the file; the taps of a "moves" keep its number
  std::string text;
};

struct ScriptRun {
  std::vector<ScriptLine> lines;
  size_t next = 0;
  long frame = 0;
  long resumeAt = 0;           // a wait ends at this frame
  long framesWaited = 0;       // frames that passed inside waits
  std::string condition;       // an "until" waits for this
  long deadline = 0;
  int conditionLine = 0;
  std::vector<std::string> releases;  // pushed at the next frame
  int speed = 1;                      // root ticks a frame ("speed")
  std::string statePath;
  std::string lastDump;
  jint takenMark = 0;  // "taken" waits until the player has taken this many taps
};

ScriptRun run;

std::string text(java_lang_String* s) {
  if (s == nullptr) return "";
  std::string out = s->toAnsi();
  for (char& c : out)
    if (c == '\n' || c == '\r') c = '|';
  return out;
}

std::string trimmed(const std::string& s) {
  size_t from = s.find_first_not_of(" \t\r");
  if (from == std::string::npos) return "";
  size_t to = s.find_last_not_of(" \t\r");
  return s.substr(from, to - from + 1);
}

// ---- the state ---------------------------------------------------------------------------------

kavrel_Game* gameOf(gui_GadgetComponent* component) {
  gui_OverlayTarget* target = component->findTarget(false);
  return target != nullptr && jInstanceOf(target, &kavrel_Game::classRecord) ? static_cast<kavrel_Game*>(target)
                                                                             : nullptr;
}

// shown/hidden, enabled/disabled, the state, a slider's position and the
// text.
std::string gadgetLine(gui_Gadget* g) {
  std::ostringstream line;
  line << (g->visible ? "shown" : "hidden") << ',' << (g->enabled ? "enabled" : "disabled") << ",state=" << g->state;
  if (jInstanceOf(g, &gui_control_Slider::classRecord)) line << ",value=" << static_cast<gui_control_Slider*>(g)->position;
  if (g->text != nullptr) line << ",text=" << text(g->text->getString());
  return line.str();
}

// A list box also tells how many rows it holds and which one is chosen; the
// choices of a radio group follow the group, as the dialog's own children.
void dumpChildren(std::ostringstream& out, const char* prefix, gui_Gadget* parent) {
  if (parent == nullptr || !jInstanceOf(parent, &gui_GadgetContainer::classRecord)) return;
  auto* container = static_cast<gui_GadgetContainer*>(parent);
  for (jint i = 0; i < container->childCount(); i++) {
    gui_Gadget* child = container->childAtIndex(i);
    if (child->id <= 0) continue;
    out << prefix << child->id << '=' << gadgetLine(child) << '\n';
    if (jInstanceOf(child, &gui_control_RadioGroup::classRecord)) dumpChildren(out, prefix, child);
    if (!jInstanceOf(child, &gui_control_ListBox::classRecord)) continue;
    auto* list = static_cast<gui_control_ListBox*>(child);
    out << prefix << child->id << ".rows=" << list->itemCount() << ",selected=" << list->selected << '\n';
  }
}

// The results table and the profiles as the files gave them (and as the
// game changed them since): rank or list order, name first.
void dumpRecords(std::ostringstream& out, kavrel_Game* game) {
  for (jint i = 0; game->highScores != nullptr && i < game->highScores->count(); i++) {
    sp_HighScore* entry = game->highScores->entryAt(i);
    out << "score." << i << '=' << text(entry->name) << ',' << entry->score << ",levels=" << entry->level << '\n';
  }
  if (game->users == nullptr) return;
  for (jint i = 0; i < game->users->count(); i++) {
    sp_User* user = game->users->at(i);
    out << "profile." << i << '=' << text(user->name);
    if (jInstanceOf(user, &kavrel_HighScore::classRecord)) {
      auto* record = static_cast<kavrel_HighScore*>(user);
      out << ",position=" << record->level << ",lives=" << record->lives << ",score=" << record->score;
    }
    out << (i == game->users->selection ? ",chosen" : "") << '\n';
  }
}

// ---- the cut-scene, the host character and the hint bubble ----

// What the cut-scene does now: none, in (sliding in), page (its script
// runs), wait (the page has ended and waits for a click), end (the script
// has ended: a click slides it out), fade (turning the page), out.
const char* cutSceneStage(kavrel_Cartoon* c) {
  if (c == nullptr || (c->slidePos <= 0 && c->slideDir == 0)) return "none";
  if (c->slideDir > 0) return "in";
  if (c->slideDir < 0) return "out";
  if (c->pageFade != 0) return "fade";
  if (c->delay == kavrel_Cartoon::pageEnd) return "wait";
  return c->panel == 0 ? "end" : "page";
}

void cutSceneLines(std::ostringstream& out, kavrel_Cartoon* c) {
  out << "cutscene=" << cutSceneStage(c) << '\n';
  if (c == nullptr) return;
  out << "cutscene.page=" << c->number << '\n'
      << "cutscene.panel=" << c->panel << '\n'
      << "cutscene.bubbles=" << c->bubbleCount << '\n';
}

void hostLines(std::ostringstream& out, kavrel_Rovan* r) {
  if (r == nullptr) return;
  out << "host=" << r->current << '\n' << "host.next=" << r->next << '\n';
}

// The tip of an arrow piece is its inner corner on the side it is named
// after (2 top-left, 3 top-right, 4 bottom-left, 5 bottom-right).
void arrowTip(gui_Gadget* arrow, jint& x, jint& y) {
  jboolean left = arrow->id == 2 || arrow->id == 4, top = arrow->id == 2 || arrow->id == 3;
  x = left ? arrow->inner->x1 : arrow->inner->x2 - 1;
  y = top ? arrow->inner->y1 : arrow->inner->y2 - 1;
}

// The hint state, its target, and where the bubble and its arrow are; the
// cave cell (column, row) under the arrow's tip, so that a run can check
// what the bubble points at.
void hintLines(std::ostringstream& out, kavrel_Game* game) {
  kavrel_Concepts* hints = game->concepts;
  if (hints == nullptr) return;
  out << "hint=" << hints->state << '\n';
  if (hints->targetX < 0)
    out << "hint.target=none\n";
  else if (hints->targetX < 100)
    out << "hint.target=cell," << (hints->targetX >> 2) << ',' << (hints->targetY >> 2) << '\n';
  else
    out << "hint.target=point," << (hints->targetX >> 2) << ',' << (hints->targetY >> 2) << '\n';
  kavrel_BubbleHelp* bubble = hints->bubble;
  if (bubble == nullptr || !bubble->visible) {
    out << "hint.bubble=hidden\nhint.arrow=none\n";
    return;
  }
  out << "hint.bubble=" << bubble->x1 << ',' << bubble->y1 << ',' << bubble->x2 << ',' << bubble->y2 << '\n'
      << "hint.pointing=" << bubble->state << '\n'
      << "hint.anim=" << (bubble->anim != nullptr && bubble->anim->visible ? 1 : 0) << '\n'
      << "hint.more=" << (bubble->more != nullptr && bubble->more->visible ? 1 : 0) << '\n';
  if (bubble->content != nullptr && bubble->content->text != nullptr)
    out << "hint.text=" << text(bubble->content->text->getString()) << '\n';
  gui_Gadget* arrow = bubble->arrow;
  if (arrow == nullptr || !arrow->visible) {
    out << "hint.arrow=none\n";
    return;
  }
  jint x, y;
  arrowTip(arrow, x, y);
  jint fieldX = game->host->inner->x1, fieldY = game->host->inner->y1;
  jint column = (game->camera->x + x - fieldX) / kavrel_GameComponent::cellSize + 1;
  jint row = (game->camera->y + y - fieldY) / kavrel_GameComponent::cellSize + 1;
  out << "hint.arrow=" << arrow->id << '\n'
      << "hint.tip=" << x << ',' << y << '\n'
      << "hint.tipcell=" << column << ',' << row << '\n';
}

void playerCellLine(std::ostringstream& out, kavrel_Game* game) {
  jint cell = game->player->cell;
  if (cell < 0)
    out << "player.cell=none\n";
  else
    out << "player.cell=" << (cell & 63) << ',' << (cell >> 6) << '\n';
  out << "player.turns=" << game->player->inputsRead << '\n';
}

// Where the play field's view stands in the cave, in level pixels.
void viewLine(std::ostringstream& out, kavrel_Game* game) {
  kavrel_Screen* screen = game->screen;
  if (screen == nullptr)
    out << "view=none\n";
  else
    out << "view=" << screen->viewX << ',' << screen->viewY << '\n';
}

std::string stateOf(kavrel_App_Script* hook) {
  std::ostringstream out;
  kavrel_Game* game = gameOf(hook->component);
  if (game == nullptr) return "game=none\n";
  kavrel_PlayerInfo* info = game->playerInfo;
  out << "run=" << game->runState << '\n'
      << "dialog=" << game->dialogId << '\n'
      << "state=" << game->state << '\n'
      << "menuMode=" << (game->menuMode ? 1 : 0) << '\n'
      << "steps=" << game->stepsRun << '\n'
      << "episode=" << text(game->map->episodeFile) << '\n'
      << "demo=" << (game->demoInput != nullptr ? 1 : 0) << '\n'
      << "position=" << game->map->current << '\n'
      << "level=" << text(game->level->levelFile) << '\n'
      << "levelDone=" << game->level->done << '\n'
      << "lastEnd=" << game->lastLevelEnd << '\n'
      << "fade=" << (game->screen == nullptr ? 0 : game->screen->fadeLevel) << '\n'
      << "player=" << (game->player->cell < 0 ? "none" : game->player->alive ? "alive" : "dead") << '\n'
      << "lives=" << info->get(kavrel_PlayerInfo::lives) << '\n'
      << "score=" << info->get(kavrel_PlayerInfo::score) << '\n'
      << "diamonds=" << info->get(kavrel_PlayerInfo::diamonds) << '\n'
      << "time=" << info->get(kavrel_PlayerInfo::time) << '\n'
      << "skips=" << info->get(kavrel_PlayerInfo::skips) << '\n'
      << "levels=" << info->get(kavrel_PlayerInfo::levels) << '\n'
      << "tool=" << info->tool() << '\n'
      << "input.now=" << (game->inputBits & 0xFF) << '\n'
      << "input.latched=" << ((game->inputBits >> 8) & 0xFF) << '\n'
      << "input.held=" << ((game->inputBits >> 16) & 0xFF) << '\n'
      << "input.taken=" << game->latchesTaken << '\n';
  playerCellLine(out, game);
  viewLine(out, game);
  cutSceneLines(out, game->cartoon);
  hostLines(out, game->rovan);
  hintLines(out, game);
  for (jint id = 100; id <= 159; id++)
    if (gui_Gadget* g = game->child(id)) out << "hud." << id << '=' << gadgetLine(g) << '\n';
  dumpRecords(out, game);
  if (game->dialogId != 0) {
    gui_Gadget* dialog = hook->component->root->findChildById(game->dialogId);
    if (dialog != nullptr) out << "open=" << gadgetLine(dialog) << '\n';
    dumpChildren(out, "open.", dialog);
  }
  return out.str();
}

// Written whole to a side file and renamed over the dump, so that a reader
// never sees half of it.
void writeDump(const std::string& dump) {
  std::string side = run.statePath + ".part";
  {
    std::ofstream out(side, std::ios::binary | std::ios::trunc);
    out << dump;
  }
  std::rename(side.c_str(), run.statePath.c_str());
}

// A change worth writing: the counters (the steps, the player's turns) go
// on all the time, so alone they are written with the next other change
// (or a "dump").
std::string withoutCounters(const std::string& dump) {
  std::string kept;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("steps=", 0) != 0 && line.rfind("player.turns=", 0) != 0) kept += line + '\n';
  return kept;
}

bool changed(const std::string& dump, const std::string& last) {
  return withoutCounters(dump) != withoutCounters(last);
}

// The value of key in a dump, or null when it has no such line.
bool valueIn(const std::string& dump, const std::string& key, std::string& value) {
  std::string wanted = key + "=";
  size_t at = 0;
  if (dump.compare(0, wanted.size(), wanted) != 0) {
    at = dump.find("\n" + wanted);
    if (at == std::string::npos) return false;
    at++;
  }
  size_t end = dump.find('\n', at);
  value = dump.substr(at + wanted.size(), end - at - wanted.size());
  return true;
}

// key~a,b,c: the value is one of those (a host's reaction is one of a few
// animations).
bool holdsOneOf(const std::string& dump, const std::string& condition, size_t tilde) {
  std::string actual;
  if (!valueIn(dump, condition.substr(0, tilde), actual)) return false;
  std::istringstream choices(condition.substr(tilde + 1));
  for (std::string choice; std::getline(choices, choice, ',');)
    if (choice == actual) return true;
  return false;
}

// key=value, key!=value, key>=number, key~one,of,these; a value may be a
// prefix when it ends with '*'.
bool holds(const std::string& dump, const std::string& condition) {
  size_t tilde = condition.find('~');
  if (tilde != std::string::npos && tilde > 0 && tilde < condition.find('=')) return holdsOneOf(dump, condition, tilde);
  size_t equals = condition.find('=');
  if (equals > 0 && equals != std::string::npos && condition[equals - 1] == '>') {
    std::string actual;
    return valueIn(dump, condition.substr(0, equals - 1), actual) &&
           std::atol(actual.c_str()) >= std::atol(condition.c_str() + equals + 1);
  }
  if (equals == std::string::npos || equals == 0) return false;
  bool negated = condition[equals - 1] == '!';
  std::string key = condition.substr(0, negated ? equals - 1 : equals);
  std::string wanted = condition.substr(equals + 1);
  std::string actual;
  bool found = valueIn(dump, key, actual);
  bool same = found && (!wanted.empty() && wanted.back() == '*'
                            ? actual.compare(0, wanted.size() - 1, wanted, 0, wanted.size() - 1) == 0
                            : actual == wanted);
  return negated ? !same : same;
}

// ---- the commands ------------------------------------------------------------------------------

[[noreturn]] void fail(kavrel_App_Script* hook, int line, const std::string& why) {
  std::fprintf(stderr, "script: line %d: %s\n", line, why.c_str());
  if (!run.statePath.empty()) writeDump(stateOf(hook));
  hook->shell->exit(kavrel_App_Script::failureCode);
}

// The gadget a click aims at: "a/b/c" walks ids down from the root; a lone
// id is the first reachable gadget with that id, searched depth first.
gui_Gadget* findReachable(gui_Gadget* from, jint id) {
  if (from->id == id && from->isReachable()) return from;
  if (!jInstanceOf(from, &gui_GadgetContainer::classRecord)) return nullptr;
  auto* container = static_cast<gui_GadgetContainer*>(from);
  for (jint i = 0; i < container->childCount(); i++)
    if (gui_Gadget* found = findReachable(container->childAtIndex(i), id)) return found;
  return nullptr;
}

gui_Gadget* gadgetAt(gui_GadgetComponent* component, const std::string& path) {
  gui_Gadget* g = component->root;
  if (path.find('/') == std::string::npos) return findReachable(g, std::atoi(path.c_str()));
  std::istringstream ids(path);
  for (std::string id; std::getline(ids, id, '/');) {
    if (g == nullptr || !jInstanceOf(g, &gui_GadgetContainer::classRecord)) return nullptr;
    g = static_cast<gui_GadgetContainer*>(g)->findChildById(std::atoi(id.c_str()));
  }
  return g;
}

// A recorded solution's letters as taps of the arrow keys: each tap is a
// press and a release in one frame (the game latches it), then the hook
// waits until the player has taken it (a frame may pass without this
// timer, so the latch itself may come and go unseen; the game counts the
// taps its player took). 'w' waits that many steps.
void expandMoves(const std::string& letters, std::vector<std::string>& out) {
  for (size_t i = 0; i < letters.size();) {
    char c = letters[i++];
    int count = 0;
    while (i < letters.size() && letters[i] >= '0' && letters[i] <= '9') count = count * 10 + (letters[i++] - '0');
    if (count < 1) count = 1;
    // A capital acts in place towards its direction: the act key is held
    // until the player has taken the press.
    bool inPlace = c >= 'A' && c <= 'Z';
    char lower = inPlace ? char(c - 'A' + 'a') : c;
    const char* key = lower == 'l' ? "Left" : lower == 'r' ? "Right" : lower == 'u' ? "Up" : lower == 'd' ? "Down" : nullptr;
    // A recorded wait is counted in the player's turns, as the recording
    // was: a move or an act in place lasts several steps.
    if (c == 'w') {
      out.push_back("idle " + std::to_string(count));
      continue;
    }
    if (key == nullptr) continue;
    for (int n = 0; n < count; n++) {
      if (inPlace) out.push_back("down Space");
      out.push_back(std::string("tap ") + key);
      out.push_back("taken");
      if (inPlace) out.push_back("up Space");
    }
  }
}

void waitFrames(long frames) { run.resumeAt = run.frame + frames; }

// Runs one command; false when the script must wait before the next.
bool execute(kavrel_App_Script* hook, const std::string& line, int number) {
  std::istringstream words(line);
  std::string verb;
  words >> verb;
  std::string rest;
  std::getline(words, rest);
  rest = trimmed(rest);
  auto needKey = [&](bool down) {
    if (!OsTestInput::key(rest.c_str(), down)) fail(hook, number, "no key named \"" + rest + "\"");
  };
  if (verb == "wait") {
    long amount = std::atol(rest.c_str());
    bool ms = rest.size() > 2 && rest.compare(rest.size() - 2, 2, "ms") == 0;
    waitFrames(ms ? (amount + kavrel_App_Script::frameMs - 1) / kavrel_App_Script::frameMs : amount * framesPerStep);
    return false;
  }
  if (verb == "until") {
    std::istringstream parts(rest);
    std::string condition;
    long steps = defaultTimeoutSteps;
    parts >> condition >> steps;
    run.condition = condition;
    run.deadline = run.frame + steps * framesPerStep;
    run.conditionLine = number;
    return false;
  }
  if (verb == "expect") {
    if (!holds(stateOf(hook), rest)) fail(hook, number, "expected " + rest);
    return true;
  }
  if (verb == "key" || verb == "tap") {
    needKey(true);
    // A key waits a frame before its release; a tap is released at once.
    if (verb == "tap") {
      needKey(false);
      kavrel_Game* game = gameOf(hook->component);
      run.takenMark = game == nullptr ? 0 : game->latchesTaken + 1;
      return true;
    }
    run.releases.push_back("key " + rest);
    return false;
  }
  if (verb == "down" || verb == "up") {
    needKey(verb == "down");
    return true;
  }
  if (verb == "type") {
    for (size_t at = 0; at < rest.size(); at += 24) OsTestInput::text(rest.substr(at, 24).c_str());
    return true;
  }
  if (verb == "click" || verb == "rclick" || verb == "move") {
    std::istringstream parts(rest);
    std::string first;
    int x = 0, y = 0;
    parts >> first;
    if (parts >> y) {
      x = std::atoi(first.c_str());
    } else {
      gui_Gadget* g = gadgetAt(hook->component, first);
      if (g == nullptr) fail(hook, number, "no gadget " + first + " to click");
      x = (g->x1 + g->x2) / 2;
      y = (g->y1 + g->y2) / 2;
    }
    // The picture may sit inside a larger client area.
    x += rt_loader_LoaderApp_1::contentOffsetX;
    y += rt_loader_LoaderApp_1::contentOffsetY;
    OsTestInput::mouseMove(x, y, false);
    if (verb == "move") return true;
    OsTestInput::mouseButton(x, y, true, verb == "click");
    run.releases.push_back((verb == "click" ? "left " : "right ") + std::to_string(x) + " " + std::to_string(y));
    return false;
  }
  if (verb == "wheel") {
    std::istringstream parts(rest);
    int notches = 0, x = 300, y = 300;
    parts >> notches >> x >> y;
    OsTestInput::wheel(x + rt_loader_LoaderApp_1::contentOffsetX, y + rt_loader_LoaderApp_1::contentOffsetY, notches);
    return true;
  }
  if (verb == "close") {
    OsTestInput::closeWindow();
    return true;
  }
  if (verb == "focus") {
    OsTestInput::focus(rest != "out");
    return true;
  }
  if (verb == "minimise" || verb == "restore") {
    OsTestInput::minimise(verb == "minimise");
    return true;
  }
  if (verb == "moves") {
    std::vector<std::string> taps;
    expandMoves(rest, taps);
    std::vector<ScriptLine> expanded;
    for (const std::string& tap : taps) expanded.push_back({number, tap});
    run.lines.insert(run.lines.begin() + long(run.next), expanded.begin(), expanded.end());
    return true;
  }
  if (verb == "taken") {
    run.condition = "input.taken>=" + std::to_string(run.takenMark);
    run.deadline = run.frame + 250 * framesPerStep;
    run.conditionLine = number;
    return false;
  }
  if (verb == "idle") {
    kavrel_Game* game = gameOf(hook->component);
    if (game == nullptr || game->player == nullptr) fail(hook, number, "no player to wait for");
    jint turns = std::atoi(rest.c_str());
    run.condition = "player.turns>=" + std::to_string(game->player->inputsRead + turns);
    // A turn lasts a step at least: a long recorded wait needs as many.
    run.deadline = run.frame + (250 + turns) * framesPerStep;
    run.conditionLine = number;
    return false;
  }
  if (verb == "clock") {
    if (rest != "stepped") fail(hook, number, "the clock can only be \"stepped\"");
    java_lang_System::useSteppedClock();
    return true;
  }
  if (verb == "speed") {
    run.speed = std::max(1, std::min(maxSpeed, std::atoi(rest.c_str())));
    return true;
  }
  if (verb == "dump") {
    if (!run.statePath.empty()) writeDump(run.lastDump = stateOf(hook));
    return true;
  }
  if (verb == "exit") hook->shell->exit(std::atoi(rest.c_str()));
  fail(hook, number, "unknown command \"" + verb + "\"");
}

void pushReleases() {
  for (const std::string& r : run.releases) {
    if (r.compare(0, 4, "key ") == 0) {
      OsTestInput::key(r.c_str() + 4, false);
    } else {
      std::istringstream parts(r.substr(r.find(' ') + 1));
      int x = 0, y = 0;
      parts >> x >> y;
      OsTestInput::mouseButton(x, y, false, r.compare(0, 5, "left ") == 0);
    }
  }
  run.releases.clear();
}

bool readScript(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  int number = 0;
  for (std::string line; std::getline(in, line);) run.lines.push_back({++number, line});
  return true;
}

}  // namespace

void kavrel_App_Script::startFromEnvironment(rt_loader_LoaderApp* shell, gui_GadgetComponent* component) {
  const char* script = std::getenv("TARNWICK_SCRIPT");
  const char* state = std::getenv("TARNWICK_STATE");
  bool hasScript = script != nullptr && script[0] != 0;
  if (!hasScript && (state == nullptr || state[0] == 0)) return;
  if (state != nullptr) run.statePath = state;
  if (hasScript && !readScript(script)) {
    std::fprintf(stderr, "script: cannot read %s\n", script);
    shell->exit(failureCode);
  }
  component->environment->createTimer(jnew<kavrel_App_Script>(shell, component), frameMs)->start();
}

// With the stepped clock a frame may pass before the window thread has
// translated what the script pushed; waiting for it keeps the next frame's
// pump seeing the input, as at a player's pace.
void kavrel_App_Script::tick(gui_Timer*) {
  advance();
  if (java_lang_System::clockIsStepped()) OsTestInput::settle();
}

// At a higher speed a frame also runs the root ticks of the frames it
// stands for, as catch-up ticks (as a frame loop that fell behind does:
// nothing is drawn for them), and the script's clock counts them all, so
// its waits stay in game time while fewer frames are painted and waited for.
void kavrel_App_Script::advance() {
  for (int i = 1; i < run.speed; i++) component->root->tick(true);
  run.frame += run.speed;
  // Within a wait only the state file reads the state: it is brought up
  // to date every fifth frame, so that the hook costs a long run (the game
  // benchmark's) little of what it measures.
  bool waiting = run.releases.empty() && run.frame < run.resumeAt;
  if (waiting && ++run.framesWaited % 5 != 0) return;
  // The state as the last frame left it: what the input so far has done.
  std::string dump = stateOf(this);
  if (!run.statePath.empty() && changed(dump, run.lastDump)) writeDump(dump);
  run.lastDump = dump;
  if (!run.releases.empty()) {
    pushReleases();
    return;
  }
  if (run.frame < run.resumeAt) return;
  if (!run.condition.empty()) {
    if (!holds(dump, run.condition)) {
      if (run.frame > run.deadline) fail(this, run.conditionLine, "timed out waiting for " + run.condition);
      return;
    }
    run.condition.clear();
  }
  while (run.next < run.lines.size()) {
    int number = run.lines[run.next].number;
    std::string line = trimmed(run.lines[run.next++].text);
    if (line.empty() || line[0] == '#') continue;
    if (!execute(this, line, number)) return;
  }
}
