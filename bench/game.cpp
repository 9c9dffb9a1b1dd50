// The real program, headless, playing for 60 seconds of game time: it is
// started under SDL's offscreen and dummy drivers with its script hook, goes
// through the start (the demo, the start panel, the menu, a new game, the
// opening cut-scene skipped, hints turned off in the options) to the first
// level, skips to the fourth, "Watchful Eyes", whose cave fills the view,
// and then plays on for 1500 steps with the player standing while two
// enemies creep, the cells animate and the HUD, the frame loop, the
// presentation and the mixer run. Prints the CPU share of one core that the program took over
// those 60 seconds and the game steps it dropped (steps the wall clock asked
// for and the game did not run).
//
//   bench_game [path to tarnwick]   (default: the tarnwick beside bench/)
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr int playSeconds = 60;
constexpr int stepsPerSecond = 25;

const char* script =
    "until dialog=142 100\n"
    "focus in\n"
    "key Escape\n"
    "until dialog=197 1500\n"
    "key Return\n"
    "until dialog=143 100\n"
    "key Return\n"
    "until dialog=146 100\n"
    "type Bench\n"
    "until open.1=shown,enabled* 50\n"
    "key Return\n"
    // The opening cut-scene, skipped with the act key.
    "until state=10 300\n"
    "wait 25\n"
    "key Space\n"
    "until state=2 300\n"
    "until player=alive 300\n"
    // Hints off in the options, and the first one, open at the start,
    // closed by a press against the cave's border: the cave alone is in view.
    "wait 40\n"
    "key O\n"
    "until dialog=198 50\n"
    "click 198/20/109\n"
    "click 198/1\n"
    "until dialog=142 50\n"
    "click 142/1\n"
    "until dialog=0 50\n"
    "tap Up\n"
    "wait 5\n"
    // Three skips, each confirmed, to the fourth level.
    "key S\n"
    "until dialog=149 50\n"
    "key Return\n"
    "until level=kavrel/levels/land/Falling* 600\n"
    "until state=2 300\n"
    "until player=alive 300\n"
    "key S\n"
    "until dialog=149 50\n"
    "key Return\n"
    "until level=kavrel/levels/land/Round* 600\n"
    "until state=2 300\n"
    "until player=alive 300\n"
    "key S\n"
    "until dialog=149 50\n"
    "key Return\n"
    "until level=kavrel/levels/land/Watchful* 600\n"
    "until state=2 300\n"
    "until player=alive 300\n"
    "wait 5\n"
    "wait 1500\n"  // playSeconds * stepsPerSecond
    "dump\n"
    "exit 0\n";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

long valueOf(const std::string& dump, const std::string& key) {
  size_t at = dump.find("\n" + key + "=");
  if (at == std::string::npos) return -1;
  return std::atol(dump.c_str() + at + key.size() + 2);
}

// User and system time of a running process, in seconds.
double cpuSeconds(pid_t pid) {
  std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int n = 3; fields >> field; n++) {
    if (n == 14) utime = std::atol(field.c_str());
    if (n == 15) {
      stime = std::atol(field.c_str());
      break;
    }
  }
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = argc > 1 ? argv[1] : std::string(argv[0]).substr(0, std::string(argv[0]).rfind('/')) +
                                                 "/../tarnwick";
  char folder[] = "/tmp/bench_game.XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  std::string home = folder;
  std::string scriptPath = home + "/script", statePath = home + "/state";
  std::ofstream(scriptPath) << script;
  std::string run = home + "/run";
  mkdir(run.c_str(), 0700);

  pid_t child = fork();
  if (child == 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("TARNWICK_SCRIPT", scriptPath.c_str(), 1);
    setenv("TARNWICK_STATE", statePath.c_str(), 1);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }

  // The play has begun once the options have been open over the first
  // level and the player stands in the fourth with no dialog over it.
  using clock = std::chrono::steady_clock;
  auto give = clock::now() + std::chrono::seconds(90);
  std::string dump;
  bool optionsSeen = false;
  while (clock::now() < give) {
    dump = "\n" + readFile(statePath);
    bool inLevel = dump.find("\nepisode=kavrel/map.1\n") != std::string::npos;
    if (inLevel && dump.find("\ndialog=198\n") != std::string::npos) optionsSeen = true;
    bool inFourth = dump.find("\nlevel=kavrel/levels/land/Watchful Eyes.lev\n") != std::string::npos;
    if (optionsSeen && inFourth && dump.find("\nplayer=alive\n") != std::string::npos &&
        dump.find("\nstate=2\n") != std::string::npos && dump.find("\ndialog=0\n") != std::string::npos)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  long firstStep = valueOf(dump, "steps");
  double firstCpu = cpuSeconds(child);
  auto start = clock::now();
  if (firstStep < 0 || firstCpu < 0) {
    std::fprintf(stderr, "bench_game: the level did not start\n");
    kill(child, SIGKILL);
    return 1;
  }
  int status = 0;
  waitpid(child, &status, 0);
  double wall = std::chrono::duration<double>(clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6 - firstCpu;
  dump = "\n" + readFile(statePath);
  long steps = valueOf(dump, "steps") - firstStep;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench_game: the program ended with %d before its time\n", status);
    return 1;
  }
  long expected = long(wall * stepsPerSecond);
  std::printf("game, %d s of play on the fourth level (a full view), 25 steps a second\n", playSeconds);
  std::printf("  CPU: %.2f s in %.2f s = %.1f %% of one core\n", cpu, wall, 100.0 * cpu / wall);
  std::printf("  steps: %ld run, %ld asked for by the clock, %ld dropped\n", steps, expected,
              expected > steps ? expected - steps : 0);
  std::printf("  program exit: %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  std::string cleanup = "rm -rf '" + home + "'";
  return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
