// The framework's options dialog: sound on or off (child 6), the volume
// (slider 7, percent), the mix of music and effects (slider 8, 0 all
// effects .. 100 all music) and the two screen toggles, full screen (10)
// and stretched full screen (11). The sound settings are kept in the
// registry values "Sound", "Volume" and "AudioMix" and applied to the
// environment's mixer; the screen settings go through the display-mode
// chooser, which keeps its own. The buttons 71 and 72 (volume) and 81 and
// 82 (mix) move a slider by a tenth, so that the keyboard reaches them.
#pragma once
#include "gui/GadgetDialog.h"

class audio_Audio;

class sp_OptionsDialog : public gui_GadgetDialog {
  J_CLASS(sp_OptionsDialog)

public:
  static constexpr jint soundToggle = 6, volumeSlider = 7, mixSlider = 8, fullScreenToggle = 10,
                        stretchToggle = 11;
  static constexpr jint volumeDown = 71, volumeUp = 72, mixDown = 81, mixUp = 82, step = 10;

  // Registers itself as the component's options dialog.
  sp_OptionsDialog(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void open(gui_GadgetPanel* newOwner, jboolean isModal) override;
  virtual void setAudioMix(jint percent);
  virtual void setVolume(jint percent);
  // True when the sound is on afterwards (the mixer opened).
  virtual jboolean setSoundEnabled(jboolean on);

  void refreshScreenToggles();
  // The volume that the mixer's master attenuation gives, in percent.
  jint derivedVolumePercent();
  // The effect (0) and music (1) attenuations of a mix.
  static jint mixAttenuation(jint percent, jboolean music);

  jint volumePercent = 100;
  jint mixPercent = 50;
  audio_Audio* audio = nullptr;

private:
  void applyStoredSound();
  void applyStoredMix();
  void applyStoredVolume();
  void showVolume(jint percent);
  void soundToggled(jint value);
  void stepSlider(jint sliderId, jint from, jint by);
  void setScreen(jboolean fullScreen, jboolean stretched);
  jint preference(java_lang_String* key);
  void storePreference(java_lang_String* key, jint value);

  // The sliders' own reports while the stored values are shown on them
  // are not changes of the player's.
  jboolean showingStored = false;
};
