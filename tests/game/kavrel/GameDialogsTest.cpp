// The game's dialogs in the play field of the shell fixture: the options
// with the registry and both mixers, the new-game choices as the shell
// takes them, the list rows, and profiles and results that outlive a
// restart of the component over the same data directory and registry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "audio/Audio.h"
#include "audio/AudioDevice.h"
#include "game/kavrel/GameDialog.h"
#include "game/kavrel/HighScore.h"
#include "game/kavrel/HighScoreGadget.h"
#include "game/kavrel/HighScores.h"
#include "game/kavrel/LevelGadget.h"
#include "game/kavrel/LoadGame.h"
#include "game/kavrel/Map.h"
#include "game/kavrel/NewGame.h"
#include "game/kavrel/Options.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Users.h"
#include "game/sp/PromoDialog.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetPanel.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "gui/control/Input.h"
#include "gui/control/List.h"
#include "gui/control/ListBox.h"
#include "gui/control/Static.h"
#include "gui/control/URLButton.h"
#include "gui/look/Text.h"
#include "tests/game/kavrel/GameShellFixture.h"
#include "platform/ZipResources.h"
#include "tests/game/sp/UserFilesFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/BuiltArchive.h"

using namespace shell_test;

namespace {

// Both records are shared by the tests of this file, so the constructor of Dialogs empties them
// before a game is made.
std::vector<std::string> hintsShown;
int hintsHidden = 0;

// The fake game with the real profile, score and hint links of the game
// (the fixture's fake only logs them) and the hints recorded.
class test_DialogsGame : public test_FakeGame {
  J_CLASS(test_DialogsGame)

public:
  using test_FakeGame::test_FakeGame;
  jint profileCount() override { return kavrel_Game::profileCount(); }
  // The episode map itself instead of the fake's (the layout names the
  // episodes).
  bool realMap = false;

protected:
  void mapSelect(jint n) override {
    // The fake's map stays in charge until a test sets realMap, so the startup of the component
    // needs no episode file among the entries.
    if (realMap) kavrel_Game::mapSelect(n);
    else test_FakeGame::mapSelect(n);
  }
  void storeProfile(jint kind) override { kavrel_Game::storeProfile(kind); }
  jboolean submitHighScore() override { return kavrel_Game::submitHighScore(); }
  jint newGameMode() override { return kavrel_Game::newGameMode(); }
  void showHintAlone(java_lang_String* name) override { hintsShown.push_back(ansi(name)); }
  void hideHint() override { hintsHidden++; }
};

class test_DialogsApp : public test_ShellApp {
  J_CLASS(test_DialogsApp)

public:
  // The component gets its game object here, and this override puts the recording game in place of
  // the plain fake. The owner has to be an overlay, as the cast does not check it.
  java_lang_Object* createObject(java_lang_Object* owner, java_lang_String*) override {
    return jnew<test_DialogsGame>(static_cast<gui_Overlay*>(owner));
  }
};

}  // namespace

J_DEFINE_CLASS(test_DialogsGame, test_FakeGame, nullptr)
J_DEFINE_CLASS(test_DialogsApp, test_ShellApp, nullptr)

namespace {

// Gives the tail of a layout line, with the left and top edges absolute and the right and bottom
// ones as sizes. box(0, 100, 300, 100) is ";l:<0;r:+300;t:<100;b:+100". It begins with a
// semicolon, so it must follow a first property such as the class.
std::string box(int x, int y, int w = 40, int h = 20) {
  return ";l:<" + std::to_string(x) + ";r:+" + std::to_string(w) + ";t:<" + std::to_string(y) + ";b:+" +
         std::to_string(h);
}

// The fixture's layout with the dialogs of this file's types in place of
// its plain ones: each child a small box of its own.
std::string dialogsLayout(const std::string& extra) {
  std::string text = fullLayout({144, 145, 146, 147, 197, 198}) + "kavrel.map.1=eps\n" + extra;
  // The result's link is a link button.
  size_t link = text.find("result.c2=class:STATIC");
  // If the fixture no longer holds this exact line, find returns npos and replace throws, so a
  // changed fixture shows up here and not as a bad cast in the score link test.
  text.replace(link, strlen("result.c2=class:STATIC"), "result.c2=class:URLBUTTON");
  // The root section is named after the application's class.
  text = ansi(test_DialogsApp::classRecord.getName()) + text.substr(text.find("gui.ctls"));
  size_t lineEnd = text.find('\n');
  // After the cut above, the first line is the root's list of children, so adding before its line
  // break adds children to the root. Each name given here is the prefix of a section written
  // below, and each number is the id the tests look up.
  text.insert(lineEnd, ",select=144,scores=145,newgame=146,users=147,options=198");
  // Writes a list box, its inner list and the template of one row. For ids 2 and 3 the template
  // gets the children "c2=2,c3=3", with labels at x 60 and 90. The ids are the columns the row
  // class fills, so they have to match the ones it looks for.
  auto row = [](const std::string& list, const std::string& cls, const std::vector<int>& ids) {
    std::string s = list + "=class:LISTBOX" + box(0, 100, 300, 100) + "\n" + list + ".list=l:<0;r:>0;t:<0;b:>0\n" +
                    list + ".list.elem=class:" + cls + ";r:+300;b:+20\n";
    std::string ctls;
    for (int id : ids) {
      ctls += (ctls.empty() ? "" : ",") + std::string("c") + std::to_string(id) + "=" + std::to_string(id);
      s += list + ".list.elem.c" + std::to_string(id) + "=class:LABEL" + box(id * 30, 0, 30, 20) + "\n";
    }
    return s + list + ".list.elem.ctls=" + ctls + "\n";
  };
  text += "select=class:LOADGAME\nselect.ctls=lb=100,b1=1,b2=2\n" + row("select.lb", "LEVEL", {1, 2, 3, 4}) +
          "select.b1=class:BUTTON" + box(0, 0) + "\nselect.b2=class:BUTTON" + box(50, 0) + "\n";
  text += "scores=class:MAINMENU\nscores.ctls=lb=100,b1=1\n" +
          row("scores.lb", "HIGHSCORE", {2, 3, 4, 5, 6, 7, 8, 9}) + "scores.b1=class:BUTTON" + box(0, 0) + "\n";
  text += "users=class:LOADGAME\nusers.ctls=lb=100,b1=1,b2=2,b3=3\n" +
          row("users.lb", "HIGHSCORE", {2, 3, 5, 6, 7}) + "users.b1=class:BUTTON" + box(0, 0) +
          "\nusers.b2=class:BUTTON" + box(50, 0) + "\nusers.b3=class:BUTTON" + box(100, 0) + "\n";
  // The ids here are what the tests send as commands: 7 and 8 choose the mode, 9 is the time limit
  // box, and 10 and 11 are the styles 0 and 1. The start button holds two texts, split at the bar,
  // because its state changes with the date mode.
  text += "newgame=class:NEWGAME\nnewgame.ctls=b1=1,b2=2,name=6,modes=20,zen=9,styles=21\n"
          "newgame.b1=class:BUTTON" + box(0, 0) + ";txt.sep:|\nnewgame.b1.txt=Start|Start today\n"
          "newgame.b2=class:BUTTON" + box(50, 0) + "\nnewgame.name=class:INPUT" + box(0, 30, 200) + ";max:20\n"
          "newgame.modes=class:RADIOGRP" + box(0, 60, 200) + "\nnewgame.modes.ctls=normal=7,expert=8\n"
          "newgame.modes.normal=class:RADIO" + box(0, 60) + "\nnewgame.modes.expert=class:RADIO" + box(50, 60) +
          "\nnewgame.zen=class:MSTATE" + box(0, 90) + ";states:off,on\n"
          "newgame.styles=class:RADIOGRP" + box(0, 120, 200) + "\nnewgame.styles.ctls=s0=10,s1=11\n"
          "newgame.styles.s0=class:RADIO" + box(0, 120) + "\nnewgame.styles.s1=class:RADIO" + box(50, 120) + "\n";
  // The radio ids 109, 110 and 111 stand for the hint levels -1, 0 and 1, and 112 is the bubble
  // box. The sliders start at full volume and an even mix.
  text += "options=class:OPTIONS\noptions.ctls=sound=6,volume=7,mix=8,full=10,stretch=11,hints=20,bubbles=112,"
          "close=2\noptions.sound=class:MSTATE" + box(0, 0) + ";states:off,on\n"
          "options.volume=class:SLIDER" + box(0, 30, 200) + ";horiz:1;max:100;range:1;pos:100\n"
          "options.mix=class:SLIDER" + box(0, 60, 200) + ";horiz:1;max:100;range:1;pos:50\n"
          "options.full=class:MSTATE" + box(0, 90) + ";states:off,on\noptions.stretch=class:MSTATE" +
          box(50, 90) + ";states:off,on\noptions.hints=class:RADIOGRP" + box(0, 120, 200) +
          "\noptions.hints.ctls=none=109,new=110,all=111\noptions.hints.none=class:RADIO" + box(0, 120) +
          "\noptions.hints.new=class:RADIO" + box(50, 120) + "\noptions.hints.all=class:RADIO" + box(100, 120) +
          "\noptions.bubbles=class:MSTATE" + box(0, 150) + ";states:off,on\noptions.close=class:BUTTON" +
          box(0, 180) + "\n";
  return text;
}

// A component over the dialogs' layout, the data directory and the
// registry, loaded, started and with its play field open.
struct Dialogs {
  kavrel_Component* component;
  test_DialogsGame* game;
  gui_GadgetContainerRoot* root;

