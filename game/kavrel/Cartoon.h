// The cut-scene player: comic pages that slide up over the play field,
// speech bubbles that fade in one after another as the page's script says,
// and a click or the act key that moves on. It also owns the table from a
// level position to its episode and level number, so it formats level
// names and knows which cut-scene comes before a level.
//
// A page is "%G/cartoon/<n>.jpg"; its script, bubble texts and music are
// parameters under "cartoon." (see Cartoon.cpp for the script tokens). The
// page is drawn into a copy of the picture, so bubbles never reach the
// resource cache and a replayed page starts clean.
#pragma once
#include "game/kavrel/GameComponent.h"
#include "gui/Rect.h"
#include "platform/image/POP.h"

class audio_SoundEffect;
class gui_GC;
class gui_InitStringTokenizer;
class gui_look_Bgnd;
class gui_look_Font;
class kavrel_Cartoon_Bubble;
class rt_Parameters;
class rt_PrefixParameters;
class rt_image_Image;

class kavrel_Cartoon : public kavrel_GameComponent {
  J_CLASS(kavrel_Cartoon)

public:
  // delay while the page has ended and waits for a click.
  static constexpr jint pageEnd = jint(0x80000000u);
  static constexpr jint bubbleFadeMs = 300;
  static constexpr jint stepMs = 40;
  static constexpr jint slideSteps = 25;
  static constexpr jint fadeSteps = 7;
  static constexpr jint closeButton = 100;  // the overlay's child shown at the script's end

  kavrel_Cartoon() = default;

  // On child 150 of the game's overlay; reads the configuration.
  void init(sp_Game* owner);
  // Page n; false (nothing shown) when the cut-scene has no such page.
  jboolean start(jint n);
  // The shell's start: page n slides in. A missing page leaves the
  // cut-scene slid out, so the shell ends it at its next step.
  void begin(jint n);
  jint cutSceneForLevel(jint position);
  jint endingCutScene(jint k);
  java_lang_String* formatLevel(java_lang_String* format, jint position);
  void skip();
  void tick();
  void paint(gui_GC* gc);
  void reset();

  jboolean sliding() { return slideDir != 0; }
  jboolean slidOut() { return slidePos <= 0; }

  gui_GC* picture = nullptr;
  kavrel_Cartoon_Bubble* bubbleStyle = nullptr;
  jObjectArray* fonts = nullptr;  // gui_look_Font
  gui_GC* bubbleImage = nullptr;
  gui_InitStringTokenizer* script = nullptr;
  jint number = 0;
  jint panel = 0;
  jint bubbleCount = 0;
  jint delay = 0;
  jint bubbleX = 0, bubbleY = 0;
  jint slideDir = 0;
  jint slidePos = 0;
  jint pageFade = 0;
  audio_SoundEffect* music = nullptr;
  java_lang_String* pictureName = nullptr;
  java_lang_String* musicName = nullptr;
  jintArray* sheetByEpisode = nullptr;
  jintArray* levelTable = nullptr;
  rt_PrefixParameters* parameters = nullptr;
  // The game's result a closing cut-scene plays for, kept for the shell.
  jint remembered = 0;
  // Where the overlay stands when the page is in place.
  jint homeY = 0;

private:
  void readBubbleStyle();
  void readFonts();
  void readTables();
  java_lang_String* musicNameFor(jint n);
  rt_image_Image* loadPage(java_lang_String* name);
  void changeMusic(jint n);
  void moveOverlay();
  jboolean slideStep();
  void fadeStep();
  void bubbleAppearStep();
  void runScript();
  void endOfScript();
  void showBubble(java_lang_String* position);
  java_lang_String* bubbleText(jint k);
  void setCloseButton(jboolean shown);
  void repaintOverlay();
  void repaintBubble();
  void stopMusic();
};

// The speech-bubble style: a body look, four tails (top-left, top-right,
// bottom-left, bottom-right) with the anchors of their attachment point,
// text margins and a minimum text width. It renders a text into the
// owner's bubble image and places it so that the tail's tip (or, without a
// tail, the anchored point) lies on the script's position.
class kavrel_Cartoon_Bubble : public java_lang_Object {
  J_CLASS(kavrel_Cartoon_Bubble)

public:
  explicit kavrel_Cartoon_Bubble(kavrel_Cartoon* owner) : owner(owner) {}

  // "body look;left,top,right,bottom,minWidth;tail,ax,ay;..." (four tails).
  void configure(java_lang_String* spec);
  // Renders text into owner->bubbleImage and sets owner->bubbleX/Y so that
  // the tip lands on (x, y).
  void render(java_lang_String* text, jint x, jint y, jint ax, jint ay);

  gui_look_Bgnd* look = nullptr;
  jArray<rt_image_Image*>* tails = nullptr;
  jintArray* tailAnchors = nullptr;
  gui_Rect* margins = nullptr;
  jint minWidth = 0;
  kavrel_Cartoon* owner;
};

// Makes the pixels it fills opaque, keeping their colour: the bubble's text
// boxes, and the page where a bubble has settled.
class kavrel_Cartoon_1 : public rt_image_POP {
  J_CLASS(kavrel_Cartoon_1)

public:
  void fillSpan(jint colour, jintArray* dst, jint dstOffset, jint count) override;
  static kavrel_Cartoon_1* instance;
  static void clinit();
};
