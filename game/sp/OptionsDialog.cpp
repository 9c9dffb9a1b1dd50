/*
 * Connects the sound and screen controls of the options dialog to the mixer, the screen and the
 * stored preferences. configure applies the stored values, open refreshes the controls from the
 * current state, and command handles the player's changes by applying and then storing the sound
 * settings. While showingStored is set, slider commands are ignored, so showing a value does not
 * store it as a choice. The step buttons go through the same command path as the sliders.
 */
#include "game/sp/OptionsDialog.h"

#include "audio/Attenuation.h"
#include "audio/Audio.h"
#include "game/sp/SPComponent.h"
#include "gui/GadgetEnvironment.h"
#include "platform/Parameters.h"
#include "platform/loader/LoaderApp.h"
#include "platform/loader/Screen.h"

J_DEFINE_CLASS(sp_OptionsDialog, gui_GadgetDialog, nullptr)

namespace {

// The linear gain that stands for 100 percent.
constexpr jint kFullGain = 65535;

// Any link of the chain may be null; callers then show the screen toggles as off and disabled.
rt_loader_Screen* screenOf(gui_GadgetEnvironment* environment) {
  if (environment == nullptr || environment->component == nullptr || environment->component->app == nullptr)
    return nullptr;
  return environment->component->app->screen;
}

}  // namespace

