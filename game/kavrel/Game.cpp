// The game's life and its step: construction, load and reset, the tick that
// runs every second root tick, and the states the steps move through.
#include "game/kavrel/Game.h"

#include "audio/Audio.h"
#include "audio/SoundEffect.h"
#include "game/kavrel/Camera.h"
#include "game/kavrel/GameCaveHooks.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Map.h"
#include "game/kavrel/ParticleText.h"
#include "game/kavrel/Particles.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/Screen.h"
#include "game/kavrel/Sounds.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"
#include "gui/GadgetEnvironment.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "gui/VariableParameters.h"
#include "lib/java/lang/System.h"
#include "platform/Parameters.h"
#include "platform/image/Image.h"

J_DEFINE_CLASS(kavrel_Game, sp_Game, nullptr)

kavrel_Game::kavrel_Game(gui_Overlay* host)
    : sp_Game(host, "kavrel"_j),
      rnd(jnew<kavrel_Rnd>()),
      playerInfo(jnew<kavrel_PlayerInfo>()),
      level(nullptr),
      player(nullptr),
      camera(nullptr),
      screen(nullptr),
      particles(nullptr),
      sounds(nullptr),
      map(nullptr),
      caveHooks(nullptr),
      gameAudio(nullptr),
      superGemIconTimes(jNewArray<jlong>(8)) {
  rnd->seedFromClock(java_lang_System::currentTimeMillis());
  playerInfo->kavrelGame = this;
  playerInfo->rnd = rnd;
  playerInfo->attach(this, host, environment);
  level = jnew<kavrel_Level>(resources, playerInfo);
  level->kavrelGame = this;
  level->rnd = rnd;
  level->attach(this, host, environment);
  gameAudio = jnew<audio_Audio>(resources);
  buildCave();
}

// The cave's parts: the player, the view on it, its effects and sounds, and
// the episode it belongs to.
void kavrel_Game::buildCave() {
  player = jnew<kavrel_Player>(level, playerInfo);
  player->rnd = rnd;
  player->attach(this, host, environment);
  player->kavrelGame = this;
  level->player = player;
  camera = jnew<kavrel_Camera>(level);
  screen = jnew<kavrel_Screen>(level, camera);
  particles = jnew<kavrel_Particles>(level);
  particles->textLook = jnew<kavrel_ParticleText>(environment);
  sounds = jnew<kavrel_Sounds>();
  sounds->mixer = gameAudio;
  sounds->rnd = level->cosmeticRnd;  // the ambients' pauses only sound
  sounds->attach(this, host, environment);
  map = jnew<kavrel_Map>(resources, playerInfo, level);
  map->kavrelGame = this;
  map->rnd = rnd;
  map->attach(this, host, environment);
  level->map = map;
  // The particles keep the level's cosmetic generator: what only shows
  // never draws from the game's.
  for (kavrel_GameComponent* part : {static_cast<kavrel_GameComponent*>(camera),
                                     static_cast<kavrel_GameComponent*>(screen),
                                     static_cast<kavrel_GameComponent*>(particles)}) {
    part->kavrelGame = this;
    part->attach(this, host, environment);
  }
  caveHooks = jnew<kavrel_GameCaveHooks>(level, sounds, this);
  level->attachHooks(caveHooks);
}

// ---- load and reset -------------------------------------------------------------------

void kavrel_Game::load() {
  levelNameFormat = environment->parameters->get("game.level.fmt"_j);
  levelNameFormat2 = environment->parameters->get("game.level.fmt2"_j);
  startChoice = -1;
  scoreLinkTemplate = environment->parameters->get("hs.url"_j);
  if (scoreLinkTemplate != nullptr)
    if (gui_Gadget* link = dialogChild(resultDialog, 2)) link->command(-10, -1, nullptr);
  setGadgetState(120, 0);
  setGadgetVisible(120, false);
  initHud();
  map->defaultEpisode = parameters->get("map"_j);
  gui_Gadget* menuDialog = host->holder != nullptr && host->holder->parent != nullptr
                               ? host->holder->parent->findChildById(gameMenu)
                               : nullptr;
  if (menuDialog != nullptr)
    dialogOffsetX = (menuDialog->x1 + menuDialog->x2) / 2 - (host->inner->x1 + host->inner->x2) / 2;
  loadProfiles();
  // After the profiles: the options dialog opens the game's mixer there,
  // and a fade-in is only taken by an open mixer.
  loadSounds();
  loadComponents();
}

