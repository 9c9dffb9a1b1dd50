// The game's options dialog (198): the framework's sound and screen
// settings, applied to the game's own mixer as well, and how hints are
// offered: the radios 109 (none), 110 (on request) and 111 (as they come)
// and box 112 (hint bubbles). The hint settings belong to the saved game
// being played, not to the registry.
#pragma once
#include "game/sp/OptionsDialog.h"

class kavrel_Options : public sp_OptionsDialog {
  J_CLASS(kavrel_Options)

public:
  static constexpr jint hintRadioBase = 110, bubblesBox = 112;

  using sp_OptionsDialog::sp_OptionsDialog;

  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void open(gui_GadgetPanel* newOwner, jboolean isModal) override;
  void setAudioMix(jint percent) override;
  void setVolume(jint percent) override;
  jboolean setSoundEnabled(jboolean on) override;

  // Gives the game's mixer the settings the environment's has now; the game
  // calls it once its mixer exists (the dialog may be made before it).
  void followedBy(audio_Audio* gameMixer);

  jboolean directCamera = false;
  jint hintLevel = 1;
  jboolean hintBubbles = true;
  audio_Audio* gameMixer = nullptr;

private:
  void copyToGameMixer();
  void openGameMixerLikeOurs();
  void showBubblesBox();
};