  // The directory and the registry belong to the caller. A second Dialogs over the same two
  // therefore sees what the first one stored, which is how the tests below restart the game.
  Dialogs(const userfiles::ScratchDir& dir, rt_Parameters* registry, const std::string& extra = "",
          const std::map<std::string, std::string>& files = {}) {
    calls.clear();
    hintsShown.clear();
    hintsHidden = 0;
    entries.clear();
    entries.insert(files.begin(), files.end());
    // Assigned after the extra files are inserted, so the layout wins even if a test passes an
    // entry of the same name. All of it has to be in place before load reads it.
    entries["params"] = dialogsLayout(extra);
    auto* app = jnew<test_DialogsApp>();
    // The application gets its registry and directory before the component exists, because the
    // stored settings and profiles are already taken up during load and start.
    app->preferences = registry;
    app->dataDirectory = dir.dataDir();
    rt_loader_LoaderApp::application = app;
    component = jnew<kavrel_Component>(app, jnew<test_ShellResources>());
    component->load();
    component->start();
    root = component->root;
    auto* holder = static_cast<gui_OverlayHolder*>(root->findChildById(3));
    // The game is the object the primary overlay of holder 3 carries. The cast relies on
    // createObject above having made it.
    game = static_cast<test_DialogsGame*>(holder->primaryOverlay->target);
    static_cast<gui_GadgetPanel*>(root->findChildById(1))->openDialog(3, false);
  }

  template <class T>
  T* dialog(jint id) {
    // The cast is unchecked, so the caller must name the class that the layout gives to this id.
    return static_cast<T*>(root->findChildById(id));
  }
  gui_Gadget* child(jint dialogId, jint childId) {
    // The search starts at the dialog and not at the root, since ids such as 1, 2 and 100 occur in
    // several dialogs. The dialog itself must exist.
    return static_cast<gui_GadgetContainer*>(root->findChildById(dialogId))->findChildById(childId);
  }
  kavrel_Options* options() { return dialog<kavrel_Options>(198); }
  kavrel_NewGame* newGame() { return dialog<kavrel_NewGame>(146); }
  // Keys typed into a gadget, as the root hands them on.
  void type(gui_Gadget* target, const std::string& text) {
    // Only the typed event, 400, is sent, with no press or release around it. The cast to uint8_t
    // keeps a character above 127 from turning into a negative code.
    for (char c : text) target->keyEvent(400, 0, 0, jint(uint8_t(c)));
  }
};

// A key that was not stored reads as "-", which the tests use to tell an absent setting from an
// empty one.
std::string setting(rt_Parameters* registry, const char* key) {
  return ansi(registry->get(jStringFromAnsi(key, jint(strlen(key)))));
}

}  // namespace

// ---- options -----------------------------------------------------------------------------

