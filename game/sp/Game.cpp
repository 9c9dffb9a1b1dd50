#include "game/sp/Game.h"

#include "gui/GadgetEnvironment.h"
#include "gui/GadgetDialog.h"
#include "gui/GadgetResources.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "gui/VariableParameters.h"

J_DEFINE_CLASS(sp_Game, gui_OverlayTarget, nullptr)

sp_Game::sp_Game(gui_Overlay* host, java_lang_String* prefix)
    : gui_OverlayTarget(host),
      audio(environment->audio),
      parameters(jnew<rt_PrefixParameters>(environment->parameters, prefix, '.')),
      resources(environment->resources),
      prefix(prefix) {}

namespace {

// A gadget inside one of the container's child containers.
gui_Gadget* findInGroups(gui_GadgetContainer* container, jint id) {
  for (jint i = 0; i < container->childCount(); i++) {
    gui_Gadget* part = container->childAtIndex(i);
    if (!jInstanceOf(part, &gui_GadgetContainer::classRecord)) continue;
    gui_Gadget* found = static_cast<gui_GadgetContainer*>(part)->findChildById(id);
    if (found != nullptr) return found;
  }
  return nullptr;
}

}  // namespace

// The HUD groups some of its gadgets (the tool radios in their group): a
// gadget that is neither the play field's nor its holder's own is looked
// for one level down in either.
gui_Gadget* sp_Game::child(jint id) {
  gui_Gadget* found = host->findChildById(id);
  if (found != nullptr || id <= 0) return found;
  found = findInGroups(host, id);
  if (found == nullptr && host->holder != nullptr) found = findInGroups(host->holder, id);
  return found;
}

jboolean sp_Game::hasDialog(jint id) {
  gui_Gadget* holder = host->holder;
  if (holder == nullptr || holder->parent == nullptr) return false;
  gui_Gadget* found = holder->parent->findChildById(id);
  return found != nullptr && jInstanceOf(found, &gui_GadgetDialog::classRecord);
}

jboolean sp_Game::handleWindowEvent(jint id) {
  switch (id) {
    case 201:
      return requestClose();
    case 203:
    case 204:
      windowIconified = id == 203;
      break;
    case 205:
    case 206:
      windowInactive = id == 206;
      break;
    default:
      return false;
  }
  jboolean nowPaused = windowIconified || windowInactive;
  if (nowPaused != paused) {
    paused = nowPaused;
    setPaused(paused);
  }
  return true;
}

jboolean sp_Game::openStartDialog() {
  if (runState != started || !hasDialog(startDialog)) return false;
  if (!showDialog(startDialog, 1)) return false;
  playMenuSound(false);
  return true;
}

void sp_Game::action(jint code, jint value) {
  if (code == startDialog) {
    if (value > 0) return;
    runState = idle;
    showDialog(0, 0);
  } else if (code == 198) {
    showDialog(0, 0);
  }
}

jboolean sp_Game::showDialog(jint id, jint arg) {
  // Once the start dialog was shown it stands whenever nothing else does;
  // the caller learns that nothing closed.
  if (id == 0 && runState == startDialogShown && showDialog(startDialog, 1)) return false;
  if (id != dialogId) switchDialog(id, arg);
  return dialogId == id;
}

// The dialog's own state carries no argument here: every game dialog reads
// what it shows from the gadgets the shell fills before opening it.
void sp_Game::switchDialog(jint id, jint) {
  gui_OverlayHolder* panel = host->holder;
  if (dialogId != 0 && panel != nullptr) panel->closeDialog(dialogId);
  dialogId = id;
  if (id != 0) {
    if (panel == nullptr || !hasDialog(id) || !panel->openDialog(id, true)) dialogId = 0;
    else if (id == startDialog && runState < startDialogShown) runState = startDialogShown;
  }
  if (dialogId == 0) {
    host->setFocusedChild(nullptr);
    host->takeFocus();
  }
}
