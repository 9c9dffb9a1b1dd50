// One frame of the gadget component's frame loop over a layout of about 200
// gadgets (a dialog, 20 row panels of 9 coloured cells each): an idle frame
// with nothing due, and a frame that repaints the whole 800 x 600 screen and
// copies it to the window's frame. Prints microseconds per frame and the
// share of the 20 ms step.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "game/kavrel/App.h"
#include "gui/GadgetComponent.h"
#include "gui/GadgetContainerRoot.h"
#include "os/Frame.h"
#include "platform/Resource.h"
#include "platform/Resources.h"
#include "runtime/Startup.h"

namespace {

std::string layoutText() {
  std::string text = "dlgui.ctls=main=1\nmain.class=DIALOG\nmain.bgnd.color=102030\nmain.ctls=";
  for (int row = 0; row < 20; row++) text += (row ? ",row" : "row") + std::to_string(row);
  text += "\n";
  for (int row = 0; row < 20; row++) {
    std::string r = "main.row" + std::to_string(row);
    text += r + "=class:PANEL;t:<" + std::to_string(row * 30) + ";b:+30;bgnd.color:203040\n";
    text += r + ".ctls=";
    for (int cell = 0; cell < 9; cell++) text += (cell ? ",cell" : "cell") + std::to_string(cell);
    text += "\n";
    for (int cell = 0; cell < 9; cell++) {
      char colour[8];
      std::snprintf(colour, sizeof colour, "%06X", (row * 9 + cell) * 0x010203 & 0xFFFFFF);
      text += r + ".cell" + std::to_string(cell) + "=class:PANEL;l:<" + std::to_string(5 + cell * 88) +
              ";r:+80;t:<3;b:+24;bgnd.color:" + colour + "\n";
    }
  }
  return text;
}

}  // namespace

class bench_LayoutResources : public rt_Resources {
  J_CLASS(bench_LayoutResources)

public:
  rt_Resource* getResource(java_lang_String* name) override {
    if (!name->equals("params"_j)) return nullptr;
    std::string text = layoutText();
    jbyteArray* bytes = jNewArray<jbyte>(jint(text.size()));
    for (size_t i = 0; i < text.size(); i++) bytes->data[i] = jbyte(text[i]);
    return jnew<rt_Resource>(name, bytes, 0, bytes->length);
  }
};

J_DEFINE_CLASS(bench_LayoutResources, rt_Resources, nullptr)

namespace {

// Best of several rounds, in microseconds per call.
double microsecondsPerCall(const std::function<void()>& work, int calls) {
  work();
  double best = 1e18;
  for (int round = 0; round < 7; round++) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; i++) work();
    std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / calls);
  }
  return best;
}

jint countGadgets(gui_Gadget* g) {
  jint n = 1;
  if (auto* c = dynamic_cast<gui_GadgetContainer*>(g))
    for (jint i = 0; i < c->childCount(); i++) n += countGadgets(c->childAtIndex(i));
  return n;
}

}  // namespace

gui_GadgetComponent* benchComponent;  // reachable for the collector

int main(int argc, char** argv) {
  jStartRuntime(argc, argv);
  auto* app = jnew<kavrel_App>();
  rt_loader_LoaderApp::application = app;
  benchComponent = jnew<gui_GadgetComponent>(app, jnew<bench_LayoutResources>());
  gui_GadgetComponent* c = benchComponent;
  c->load();
  c->start();
  c->paint(OsFrame::shared(), 0, 0, 0, 0);
  gui_GadgetContainerRoot* root = c->root;
  for (int i = 0; i < 5; i++) c->frame(c->nextTick);  // everything painted once

  double idle = microsecondsPerCall([&] { c->frame(c->nextTick); }, 20000);
  double full = microsecondsPerCall(
      [&] {
        root->invalidate(0, 0, root->x2, root->y2, 0);
        c->frame(c->nextTick);
      },
      200);
  int x1, y1, x2, y2;
  OsFrame::shared()->takeChanges(x1, y1, x2, y2, nullptr);
  std::printf("gadgets in the layout      %d\n", countGadgets(root) - 1);
  std::printf("idle frame                 %9.2f us  (%.3f %% of the 20 ms step)\n", idle, idle / 200.0);
  std::printf("full repaint 800 x 600     %9.2f us  (%.2f %% of the 20 ms step)\n", full, full / 200.0);
  std::printf("copied last: (%d,%d)-(%d,%d)\n", x1, y1, x2, y2);
  return 0;
}