TEST(GameDialogsTest, TheMixAndTheVolumeReachBothMixersAndTheRegistry) {
  withThrowablesReported([] {
    userfiles::ScratchDir dir;
    auto* registry = jnew<test_MemoryRegistry>();
    Dialogs d(dir, registry);
    kavrel_Options* options = d.options();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(d.game->optionsDialog, options);
    EXPECT_EQ(d.component->optionsDialog, options);
    struct Mix {
      jint percent, effects, music;
    };
    // The louder side stays at 0 and the other is turned down by its distance from 50. For 75 that
    // fits 25 * 16 / 50 = 8, and for 99 it is 49 * 16 / 50, cut to 15. The two ends go to 64
    // instead of 16, so that one side falls silent.
    for (Mix m : {Mix{50, 0, 0}, Mix{0, 0, 64}, Mix{100, 64, 0}, Mix{75, 8, 0}, Mix{25, 0, 8}, Mix{99, 15, 0}}) {
      options->command(sp_OptionsDialog::mixSlider, m.percent, nullptr);
      // The dialog and the game each have a mixer of their own, and a setting that reached only
      // one of them would leave the other at its old level.
      for (audio_Audio* mixer : {options->audio, d.game->gameAudio}) {
        EXPECT_EQ(mixer->effectAttenuation, m.effects) << m.percent;
        EXPECT_EQ(mixer->musicAttenuation, m.music) << m.percent;
      }
      EXPECT_EQ(registry->value("AudioMix", -1), m.percent);
    }
    // The volume shown when the dialog opens again is the one set, to the
    // precision of the attenuation steps; a silent master is 0, not full.
    for (jint volume : {100, 71, 50, 3, 0}) {
      // The volumes run downwards and end at 0, so the check after the loop finds the mixer
      // silent.
      options->command(sp_OptionsDialog::volumeSlider, volume, nullptr);
      EXPECT_EQ(d.game->gameAudio->masterAttenuation, options->audio->masterAttenuation.load());
      EXPECT_EQ(registry->value("Volume", -1), volume);
      jint shown = options->derivedVolumePercent();
      EXPECT_LE(shown, volume);
      // The tolerance is a tenth of the volume, rounded up. For 71 it is 8, so 63 to 71 will do;
      // for 3 it is 1, so 2 or 3; for 0 nothing but 0 passes.
      EXPECT_GE(shown, volume - (volume + 9) / 10) << volume;
    }
    EXPECT_EQ(options->derivedVolumePercent(), 0);
  });
}

TEST(GameDialogsTest, StoredSettingsApplyAtStartAndMissingOnesChangeNothing) {
  withThrowablesReported([] {
    userfiles::ScratchDir dir;
    {
      // Nothing stored: the sound is on, and no value is written for it.
      auto* empty = jnew<test_MemoryRegistry>();
      Dialogs d(dir, empty);
      // A machine without a sound device cannot open the mixer, so the box is compared with what
      // the mixer reports and not with a fixed 1.
      EXPECT_EQ(d.child(198, 6)->state, d.options()->audio->isOpen() ? 1 : 0);
      EXPECT_EQ(d.game->gameAudio->isOpen(), d.options()->audio->isOpen());
      // Starting must leave the registry as it was. A default written here would later look like a
      // choice of the player.
      EXPECT_EQ(setting(empty, "AudioMix"), "-");
      EXPECT_EQ(setting(empty, "Volume"), "-");
      EXPECT_EQ(d.options()->audio->effectAttenuation, 0);
    }
    auto* stored = jnew<test_MemoryRegistry>();
    // The capitals are deliberate input: the value has to be read whatever its case, while the
    // game itself writes "true" and "false" in small letters.
    stored->set("Sound"_j, "FALSE"_j);
    stored->setInt("AudioMix"_j, 75);
    stored->setInt("Volume"_j, 50);
    Dialogs d(dir, stored);
    kavrel_Options* options = d.options();
    EXPECT_FALSE(options->audio->isOpen());
    EXPECT_FALSE(d.game->gameAudio->isOpen());
    EXPECT_EQ(d.child(198, 6)->state, 0);
    // The same 8 as for 75 percent in the mix test, here taken from the registry during startup
    // without any command to the dialog.
    EXPECT_EQ(d.game->gameAudio->effectAttenuation, 8);
    EXPECT_EQ(d.game->gameAudio->masterAttenuation, 8);  // half the gain
    EXPECT_EQ(options->volumePercent, 50);
    // Turning the sound on stores what the mixer did.
    options->command(sp_OptionsDialog::soundToggle, 1, nullptr);
    // What gets stored is the state the mixer reached. If the device refuses to open, "false" is
    // kept although 1 was asked for.
    EXPECT_EQ(setting(stored, "Sound"), options->audio->isOpen() ? "true" : "false");
    EXPECT_EQ(d.game->gameAudio->isOpen(), options->audio->isOpen());
    options->command(sp_OptionsDialog::soundToggle, 0, nullptr);
    EXPECT_EQ(setting(stored, "Sound"), "false");
    EXPECT_FALSE(d.game->gameAudio->isOpen());
  });
}

// Stands in for the sound card: the test takes each buffer itself.
class test_TakenDevice : public audio_AudioDevice {
  J_CLASS(test_TakenDevice)
};
J_DEFINE_CLASS(test_TakenDevice, audio_AudioDevice, nullptr)

// One second of a constant sample as a mono 16-bit 22050 Hz WAV file.
std::string constantSecond(int16_t value) {
  std::string wav;
  // Writes the lowest byte first, as WAV files need it. le(44100, 4) gives the bytes 44 AC 00 00
  // in hexadecimal, whatever the byte order of the machine.
  auto le = [&wav](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) wav += char(v >> (8 * i) & 0xFF);
  };
  const uint32_t samples = 22050;
  wav += "RIFF";
  // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of header remain, and the
  // samples take 22050 * 2 = 44100, which makes 44136.
  le(36 + samples * 2, 4);
  wav += "WAVEfmt ";
  // Two of the words pack a pair of 16-bit fields, the lower half first in the file. 1 | 1 << 16
  // is PCM with one channel, and 2 | 16 << 16 is 2 bytes a frame at 16 bits a sample. The 44100
  // between them is the bytes per second.
  for (uint32_t v : {16u, 1u | 1u << 16, 22050u, 44100u, 2u | 16u << 16}) le(v, 4);
  wav += "data";
  le(samples * 2, 4);
  // The cast keeps the bit pattern of a negative sample, so it is written in two's complement
  // without its sign spreading.
  for (uint32_t i = 0; i < samples; i++) le(uint16_t(value), 2);
  return wav;
}