// The menu music, the confirm sound and the time-flash picture are the
// game's own settings (seen under its prefix), and optional: a missing parameter or a missing resource leaves the field null
// and the game goes without it.
audio_SoundEffect* kavrel_Game::optionalEffect(java_lang_String* key, jint flags) {
  java_lang_String* name = parameters->get(key);
  if (name == nullptr) return nullptr;
  try {
    audio_Audiable* source = gameAudio->getAudiable(name);
    return source != nullptr ? gameAudio->createSoundEffect(source, flags, 0) : nullptr;
  } catch (java_lang_RuntimeException*) {
    return nullptr;
  }
}

// The menu music fades in while the splash goes; the splash's remaining
// time is not known here, so the shortest ramp is taken.
void kavrel_Game::loadSounds() {
  menuMusic = optionalEffect("menu.music"_j, audio_SoundEffect::music);
  if (menuMusic != nullptr) {
    gameAudio->startFadeIn(1000, 0.33, 1000);
    menuMusic->play(menuMusic->attenuation);
  }
  confirmSound = optionalEffect("confirm.sfx"_j, audio_SoundEffect::musicOneShot);
}

rt_image_Image* kavrel_Game::optionalImage(java_lang_String* key) {
  java_lang_String* name = parameters->get(key);
  if (name == nullptr) return nullptr;
  try {
    java_lang_Object* found = environment->getResource(name);
    return found != nullptr && jInstanceOf(found, &rt_image_Image::classRecord) ? static_cast<rt_image_Image*>(found)
                                                                                : nullptr;
  } catch (java_lang_RuntimeException*) {
    return nullptr;
  }
}

void kavrel_Game::initHud() {
  gui_Gadget* flash = child(151);
  timeFlashOverlay = flash != nullptr && jInstanceOf(flash, &gui_Overlay::classRecord)
                         ? static_cast<gui_Overlay*>(flash)
                         : nullptr;
  timeFlashImage = optionalImage("gui.fx.time.flash"_j);
}

void kavrel_Game::reset() {
  setGadgetEnabled(150, true);
  setGadgetEnabled(159, true);
  // The cut-scene's overlay lies over the cave: shown only while a
  // cut-scene plays, so that it takes no clicks meant for the player.
  setGadgetVisible(150, false);
  playerInfo->init();
  restart();
}

void kavrel_Game::restart() {
  resetHud();
  playerInfo->noTimeLimit = false;
  selectMap(0);
  if (isDemoEpisode()) {
    showDialog(0, 0);
    return;
  }
  afterGame();
  state = menu;
}

void kavrel_Game::backToMenu() {
  stopGameSounds();
  cartoonReset();
  saveGame(0);
  restart();
}

// ---- episodes and levels ---------------------------------------------------------------

void kavrel_Game::selectMap(jint episode) {
  setFade(0, 0);
  mapSelect(episode);
  java_lang_String* file = mapLevelFile();
  if (file != nullptr) {
    startLevel(file);
    return;
  }
  state = finished;
  showResult(true);
}

void kavrel_Game::startLevel(java_lang_String* levelFile) {
  beginLevel(levelFile);
  gui_Gadget* title = child(121);
  if (title != nullptr) title->setText(levelDisplayName());
  hideHint();
  stopTimeFlash();
  pulseCount = 0;
  state = playing;
  // A dialog may open before the first step draws: the new cave shows now.
  redrawLevel();
}

void kavrel_Game::nextLevel() {
  java_lang_String* file = mapNextLevelFile();
  if (file != nullptr) {
    startLevel(file);
    return;
  }
  state = finished;
  showResult(true);
}

