// What showing the picture costs: full 800 x 600 frames through the window
// thread, windowed and in full screen (the emulated mode stretched over the
// desktop), with the wall time and the process's processor time per frame,
// and the threads and resident memory once the window is up. Runs on
// whatever display SDL finds (DISPLAY, SDL_VIDEODRIVER); SDL_RENDER_DRIVER
// and SDL_FRAMEBUFFER_ACCELERATION choose other presentations to compare.
//
//   bench_present [frames] [mode width] [mode height]
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "os/Frame.h"
#include "os/Window.h"

namespace {

double seconds(clockid_t clock) {
  timespec now;
  clock_gettime(clock, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

std::string statusLine(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return line;
  return key;
}

// Full frames of changing colour; the output size query is an order behind
// the frame's wake-up in the window thread's queue, so each frame has been
// presented when it returns.
void run(const char* what, int frames) {
  std::vector<uint32_t> pixels(800 * 600);
  int w = 0, h = 0;
  OsWindow::outputSize(w, h);
  double wall = seconds(CLOCK_MONOTONIC), cpu = seconds(CLOCK_PROCESS_CPUTIME_ID);
  for (int i = 0; i < frames; i++) {
    for (size_t p = 0; p < pixels.size(); p++) pixels[p] = uint32_t(p * 2654435761u + unsigned(i) * 97u) & 0xFFFFFFu;
    OsFrame::shared()->copyIn(0, 0, pixels.data(), 800, 600, 0, 0, 800, 600);
    OsWindow::outputSize(w, h);
  }
  wall = seconds(CLOCK_MONOTONIC) - wall;
  cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
  std::printf("%-12s output %4d x %4d: %6.2f ms a frame, %6.2f ms processor time a frame\n", what, w, h,
              wall * 1000 / frames, cpu * 1000 / frames);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 200;
  int modeW = argc > 2 ? std::atoi(argv[2]) : 1024;
  int modeH = argc > 3 ? std::atoi(argv[3]) : 768;
  OsWindow::prepare();
  std::thread window([] { OsWindow::run("present"); });
  if (!OsWindow::waitUntilCreated()) {
    std::fprintf(stderr, "%s\n", OsWindow::lastError());
    return 1;
  }
  OsWindow::show(OsWindow::showNormal, false);
  OsWindowLayout layout;
  OsWindow::setLayout(layout);
  run("windowed", frames);
  std::printf("%s, %s\n", statusLine("Threads").c_str(), statusLine("VmRSS").c_str());
  layout.fullScreen = true;
  layout.clientWidth = modeW;
  layout.clientHeight = modeH;
  layout.contentX = (modeW - 800) >> 1;
  layout.contentY = (modeH - 600) >> 1;
  OsWindow::setLayout(layout);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  run("full screen", frames);
  std::printf("%s, %s\n", statusLine("Threads").c_str(), statusLine("VmRSS").c_str());
  OsWindow::quit();
  window.join();
  return 0;
}