// The menu music that starts with the splash fades in on the game's mixer,
// which the options dialog has opened by then: the first buffer rises from
// silence instead of starting at full level.
TEST(GameDialogsTest, TheMenuMusicFadesInFromTheStart) {
  withThrowablesReported([] {
    userfiles::ScratchDir dir;
    auto* device = jnew<test_TakenDevice>();
    // The device has to be in place before Dialogs is built, because the mixers are opened and the
    // menu music is started inside that constructor.
    audio_AudioDevice::currentDevice = device;
    const jint level = 10000;
    // The layout names the music without a folder, while its entry lies under "fx/".
    Dialogs d(dir, jnew<test_MemoryRegistry>(), "kavrel.menu.music=menu.wav\n",
              {{"fx/menu.wav", constantSecond(level)}});
    ASSERT_TRUE(d.game->gameAudio->isOpen());
    jintArray* buffer = jNewArray<jint>(1024);
    ASSERT_TRUE(device->mixAll(buffer));
    // Music that began at its full level, a third of 10000, would give about 3333 in the first
    // value and break both limits, 100 here and 1000 at the end of the buffer.
    EXPECT_LT(buffer->data[0], level / 100);
    EXPECT_LT(buffer->data[1023], level / 10);  // a twentieth of the way to a third
    EXPECT_GT(buffer->data[1023], buffer->data[0]);
    // Both mixers are closed before the device is taken away. The current device is global, so
    // leaving it set would hand it on to the tests that follow.
    d.options()->audio->close();
    d.game->gameAudio->close();
    audio_AudioDevice::currentDevice = nullptr;
  });
}

TEST(GameDialogsTest, HintSettingsAreTheSavedGamesAndLockedInTheMainMenu) {
  withThrowablesReported([] {
    userfiles::ScratchDir dir;
    Dialogs d(dir, jnew<test_MemoryRegistry>());
    kavrel_Options* options = d.options();
    EXPECT_EQ(options->hintLevel, 1);
    EXPECT_TRUE(options->hintBubbles);
    EXPECT_TRUE(options->directCamera);
    ASSERT_TRUE(d.game->menuMode);
    // The options are opened by way of the main menu, since this is what locks the hint radios and
    // what the close button has to return to at the end.
    d.game->action(143, 8);
    ASSERT_EQ(d.game->dialogId, 198);
    for (jint radio : {109, 110, 111}) EXPECT_FALSE(d.child(198, radio)->enabled) << radio;
    EXPECT_EQ(d.child(198, 111)->state, 1);
    EXPECT_EQ(d.child(198, 112)->state, 1);
    // No hints: the bubble box has nothing to decide.
    options->command(109, 1, nullptr);
    // The level is the radio's id less 110: 109 gives -1, 110 gives 0 and 111 gives 1. The command
    // goes straight to the dialog, so the locked radio does not stop it.
    EXPECT_EQ(options->hintLevel, -1);
    EXPECT_FALSE(d.child(198, 112)->enabled);
    // The box is disabled at this point, but a command sent to the dialog still changes the flag.
    options->command(112, 0, nullptr);
    EXPECT_FALSE(options->hintBubbles);
    options->command(110, 1, nullptr);
    EXPECT_EQ(options->hintLevel, 0);
    EXPECT_TRUE(d.child(198, 112)->enabled);
    options->command(100, 1, nullptr);  // a report that ends nothing
    EXPECT_EQ(d.game->dialogId, 198);
    // Closing leads back to the main menu, 143, from which the dialog was opened, and not to an
    // empty screen.
    options->command(2, 0, nullptr);
    EXPECT_EQ(d.game->dialogId, 143);
  });
}

// ---- new game ----------------------------------------------------------------------------

TEST(GameDialogsTest, ANewGameTakesTheNameModeStyleAndTimeLimit) {
  withThrowablesReported([] {
    userfiles::ScratchDir dir;
    Dialogs d(dir, jnew<test_MemoryRegistry>());
    d.game->action(143, 1);
    ASSERT_EQ(d.game->dialogId, 146);
    kavrel_NewGame* dialog = d.newGame();
    gui_Gadget* start = d.child(146, 1);
    EXPECT_FALSE(start->enabled);  // no name yet
    // The dialog opens in normal mode with the time limit off, so a player who types only a name
    // gets this pair.
    EXPECT_EQ(d.child(146, 7)->state, 1);
    EXPECT_EQ(d.child(146, 9)->state, 1);
    EXPECT_TRUE(dialog->noTimeLimit);

    // Unticking the box in normal mode explains it; in expert mode the
    // choice itself does.
    dialog->command(9, 0, nullptr);
    EXPECT_EQ(hintsShown, std::vector<std::string>{"zen"});
    dialog->command(8, 1, nullptr);
    EXPECT_EQ(hintsShown, (std::vector<std::string>{"zen", "expert"}));
    // Choosing expert also unticks the box, and this must not bring up the "zen" hint as well: the
    // list holds just one new entry.
    EXPECT_EQ(d.child(146, 9)->state, 0);
    EXPECT_FALSE(dialog->noTimeLimit);
    // The mode is expert by now, so the same command as above adds no hint and the count stays at
    // 2.
    dialog->command(9, 0, nullptr);
    EXPECT_EQ(hintsShown.size(), 2u);
    dialog->command(11, 1, nullptr);
    EXPECT_GT(hintsHidden, 0);

    gui_Gadget* name = d.child(146, 6);
    d.type(name, "  Ada ");
    EXPECT_TRUE(start->enabled);
    // Six characters were typed and four are taken back, which leaves the two leading blanks. A
    // name of blanks alone counts as empty, so the button is locked again.
    d.type(name, "\b\b\b\b");
    EXPECT_FALSE(start->enabled);
    // The field now holds "  Ada " again, with the two blanks left from before, and the profile
    // gets the name without the blanks at either end.
    d.type(name, "Ada \n");  // Enter in the name field starts like the button
    EXPECT_EQ(d.game->dialogId, 0);
    // The choice tells the mode: 102 goes with expert, mode 2, while the normal game started in
    // the last test of this file gives 101.
    EXPECT_EQ(d.game->startChoice, 102);
    EXPECT_EQ(ansi(d.game->playerInfo->name), "Ada");
    EXPECT_EQ(d.game->playerInfo->mode, 2);
    EXPECT_EQ(d.game->playerInfo->style, 1);
    EXPECT_FALSE(d.game->playerInfo->noTimeLimit);
    // The options begin at hint level 1, as the hint test shows, so the 0 here is set by starting
    // the game.
    EXPECT_EQ(d.options()->hintLevel, 0);
  });
}