// The empty level shows behind the result; the episode's flag and the state
// come back even when the level fails to load.
void kavrel_Game::showEmptyLevel() {
  jboolean land = isLandEpisode();
  jint kept = state;
  setLandEpisode(false);
  try {
    startLevel("%G/levels/empty.lev"_j);
  } catch (java_lang_Throwable* error) {
    setLandEpisode(land);
    state = kept;
    error->throwSelf();
  }
  setLandEpisode(land);
  state = kept;
}

void kavrel_Game::playCartoon(jint index) {
  setGadgetVisible(150, true);
  cartoonBegin(index);
  state |= cutScene;
}

// ---- the tick ----------------------------------------------------------------------------

void kavrel_Game::tick(jboolean catchUp) {
  hostTick();
  if (dialogId != 0) {
    if (!frozen && state == playing) redrawLevel();
    frozen = true;
    return;
  }
  if (state >= cutScene) host->command(-7, -1, nullptr);
  tickToggle = !tickToggle;
  if (tickToggle) {
    prevCatchUp = catchUp;
    return;
  }
  runStep(catchUp && prevCatchUp);
}

void kavrel_Game::runStep(jboolean catchUp) {
  jboolean wasFrozen = frozen;
  frozen = false;
  tickHint(wasFrozen);
  stepsRun++;
  switch (state) {
    case menu:
      stepMenu();
      break;
    case finished:
    case landFinished:
      restart();
      break;
    case playing:
      stepPlaying(catchUp);
      break;
    case levelWon:
      if (!fadeStep()) nextLevel();
      break;
    default:
      if (state == 3 || state == 4 || state >= cutScene) stepCutScene(catchUp);
      break;
  }
}

// A new game in the date mode and a continued profile skip the intro.
void kavrel_Game::stepMenu() {
  if (startChoice > 102) {
    startChosenMap();
    return;
  }
  playCartoon(introCutScene());
}

void kavrel_Game::stepPlaying(jboolean catchUp) {
  tickHud();
  if (stepLevel(catchUp)) levelEnded();
}

void kavrel_Game::levelEnded() {
  stopGameSounds();
  setGadgetState(120, 0);
  setGadgetVisible(120, false);
  jint g = mapRecordEnd();
  lastLevelEnd = g;
  if (g == 0) {
    jint scene = isLandEpisode() ? cutSceneOfLevel(mapPosition()) : -1;
    state = levelWon;
    if (scene >= 0) {
      playCartoon(scene);
      return;
    }
    if (fadeLevel() < 13) setFade(fadeLevel(), 1);
    fadeStep();
    return;
  }
  state = finished;
  if (g > 1) {
    // A demo that ended before its input did (its player lost the life)
    // must not go on steering the next level.
    demoInput = nullptr;
    // A demo ended: the start dialog stands over it. A layout without one
    // goes to the main menu rather than replaying the demo for ever.
    if (!showDialog(startDialog, 1)) {
      state = menu;
      showMainMenu(true);
    }
    return;
  }
  if (isLandEpisode()) {
    state = landFinished;
    cartoonRemember(g);
    playCartoon(closingCutScene(g > 0));
    return;
  }
  showEmptyLevel();
  showResult(g > 0);
}

void kavrel_Game::stepCutScene(jboolean catchUp) {
  // A tap of the act key that began and ended between two steps is left
  // only in the latched byte, which the cut-scene's word drops: it is read
  // first, or the tap would be lost.
  jboolean actPressed = (inputBits & ((act << nowShift) | (act << latchedShift))) != 0;
  inputBits &= (0xFF << heldShift) | 0x1F;
  if (actPressed) {
    cartoonSkip();
    inputBits = 0;
  }
  // The level under a sliding picture idles; behind a standing one the
  // next level is made ready.
  if (cartoonSliding()) {
    animateLevel(catchUp);
  } else {
    switch (state) {
      case cutScene:
        startChosenMap();
        state |= cutScene;
        break;
      case 13:
        showEmptyLevel();
        state = 9;
        setFade(0, 0);
        break;
      case 14:
        nextLevel();
        state |= cutScene;
        break;
      default:
        break;
    }
  }
  if (cartoonSlidOut()) {
    setGadgetVisible(150, false);
    cartoonReset();
    state &= 7;
    if (state == finished || state == landFinished) showResult(cartoonRemembered() > 0);
    return;
  }
  cartoonTick();
}
