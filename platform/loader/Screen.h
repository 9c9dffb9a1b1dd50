// Display modes and full screen. The picture is always 800 x 600; full
// screen either keeps the desktop or shows a display mode chosen to fit
// 800 x 600, with the picture centred and black borders. Two candidates are
// kept: the best mode with the desktop's aspect ratio and the best one
// regardless of it (distorted: stretched to the screen).
//
// Here a "mode switch" is emulated: the window goes to SDL's desktop full
// screen and shows the mode's pixels scaled to the desktop, as a monitor
// would; the real display settings are never changed, so there is nothing
// to restore when the program stops or crashes.
//
// Preferences: "FullScreen" ("true"/"false", missing means true) and
// "FullScreenDistorted" (missing means false).
#pragma once
#include "runtime/J.h"

class rt_Parameters;
class rt_loader_Screen;

// One display mode.
class rt_loader_Screen_DM : public java_lang_Object {
  J_CLASS(rt_loader_Screen_DM)

public:
  rt_loader_Screen_DM(rt_loader_Screen* screen, jint width, jint height, jint depth,
                      jint frequency)
      : width(width), height(height), depth(depth), frequency(frequency), screen(screen) {}

  // Lower is better; 1 or more is unusable.
  virtual jfloat score(jboolean distorted);
  // Non-zero when this mode beats `other`, the present candidate (1 when its
  // score is exactly 0, -1 otherwise); 0 when not.
  virtual jint isBetterThan(jboolean distorted, rt_loader_Screen_DM* other);

  jint width;
  jint height;
  jint depth;
  jint frequency;
  rt_loader_Screen* screen;
};

class rt_loader_Screen : public java_lang_Object {
  J_CLASS(rt_loader_Screen)

public:
  // Current mode := the desktop's settings (getMode(-1)). `preferences` holds
  // "FullScreen" and "FullScreenDistorted" (may be null: nothing stored).
  explicit rt_loader_Screen(rt_Parameters* preferences);

  // The system's mode `index`, -1 for the desktop; null past the last one.
  virtual rt_loader_Screen_DM* getMode(jint index);
  // Scores the modes, decides the state and the initial full-screen wish.
  virtual void chooseModes();
  // The run-time switch (window events 220/221, options dialog).
  virtual void setFullScreen(jboolean on, jboolean distorted);
  // Shows the chosen mode (or leaves it), then lays the window out.
  virtual void applyMode(jboolean on);

  // The shell's full-screen operations.
  // mode > 0 on, 0 off, < 0 toggle; goes through the window-event rules as
  // 220 or 221.
  void setFullScreenMode(jint mode);
  // Sizes and places the window for the present state; sets the content
  // offset and the expected client size of the window state.
  void layoutWindow();
  // On deactivation and minimising.
  void suspendFullScreen();
  // On activation and restoring.
  void resumeFullScreen();

  // Full screen can be entered by a switch (the shell then offers maximise).
  jboolean canSwitchFullScreen();
  // The mode full screen shows (distorted candidate when chosen, else best).
  rt_loader_Screen_DM* fullScreenMode();

  static constexpr jint STATE_FITS = 1;       // desktop fits; full screen only
  static constexpr jint STATE_SWITCH = 0;     // full screen needs the best mode
  static constexpr jint STATE_LARGER = -1;    // desktop is the best mode and larger

  rt_loader_Screen_DM* distortedMode = nullptr;
  jint state = 0;
  rt_loader_Screen_DM* bestMode = nullptr;
  rt_loader_Screen_DM* currentMode = nullptr;
  jfloat bestScore = 1;
  jfloat distortedScore = 1;
  jboolean fullScreen = false;
  jboolean useDistorted = false;
  jboolean switchedAtStart = false;
  // Full screen is to be (re)entered at the next activation.
  jboolean fullScreenWish = false;
  // The program's preferences; the shell drops them (null) when exit begins.
  rt_Parameters* preferences;

protected:
  // For tests that give their own mode lists: no desktop query.
  rt_loader_Screen(rt_Parameters* preferences, rt_loader_Screen_DM* current);

private:
  void storePreference(java_lang_String* key, jboolean value);
  jboolean preferenceIsTrue(java_lang_String* key, jboolean whenMissing);
  void promoteDistorted();
  void chooseInitialWish();
  void chooseDistortion();
};