TEST(GameDialogsTest, TheDateModeIsAskedAboutAndANoReturnsToTheDialog) {
  withThrowablesReported([] {
    userfiles::ScratchDir dir;
    Dialogs d(dir, jnew<test_MemoryRegistry>());
    kavrel_NewGame* dialog = d.newGame();
    // In the date mode neither radio is on. The mode is then 3, and the start button's state of 1
    // marks it.
    dialog->prepareDateMode(true);
    EXPECT_EQ(d.child(146, 1)->state, 1);
    EXPECT_EQ(d.child(146, 7)->state, 0);
    EXPECT_EQ(d.child(146, 8)->state, 0);
    EXPECT_EQ(dialog->mode(), 3);
    d.game->showDialog(146, 1);
    // The start button does not begin the game in this mode. It opens the question 149, and the
    // reason noted with it tells the game what the answer is about.
    d.game->action(146, 1);
    ASSERT_EQ(d.game->dialogId, 149);
    EXPECT_EQ(d.game->confirmReason, kavrel_Game::dateMode);
    // A 0 is the answer no. It goes back to the new-game dialog and also drops the date mode, so
    // pressing start again would not ask the same question.
    d.game->action(149, 0);
    EXPECT_EQ(d.game->dialogId, 146);
    EXPECT_EQ(dialog->mode(), 1);
    EXPECT_EQ(d.child(146, 7)->state, 1);
    // Choosing a mode leaves the date mode.
    dialog->prepareDateMode(true);
    dialog->command(7, 1, nullptr);
    EXPECT_EQ(dialog->mode(), 1);
    EXPECT_EQ(d.child(146, 1)->state, 0);
  });
}

// ---- list rows and the list dialogs ---------------------------------------------------------

TEST(GameDialogsTest, RowsShowRecordsAndLevels) {
  withThrowablesReported([] {
    userfiles::ScratchDir dir;
    Dialogs d(dir, jnew<test_MemoryRegistry>());
    // The row is built by hand with plain labels, so the test does not depend on the layout. The
    // ids 2 to 9 are the columns the row looks up.
    auto* row = jnew<kavrel_HighScoreGadget>(d.component->environment, 1, "r"_j);
    for (jint id : {2, 3, 4, 5, 6, 7, 8, 9}) {
      auto* label = jnew<gui_control_Label>(d.component->environment, id, "c"_j);
      // Each label begins visible, so that a hidden one further down must have been hidden by the
      // row.
      label->setVisible(true);
      row->add(label);
    }
    auto text = [&](jint id) { return ansi(row->findChildById(id)->text == nullptr ? nullptr : row->findChildById(id)->text->getString()); };

    auto* info = d.game->playerInfo;
    info->name = "Bea"_j;
    info->set(kavrel_PlayerInfo::score, 1234);
    info->set(kavrel_PlayerInfo::levels, 3);
    info->style = 2;
    info->mode = 1;
    info->noTimeLimit = false;
    auto* result = jnew<kavrel_HighScore>(info);  // a table entry: no lives
    row->setData(result);
    EXPECT_EQ(text(2), "Bea");
    EXPECT_EQ(text(3), "1234");
    EXPECT_EQ(text(4), "3");
    // Column 8 shows for expert mode and column 9 for no time limit. This result has mode 1 and a
    // limit, so both are hidden; the profile below has the opposite and shows both.
    EXPECT_FALSE(row->findChildById(8)->visible);
    EXPECT_FALSE(row->findChildById(9)->visible);
    EXPECT_FALSE(row->extended);
    EXPECT_EQ(row->findChildById(7)->state, 2);

    info->set(kavrel_PlayerInfo::lives, 4);
    info->mode = 2;
    info->noTimeLimit = true;
    auto* profile = jnew<kavrel_HighScore>(info);
    // The profile is filled as a saved one, at position 6. Positions count from 0, so column 5
    // reads "7", and the 4 lives are shown as 3.
    profile->fillFromPlayer(info, true, 6);
    row->setData(profile);
    EXPECT_TRUE(row->extended);
    EXPECT_EQ(text(6), "3");  // one life less at a level start
    EXPECT_EQ(text(5), "7");
    EXPECT_TRUE(row->findChildById(8)->visible);
    EXPECT_TRUE(row->findChildById(9)->visible);
    row->setState(1);
    for (jint id : {2, 3, 4, 5, 6, 8, 9}) EXPECT_EQ(row->findChildById(id)->state, 1) << id;
    EXPECT_EQ(row->findChildById(7)->state, 2);  // the style picture keeps its own

    auto* level = jnew<kavrel_LevelGadget>(d.component->environment, 2, "l"_j);
    for (jint id : {0, 1, 2, 3, 4}) level->add(jnew<gui_control_Label>(d.component->environment, id, "c"_j));
    level->setSelected(true);  // a row without a level shows the state only
    EXPECT_EQ(level->state, 1);
    // The four values go to the labels 1 to 4 in order. The third is left null, so label 3 is
    // hidden while label 4 shows its mark.
    auto* values = jNewArray<java_lang_Object*>(4);
    values->data[0] = "12"_j;
    values->data[1] = "The Pit"_j;
    values->data[3] = "*"_j;
    level->setData(values);
    EXPECT_EQ(ansi(level->findChildById(2)->text->getString()), "The Pit");
    EXPECT_FALSE(level->findChildById(3)->visible);
    EXPECT_TRUE(level->findChildById(4)->visible);
    level->setSelected(false);
    EXPECT_EQ(level->state, 0);
    level->setSelected(true);
    for (jint i = 0; i < level->childCount(); i++) {
      gui_Gadget* c = level->childAtIndex(i);
      // Selecting a row reaches the labels up to id 2, and the two marks, 3 and 4, keep their
      // state of 0.
      EXPECT_EQ(c->state, c->id <= 2 ? 1 : 0) << c->id;
    }
  });
}

TEST(GameDialogsTest, AListEndsItsDialogOnlyOnADoubleClick) {
  withThrowablesReported([] {
    userfiles::ScratchDir dir;
    Dialogs d(dir, jnew<test_MemoryRegistry>());
    d.game->showDialog(144, 1);
    auto* select = d.dialog<kavrel_LoadGame>(144);
    auto* box = static_cast<gui_control_ListBox*>(d.child(144, 100));
    // The rows hold four nulls each, because this test looks only at which row is selected and not
    // at what it shows.
    for (jint i = 0; i < 3; i++) box->command(gui_Gadget::CMD_LIST_ADD, 0, jNewArray<java_lang_Object*>(4));
    // The step buttons choose without ending the dialog, and stop at the ends.
    struct Step {
      jint code, selected;
    };
    // 12 steps down and 11 steps up. The first 12 finds nothing selected and takes row 0. The
    // repeated codes at rows 2 and 0 check that the choice does not wrap round.
    for (Step s : {Step{12, 0}, Step{12, 1}, Step{12, 2}, Step{12, 2}, Step{11, 1}, Step{11, 0}, Step{11, 0}}) {
      select->command(s.code, 1, nullptr);
      EXPECT_EQ(box->selected, s.selected) << s.code;
    }
    // The value tells a plain click from a double click: 0 only reports the choice, while
    // doubleClick closes the dialog and leaves the main menu.
    select->command(100, 0, nullptr);
    EXPECT_EQ(d.game->dialogId, 144);
    select->command(100, kavrel_LoadGame::doubleClick, nullptr);
    EXPECT_EQ(d.game->dialogId, 0);
    EXPECT_FALSE(d.game->menuMode);
  });
}