sp_OptionsDialog::sp_OptionsDialog(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_GadgetDialog(environment, id, name) {
  // The cast needs the type check, since the dialog may also be made under another kind of
  // component, which then gets no registration.
  if (environment != nullptr && environment->component != nullptr &&
      jInstanceOf(environment->component, &sp_SPComponent::classRecord))
    static_cast<sp_SPComponent*>(environment->component)->registerOptionsDialog(this);
}

// ---- the stored settings ----------------------------------------------------------------

void sp_OptionsDialog::configure(gui_GadgetParameters* params) {
  gui_GadgetDialog::configure(params);
  audio = environment != nullptr ? environment->audio : nullptr;
  // Must be set before the sliders are filled and cleared only afterwards, or their commands could
  // write the preferences back.
  showingStored = true;
  applyStoredSound();
  applyStoredMix();
  applyStoredVolume();
  showingStored = false;
}

// Gives -1 both for a missing value and for missing preferences; callers take any negative value
// as not set.
jint sp_OptionsDialog::preference(java_lang_String* key) {
  rt_Parameters* registry = environment->preferences;
  return registry != nullptr ? registry->getInt(key, -1) : -1;
}

void sp_OptionsDialog::storePreference(java_lang_String* key, jint value) {
  if (rt_Parameters* registry = environment->preferences) registry->setInt(key, value);
}

// A missing value means the sound is on.
void sp_OptionsDialog::applyStoredSound() {
  rt_Parameters* registry = environment->preferences;
  java_lang_String* stored = registry != nullptr ? registry->get("Sound"_j) : nullptr;
  jboolean on = stored == nullptr || stored->equalsIgnoreCase("true"_j);
  // The toggle shows what setSoundEnabled achieved, so it stays off when the mixer did not open.
  setChildState(soundToggle, setSoundEnabled(on));
}

void sp_OptionsDialog::applyStoredMix() {
  jint mix = preference("AudioMix"_j);
  // Without a stored mix the slider returns to its own reset state and no preference is written.
  if (mix < 0) {
    if (gui_Gadget* slider = findChildById(mixSlider)) slider->reset();
    return;
  }
  commandChildOrSelf(mixSlider, CMD_SET_VALUE, mix, nullptr);
  // Needed besides the slider command, because command ignores the mix slider while showingStored
  // is set.
  setAudioMix(mix);
}

void sp_OptionsDialog::applyStoredVolume() {
  jint volume = preference("Volume"_j);
  // With no stored volume the slider follows the mixer's present level instead of changing it.
  if (volume < 0) {
    showVolume(derivedVolumePercent());
    return;
  }
  commandChildOrSelf(volumeSlider, CMD_SET_VALUE, volume, nullptr);
  setVolume(volume);
}

void sp_OptionsDialog::showVolume(jint percent) {
  // A negative percent means there is no mixer to read, so the slider keeps its position.
  if (percent >= 0) commandChildOrSelf(volumeSlider, CMD_SET_VALUE, percent, nullptr);
}

// ---- opening and the player's changes ------------------------------------------------------

void sp_OptionsDialog::open(gui_GadgetPanel* newOwner, jboolean isModal) {
  showingStored = true;
  // Reads the master level in force now, which need not be the value last stored.
  showVolume(derivedVolumePercent());
  showingStored = false;
  refreshScreenToggles();
  gui_GadgetDialog::open(newOwner, isModal);
}

// The codes are the ids of the child controls; unknown ones go on to the base dialog.
void sp_OptionsDialog::command(jint code, jint value, java_lang_Object* obj) {
  switch (code) {
    case soundToggle:
      soundToggled(value);
      return;
    case volumeSlider:
      if (showingStored) return;
      setVolume(value);
      storePreference("Volume"_j, value);
      return;
    case mixSlider:
      if (showingStored) return;
      setAudioMix(value);
      storePreference("AudioMix"_j, value);
      return;
    case volumeDown:
    case volumeUp:
      stepSlider(volumeSlider, volumePercent, code == volumeUp ? step : -step);
      return;
    case mixDown:
    case mixUp:
      stepSlider(mixSlider, mixPercent, code == mixUp ? step : -step);
      return;
    case fullScreenToggle: {
      rt_loader_Screen* screen = screenOf(environment);
      // The screen takes both settings at once, so each toggle passes on the current state of the
      // other.
      setScreen(value != 0, screen != nullptr && screen->useDistorted);
      return;
    }
    case stretchToggle: {
      rt_loader_Screen* screen = screenOf(environment);
      setScreen(screen != nullptr && screen->fullScreen, value != 0);
      return;
    }
    default:
      gui_GadgetDialog::command(code, value, obj);
  }
}

void sp_OptionsDialog::stepSlider(jint sliderId, jint from, jint by) {
  jint to = from + by;
  // The end is clamped, not refused: from 95 a step of 10 gives 100.
  to = to < 0 ? 0 : to > 100 ? 100 : to;
  commandChildOrSelf(sliderId, CMD_SET_VALUE, to, nullptr);
  // Applies and stores the new value just as a change of the slider itself would.
  command(sliderId, to, nullptr);
}

// A mixer that does not open leaves the sound off, and the toggle shows it.
void sp_OptionsDialog::soundToggled(jint value) {
  jboolean on = false;
  if (value != 0) {
    on = setSoundEnabled(true);
    // The volume is set again on the newly opened mixer from the remembered percent, which is kept
    // even while there is no mixer.
    if (on) setVolume(volumePercent);
    else setChildState(soundToggle, false);
  } else {
    setSoundEnabled(false);
  }
  // Stores the outcome, not the wish: when opening fails, "false" is kept and the next configure
  // leaves the sound off.
  if (rt_Parameters* registry = environment->preferences) registry->set("Sound"_j, on ? "true"_j : "false"_j);
}

void sp_OptionsDialog::setScreen(jboolean fullScreen, jboolean stretched) {
  if (rt_loader_Screen* screen = screenOf(environment)) screen->setFullScreen(fullScreen, stretched);
}

void sp_OptionsDialog::refreshScreenToggles() {
  rt_loader_Screen* screen = screenOf(environment);
  setChildState(fullScreenToggle, screen != nullptr && screen->fullScreen);
  // A toggle can be used only when the screen has a mode to switch to.
  setChildEnabled(fullScreenToggle, screen != nullptr && screen->bestMode != nullptr);
  setChildState(stretchToggle, screen != nullptr && screen->useDistorted);
  setChildEnabled(stretchToggle, screen != nullptr && screen->distortedMode != nullptr);
}

// ---- the mixer ---------------------------------------------------------------------------

// Half way attenuates neither; towards either end the other side falls by
// up to 16 steps, and the very end silences it.
jint sp_OptionsDialog::mixAttenuation(jint percent, jboolean music) {
  if (percent <= 0) return music ? audio_Attenuation::silent : 0;
  if (percent >= 100) return music ? 0 : audio_Attenuation::silent;
  // At 75 percent the effects are 25 away, so they fall by 25 * 16 / 50 = 8 steps while the music
  // stays at 0. At 99 the division gives 15, and 100 is caught above.
  jint away = music ? 50 - percent : percent - 50;
  return (away > 0 ? away : 0) * 16 / 50;
}

void sp_OptionsDialog::setAudioMix(jint percent) {
  // The clamped percent is remembered before the mixer check, so the step buttons still count from
  // it without a mixer.
  mixPercent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  if (audio == nullptr) return;
  audio->effectAttenuation = mixAttenuation(percent, false);
  audio->musicAttenuation = mixAttenuation(percent, true);
}

void sp_OptionsDialog::setVolume(jint percent) {
  volumePercent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  if (audio == nullptr) return;
  // The added 1 keeps the gain above zero: 0 percent gives 1, 50 gives 32768 and 100 gives 65536.
  // derivedVolumePercent takes it off again.
  audio->masterAttenuation = audio_Attenuation::gainToAttenuation(volumePercent * kFullGain / 100 + 1);
}

// Returns whether the sound is on afterwards, not whether the call succeeded: switching off gives
// false.
jboolean sp_OptionsDialog::setSoundEnabled(jboolean on) {
  if (audio == nullptr) return false;
  if (on) return audio->open();
  audio->close();
  return false;
}

// A silent master shows as 0 percent.
jint sp_OptionsDialog::derivedVolumePercent() {
  if (audio == nullptr) return -1;
  jint attenuation = audio->masterAttenuation;
  // The attenuation indexes the gain table below, so it is first brought into the range from 0 to
  // silent.
  if (attenuation < 0) attenuation = 0;
  if (attenuation > audio_Attenuation::silent) attenuation = audio_Attenuation::silent;
  jint gain = audio_Attenuation::attenuationGains->data[attenuation] - 1;
  if (gain < 0) return 0;
  if (gain > kFullGain) gain = kFullGain;
  // Widened so that the product cannot overflow, and rounded down by the division.
  return jint(jlong(gain) * 100 / kFullGain);
}
