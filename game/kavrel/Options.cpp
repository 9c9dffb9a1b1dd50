/*
 * Keeps the hint settings in its fields and makes a second mixer follow the dialog's own. Each
 * sound setter lets the base class change the dialog's mixer first and then copies the result, so
 * the two agree after each change. Until followedBy has been given a mixer, the copying does
 * nothing.
 */
#include "game/kavrel/Options.h"

#include "audio/Audio.h"

J_DEFINE_CLASS(kavrel_Options, sp_OptionsDialog, nullptr)

void kavrel_Options::configure(gui_GadgetParameters* params) {
  sp_OptionsDialog::configure(params);
  hintLevel = 1;
  hintBubbles = true;
  directCamera = true;
}

void kavrel_Options::open(gui_GadgetPanel* newOwner, jboolean isModal) {
  // The level runs from -1 to 1 and selects radio 109, 110 or 111, so level 1 marks radio 111.
  commandChildOrSelf(hintRadioBase + hintLevel, CMD_SET_STATE, 1, nullptr);
  showBubblesBox();
  sp_OptionsDialog::open(newOwner, isModal);
}

void kavrel_Options::showBubblesBox() {
  setChildState(bubblesBox, hintBubbles);
  setChildEnabled(bubblesBox, hintLevel >= 0);
}

void kavrel_Options::command(jint code, jint value, java_lang_Object* obj) {
  switch (code) {
    case 100:
      return;
    case hintRadioBase - 1:
    case hintRadioBase:
    case hintRadioBase + 1:
      hintLevel = code - hintRadioBase;
      setChildEnabled(bubblesBox, hintLevel >= 0);
      return;
    case bubblesBox:
      hintBubbles = value != 0;
      return;
    default:
      sp_OptionsDialog::command(code, value, obj);
  }
}

// ---- the game's mixer follows the environment's -------------------------------------------

void kavrel_Options::followedBy(audio_Audio* mixer) {
  gameMixer = mixer;
  openGameMixerLikeOurs();
  copyToGameMixer();
}

void kavrel_Options::openGameMixerLikeOurs() {
  if (gameMixer == nullptr || audio == nullptr) return;
  if (audio->isOpen()) gameMixer->open();
  else gameMixer->close();
}

void kavrel_Options::copyToGameMixer() {
  if (gameMixer == nullptr || audio == nullptr) return;
  gameMixer->effectAttenuation = audio->effectAttenuation.load();
  gameMixer->musicAttenuation = audio->musicAttenuation.load();
  gameMixer->masterAttenuation = audio->masterAttenuation.load();
}

void kavrel_Options::setAudioMix(jint percent) {
  sp_OptionsDialog::setAudioMix(percent);
  copyToGameMixer();
}

void kavrel_Options::setVolume(jint percent) {
  sp_OptionsDialog::setVolume(percent);
  copyToGameMixer();
}

jboolean kavrel_Options::setSoundEnabled(jboolean on) {
  jboolean result = sp_OptionsDialog::setSoundEnabled(on);
  // The base call comes first because isOpen must already tell the new state; asked earlier, it
  // would leave the game's mixer in the old one.
  openGameMixerLikeOurs();
  copyToGameMixer();
  return result;
}