namespace {

// Takes the place of the panel that opens a dialog and keeps the last report, so that a test can
// read which dialog ended and with what result.
class test_ResultPanel : public gui_GadgetPanel {
  J_CLASS(test_ResultPanel)

public:
  using gui_GadgetPanel::gui_GadgetPanel;
  void command(jint code, jint value, java_lang_Object*) override {
    lastCode = code;
    lastValue = value;
  }
  // The -9 is neither of the results 0 and 1, so a dialog that reports nothing fails the test
  // instead of passing by accident.
  jint lastCode = 0, lastValue = -9;
};

}  // namespace

J_DEFINE_CLASS(test_ResultPanel, gui_GadgetPanel, nullptr)

TEST(GameDialogsTest, TheStartPanelKeepsOnlyForItsFirstButton) {
  withThrowablesReported([] {
    userfiles::ScratchDir dir;
    Dialogs d(dir, jnew<test_MemoryRegistry>());
    auto* promo = static_cast<sp_PromoDialog*>(d.component->createGadget(29, 197, "promo"_j));
    auto* owner = jnew<test_ResultPanel>(d.component->environment, 5, "owner"_j);
    auto* offer = jnew<gui_control_Label>(d.component->environment, 6, "offer"_j);
    promo->add(offer);
    struct Case {
      jint code, result;
    };
    for (Case c : {Case{1, 1}, Case{6, 0}, Case{2, 0}}) {
      // The offer is disabled before each round, so finding it enabled afterwards shows that open
      // has done it.
      offer->setEnabled(false);
      promo->open(owner, false);
      EXPECT_TRUE(offer->enabled);
      promo->command(c.code, 0, nullptr);
      // The owner gets the dialog's own id as the code and the result as the value. The id of the
      // button pressed is not passed on.
      EXPECT_EQ(owner->lastCode, 197);
      EXPECT_EQ(owner->lastValue, c.result) << c.code;
    }
  });
}

// ---- profiles and results over a restart -----------------------------------------------------

namespace {

// A finished level of a land episode, as the shell sees it when it saves.
void playedSomeLevels(Dialogs& d, const char* name, jint mode, jint levels) {
  d.game->land = true;
  d.game->state = kavrel_Game::playing;
  d.game->playerInfo->name = jStringFromAnsi(name, jint(strlen(name)));
  d.game->playerInfo->mode = mode;
  d.game->playerInfo->set(kavrel_PlayerInfo::levels, levels);
  d.game->playerInfo->set(kavrel_PlayerInfo::lives, 3);
  // At 500 points a level, two levels make 1000. The result and score link tests below count on
  // this figure.
  d.game->playerInfo->set(kavrel_PlayerInfo::score, 500 * levels);
}

}  // namespace

TEST(GameDialogsTest, ProfilesAreKeptAndOneIsContinuedAfterARestart) {
  withThrowablesReported([] {
    userfiles::ScratchDir dir;
    auto* registry = jnew<test_MemoryRegistry>();
    {
      // The block ends the first component's part before the second is made over the same
      // directory and registry, so what the second knows comes from there.
      Dialogs d(dir, registry);
      EXPECT_EQ(d.game->profileCount(), 0);
      ASSERT_NE(d.game->users, nullptr);
      playedSomeLevels(d, "Ada", 1, 2);
      EXPECT_TRUE(d.game->saveGame(0));
      d.game->users->selection = -1;  // the next game is a new profile
      playedSomeLevels(d, "Bo", 2, 1);
      EXPECT_TRUE(d.game->saveGame(0));
      EXPECT_EQ(d.game->profileCount(), 2);
      // The first profile is chosen in the list and kept as the selection.
      d.game->showUsers();
      // Selecting row 0 moves the choice from Bo, who was saved last, back to Ada. Without this
      // the check after the restart could not tell a kept selection from the newest profile.
      d.game->users->dialog->commandChildOrSelf(100, gui_Gadget::CMD_LIST_SELECT, 0, nullptr);
      d.game->action(147, 2);
    }
    Dialogs d(dir, registry);
    ASSERT_EQ(d.game->profileCount(), 2);
    EXPECT_EQ(ansi(d.game->users->current()->name), "Ada");
    EXPECT_TRUE(d.child(143, 202)->enabled);
    d.game->action(143, 202);
    ASSERT_EQ(d.game->dialogId, 147);
    d.game->users->dialog->commandChildOrSelf(100, gui_Gadget::CMD_LIST_SELECT, 1, nullptr);
    d.game->action(147, 1);
    // A profile with lives left resumes its saved game at the next step.
    EXPECT_EQ(ansi(d.game->users->current()->name), "Bo");
    // Continuing a profile uses the same choice number as the menu button 202, where new games use
    // 101 and 102.
    EXPECT_EQ(d.game->startChoice, 202);
    EXPECT_EQ(d.game->dialogId, 0);
    // The test runs no game steps, so it loads the save itself to show that the right one is
    // found.
    EXPECT_TRUE(d.game->loadSave(1));
    EXPECT_EQ(ansi(d.game->playerInfo->name), "Bo");
    EXPECT_EQ(d.game->playerInfo->get(kavrel_PlayerInfo::levels), 1);
  });
}

// A game begun in the new-game dialog is saved as a profile of its own,
// beside the one chosen before.
TEST(GameDialogsTest, ANewGameIsAProfileOfItsOwn) {
  withThrowablesReported([] {
    userfiles::ScratchDir dir;
    auto* registry = jnew<test_MemoryRegistry>();
    Dialogs d(dir, registry);
    playedSomeLevels(d, "Ada", 1, 2);
    ASSERT_TRUE(d.game->saveGame(0));
    ASSERT_EQ(ansi(d.game->users->current()->name), "Ada");

    d.game->action(143, 1);
    ASSERT_EQ(d.game->dialogId, 146);
    d.type(d.child(146, 6), "Bo\n");
    EXPECT_EQ(d.game->users->current(), nullptr);
    // The empty selection is written to the registry at once, so a restart before the first save
    // would not bring Ada's profile back as the current one.
    EXPECT_EQ(setting(registry, "GameDataSel"), "-1");
    playedSomeLevels(d, "Bo", 2, 1);
    // With nothing selected, saving adds a profile and selects it. Had Ada still been selected,
    // this save would have gone over hers.
    ASSERT_TRUE(d.game->saveGame(0));
    ASSERT_EQ(d.game->profileCount(), 2);
    EXPECT_EQ(ansi(d.game->users->at(0)->name), "Ada");
    EXPECT_EQ(ansi(d.game->users->current()->name), "Bo");
    // The first profile's saved game is still its own.
    d.game->users->selection = 0;
    ASSERT_TRUE(d.game->loadSave(1));
    EXPECT_EQ(ansi(d.game->playerInfo->name), "Ada");
    // Ada was saved with 2 levels and Bo with 1, so the 2 proves that the second save went to a
    // place of its own.
    EXPECT_EQ(d.game->playerInfo->get(kavrel_PlayerInfo::levels), 2);
  });
}

