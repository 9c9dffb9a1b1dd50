// The framework half of a game shell: the target of the play-field overlay
// that keeps the run state, the one dialog it has open and whether the
// window is paused, and that brings back the start dialog 197 whenever all
// dialogs close once it was shown.
#pragma once
#include "gui/OverlayTarget.h"

class audio_Audio;
class gui_Gadget;
class rt_Parameters;
class rt_Resources;

class sp_Game : public gui_OverlayTarget {
  J_CLASS(sp_Game)

public:
  // Run states.
  static constexpr jint idle = 0;
  static constexpr jint started = 1;
  static constexpr jint startDialogShown = 2;
  static constexpr jint startDialog = 197;

  sp_Game(gui_Overlay* host, java_lang_String* prefix);

  void stop() override {}
  void start() override { runState = started; }
  void action(jint code, jint value) override;

  virtual void setPaused(jboolean paused) = 0;
  // True when the request was taken over (a question is shown); false lets
  // the window close.
  virtual jboolean requestClose() = 0;
  // Opens dialog id (0: closes the open one); true when id is open after.
  virtual jboolean showDialog(jint id, jint arg);
  virtual void playMenuSound(jboolean confirm) = 0;

  // Window events from the component; true when handled.
  jboolean handleWindowEvent(jint id);
  jboolean openStartDialog();
  // The layout has a dialog with that id beside the play field's holder.
  jboolean hasDialog(jint id);
  // A gadget of the play field (its overlay's or its holder's child).
  gui_Gadget* child(jint id);

  jint runState = idle;
  audio_Audio* audio;
  rt_Parameters* parameters;
  rt_Resources* resources;
  java_lang_String* prefix;
  jint dialogId = 0;
  jboolean paused = false;
  // What the window reported last: its pause is derived from both.
  jboolean windowIconified = false;
  jboolean windowInactive = false;

private:
  void switchDialog(jint id, jint arg);
};