TEST(GameDialogsTest, AResultEntersTheTableOnlyWithANameAndStaysAfterARestart) {
  withThrowablesReported([] {
    userfiles::ScratchDir dir;
    auto* registry = jnew<test_MemoryRegistry>();
    {
      Dialogs d(dir, registry);
      // A result without a name is not reported as entered.
      playedSomeLevels(d, "", 1, 2);
      // The score would do for the table, as the same one does below for Cy. The empty name alone
      // keeps it out.
      d.game->showResult(false);
      EXPECT_FALSE(d.game->newHighScore);
      EXPECT_EQ(d.child(141, 3)->state, 0);
      EXPECT_EQ(d.game->highScores->count(), 0);
      d.game->action(141, 1);
      EXPECT_NE(d.game->dialogId, 145);

      playedSomeLevels(d, "Cy", 1, 2);
      d.game->showResult(false);
      EXPECT_TRUE(d.game->newHighScore);
      EXPECT_EQ(d.child(141, 3)->state, 1);
      // Leaving the result goes on to the table only if the result has entered it. The nameless
      // one above did not lead there.
      d.game->action(141, 1);
      EXPECT_EQ(d.game->dialogId, 145);
    }
    Dialogs d(dir, registry);
    ASSERT_EQ(d.game->highScores->count(), 1);
    EXPECT_EQ(ansi(d.game->highScores->entryAt(0)->name), "Cy");
    EXPECT_EQ(d.game->highScores->entryAt(0)->score, 1000);
    // The table's list shows it.
    gui_Gadget* list = d.child(145, 100);
    ASSERT_NE(list, nullptr);
  });
}

TEST(GameDialogsTest, AProfileWithoutLivesChoosesItsLevelFromTheEpisodesList) {
  withThrowablesReported([] {
    userfiles::ScratchDir dir;
    Dialogs d(dir, jnew<test_MemoryRegistry>());
    // Added after Dialogs is built, as its constructor clears the entries. The layout's
    // "kavrel.map.1=eps" line leads to this text when episode 1 is selected.
    entries["eps"] = "type=land\nlevels=a.lev, b.lev, c.lev, d.lev\nsupergems=2, 3\n";
    d.game->realMap = true;
    kavrel_Map* map = d.game->map;
    map->select(1);
    // Saved on the third level with no lives left, the second one skipped.
    playedSomeLevels(d, "Di", 1, 1);
    // Overrides the 3 lives just set. With lives left, continuing would resume the saved game and
    // the level list would not open.
    d.game->playerInfo->set(kavrel_PlayerInfo::lives, 0);
    map->current = 2;
    map->progressLength = 3;
    map->states->data[0] = jbyte(kavrel_Map::completed);
    map->states->data[1] = jbyte(kavrel_Map::skipped);
    map->states->data[2] = jbyte(kavrel_Map::notDone);
    ASSERT_TRUE(d.game->saveGame(0));
    // The map is put back to its start, so that the selection and the marks in the list below must
    // come from the saved profile.
    map->current = 0;
    map->progressLength = 0;

    d.game->showUsers();
    d.game->action(147, 1);
    ASSERT_EQ(d.game->dialogId, 144);
    auto* box = static_cast<gui_control_ListBox*>(d.child(144, 100));
    ASSERT_EQ(box->itemCount(), 4);
    // The list opens on the level the profile was saved at: index 2, the third one.
    EXPECT_EQ(box->selected, 2);
    struct Row {
      const char *number, *name;
      bool skipped, gems;
    };
    // The names are the file names without ".lev". The supergems 2 and 3 count levels from 1, so
    // the rows "2" and "3" carry the mark, and only the second level was skipped.
    const Row rows[] = {{"1", "a", false, false}, {"2", "b", true, true}, {"3", "c", false, true}, {"4", "d", false, false}};
    for (jint i = 0; i < 4; i++) {
      SCOPED_TRACE(i);
      auto* row = static_cast<jObjectArray*>(box->itemAt(i));
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(ansi(static_cast<java_lang_String*>(row->data[0])), rows[i].number);
      EXPECT_EQ(ansi(static_cast<java_lang_String*>(row->data[1])), rows[i].name);
      // A null in the last two columns means no mark, which is the form the level row reads when
      // it hides its labels 3 and 4.
      EXPECT_EQ(row->data[2] != nullptr, rows[i].skipped);
      EXPECT_EQ(row->data[3] != nullptr, rows[i].gems);
    }
    // The row chosen is where the game goes on.
    d.dialog<kavrel_LoadGame>(144)->command(12, 1, nullptr);
    // The state is set back to the menu, so that playing at the end can only come from the action.
    d.game->state = kavrel_Game::menu;
    d.game->action(144, 1);
    EXPECT_EQ(d.game->dialogId, 0);
    EXPECT_EQ(map->current, 3);
    EXPECT_EQ(d.game->state, kavrel_Game::playing);
  });
}

TEST(GameDialogsTest, TheScoreLinkIsOfferedOnlyForAScoreThePageTakes) {
  withThrowablesReported([] {
    userfiles::ScratchDir dir;
    Dialogs d(dir, jnew<test_MemoryRegistry>(),
              "hs.url=http://scores.example/hs?g=v.02x-d.00112233445566778899aabbccddeeff\n");
    auto* link = static_cast<gui_control_URLButton*>(d.child(141, 2));
    // Checks that the changed layout line took effect, before the link field of the casted object
    // is read.
    ASSERT_TRUE(jInstanceOf(link, &gui_control_URLButton::classRecord));
    struct Case {
      jint levels;  // 500 points each
      bool offered;
    };
    // 1000 and 1500 points are offered while 500 and 0 are not. The order goes back and forth, so
    // the button has to be switched off again after a good score and on again after a poor one.
    for (Case c : {Case{2, true}, Case{1, false}, Case{3, true}, Case{0, false}}) {
      SCOPED_TRACE(c.levels);
      playedSomeLevels(d, "Ed", 1, c.levels);
      d.game->showResult(false);
      EXPECT_EQ(link->enabled, c.offered);
      EXPECT_EQ(link->link != nullptr, c.offered);
      // A named result may lead on to the score table, so the dialogs are closed before the next
      // round starts from an empty screen.
      d.game->action(141, 1);
      d.game->showDialog(0, 0);
    }
  });
}

// ---- the shipped layout ----------------------------------------------------------------------

TEST(GameDialogsTest, TheShippedDialogsAreTheGamesOwnAndWorkFromTheKeyboard) {
  withThrowablesReported([] {
    ScopedEnv layout("TARNWICK_LAYOUT", "dlgui");
    rt_ZipResources* archive = test_support::builtArchive();
    ASSERT_NE(archive, nullptr) << "the built archive dl.bin";
    userfiles::ScratchDir dir;
    calls.clear();
    auto* app = jnew<test_DialogsApp>();
    app->preferences = jnew<test_MemoryRegistry>();
    app->dataDirectory = dir.dataDir();
    rt_loader_LoaderApp::application = app;
    auto* component = jnew<kavrel_Component>(app, archive);
    ASSERT_TRUE(component->load());
    component->start();
    // rfind with position 0 tests the start of the text, so any logged call that begins with
    // "report" fails the test.
    for (const std::string& c : calls) EXPECT_NE(c.rfind("report", 0), 0u) << c;  // nothing was refused
    gui_GadgetContainerRoot* root = component->root;
    struct Shape {
      jint id;
      java_lang_Class* type;
      java_lang_Class* rows;
    };
    for (Shape s : {Shape{141, &kavrel_GameDialog::classRecord, nullptr},
                    Shape{144, &kavrel_LoadGame::classRecord, &kavrel_LevelGadget::classRecord},
                    Shape{145, &kavrel_GameDialog::classRecord, &kavrel_HighScoreGadget::classRecord},
                    Shape{146, &kavrel_NewGame::classRecord, nullptr},
                    Shape{147, &kavrel_LoadGame::classRecord, &kavrel_HighScoreGadget::classRecord},
                    Shape{198, &kavrel_Options::classRecord, nullptr}}) {
      auto* dialog = static_cast<gui_GadgetContainer*>(root->findChildById(s.id));
      ASSERT_NE(dialog, nullptr) << s.id;
      EXPECT_TRUE(jInstanceOf(dialog, s.type)) << s.id;
      // A null row class marks a dialog without a list, for which the checks of box 100 are left
      // out.
      if (s.rows == nullptr) continue;
      auto* box = static_cast<gui_control_ListBox*>(dialog->findChildById(100));
      ASSERT_NE(box, nullptr) << s.id;
      ASSERT_NE(box->list, nullptr) << s.id;
      // The rows are made from the template in the layout, so one of them has to exist before row
      // 0 can be asked for its class.
      ASSERT_GT(box->list->rowCount(), 5) << s.id;
      EXPECT_TRUE(jInstanceOf(box->list->row(0), s.rows)) << s.id;
    }

    // From the main menu to a started game with keys alone.
    auto* holder = static_cast<gui_OverlayHolder*>(root->findChildById(1));
    auto* game = static_cast<test_DialogsGame*>(holder->primaryOverlay->target);
    // The cut-scene overlay holds the note its script's end shows.
    auto* cutScene = static_cast<gui_GadgetContainer*>(game->host->findChildById(150));
    ASSERT_NE(cutScene, nullptr);
    gui_Gadget* note = cutScene->findChildById(100);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(ansi(note->text->getString()), "Click to go on");
    // Each key in a frame of its own, as a player types.
    auto key = [&](jint code, jint ch) {
      // No frames run in this test, so the mark left by a change of dialog is cleared by hand
      // before the next key is sent.
      root->dialogChanged = false;
      // Press and release carry the key code in the upper 16 bits and the character in the lower,
      // so Enter is 10 << 16 | 10 = 655370. The typed event between them carries the character
      // alone.
      component->handleEvent(401, 0, code << 16 | ch, 0);
      component->handleEvent(400, 0, ch, 0);
      component->handleEvent(402, 0, code << 16 | ch, 0);
    };
    component->handleEvent(1004, 0, 0, 0);  // the window has the focus
    ASSERT_EQ(game->dialogId, 197);  // the start panel first
    key(10, 10);
    ASSERT_EQ(game->dialogId, 143);
    key(10, 10);  // Enter: a new game
    ASSERT_EQ(game->dialogId, 146);
    // The letters are sent with a key code of 0, as the name field takes them from the typed
    // event.
    for (char c : std::string("Dee")) key(0, c);
    key(10, 10);
    EXPECT_EQ(game->dialogId, 0);
    EXPECT_EQ(game->startChoice, 101);
    EXPECT_EQ(ansi(game->playerInfo->name), "Dee");

    // A won game's result shows its figures, the bonus lines in their group
    // too: 3 lives at 1000 and 2 skips at 5000 go into the score.
    struct Result {
      bool won;
      std::vector<std::string> lines;  // children 4 to 8
    };
    // The won game adds 3 * 1000 and 2 * 5000 to its 2000 points, which makes 15000 in the last
    // line. A lost one shows levels and score and leaves the three bonus lines empty.
    for (Result r : {Result{false, {"4", "2000", "", "", ""}}, Result{true, {"4", "2000", "3000", "10000", "15000"}}}) {
      SCOPED_TRACE(r.won);
      // The bonus lines are emptied before each round, so the figures or blanks found afterwards
      // belong to this result.
      for (jint id = 6; id <= 8; id++) game->resultLine(id)->command(gui_Gadget::CMD_SET_TEXT, 0, ""_j);
      game->showDialog(0, 0);
      game->state = kavrel_Game::playing;
      game->playerInfo->set(kavrel_PlayerInfo::levels, 4);
      game->playerInfo->set(kavrel_PlayerInfo::lives, 3);
      game->playerInfo->set(kavrel_PlayerInfo::skips, 2);
      game->playerInfo->set(kavrel_PlayerInfo::score, 2000);
      game->showResult(r.won);
      for (jint id = 4; id <= 8; id++) {
        gui_Gadget* line = game->resultLine(id);
        ASSERT_NE(line, nullptr) << id;
        // A line that has had no text yet counts as empty, and the index turns the ids 4 to 8 into
        // the places 0 to 4 of the expected list.
        EXPECT_EQ(line->text == nullptr ? "" : ansi(line->text->getString()), r.lines[size_t(id - 4)]) << id;
      }
    }
  });
}
