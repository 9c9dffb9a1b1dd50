#include "os/Keys.h"

#include <SDL.h>

namespace {

struct ScancodeKey {
  SDL_Scancode scancode;
  int virtualKey;
};

// Keys whose virtual-key code follows the key's place on the keyboard, as it
// does on Windows for everything but letters.
constexpr ScancodeKey positionalKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8},     {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_CLEAR, 12},        {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},     {SDL_SCANCODE_RETURN2, 13},
    {SDL_SCANCODE_LSHIFT, 16},       {SDL_SCANCODE_RSHIFT, 16},
    {SDL_SCANCODE_LCTRL, 17},        {SDL_SCANCODE_RCTRL, 17},
    {SDL_SCANCODE_LALT, 18},         {SDL_SCANCODE_RALT, 18},
    {SDL_SCANCODE_PAUSE, 19},        {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, 27},       {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},       {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},          {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},         {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},        {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_SELECT, 41},       {SDL_SCANCODE_EXECUTE, 43},
    {SDL_SCANCODE_PRINTSCREEN, 44},  {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},       {SDL_SCANCODE_HELP, 47},
    {SDL_SCANCODE_LGUI, 91},         {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},  {SDL_SCANCODE_SLEEP, 95},
    {SDL_SCANCODE_KP_0, 96},         {SDL_SCANCODE_KP_1, 97},
    {SDL_SCANCODE_KP_2, 98},         {SDL_SCANCODE_KP_3, 99},
    {SDL_SCANCODE_KP_4, 100},        {SDL_SCANCODE_KP_5, 101},
    {SDL_SCANCODE_KP_6, 102},        {SDL_SCANCODE_KP_7, 103},
    {SDL_SCANCODE_KP_8, 104},        {SDL_SCANCODE_KP_9, 105},
    {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_SEPARATOR, 108},   {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},   {SDL_SCANCODE_KP_DECIMAL, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},   {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},  {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},      {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},       {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},       {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

int functionKey(int scancode) {
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return 112 + (scancode - SDL_SCANCODE_F1);
  if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
    return 124 + (scancode - SDL_SCANCODE_F13);
  return 0;
}

// The digit row keeps its digits on layouts that type symbols there
// (AZERTY), as Windows does; SDL orders the scan codes 1..9 then 0.
int digitKey(int scancode) {
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

int letterByPosition(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  return 0;
}

}  // namespace

int osVirtualKeyFor(int sdlKeycode, int sdlScancode) {
  // Letters follow the layout (a French A key is VK 'A'); layouts without
  // Latin letters fall back to the key's place.
  if (sdlKeycode >= 'a' && sdlKeycode <= 'z') return sdlKeycode - 'a' + 'A';
  if (int digit = digitKey(sdlScancode); digit != 0) return digit;
  if (int letter = letterByPosition(sdlScancode); letter != 0) return letter;
  if (int fn = functionKey(sdlScancode); fn != 0) return fn;
  for (const ScancodeKey& key : positionalKeys)
    if (key.scancode == sdlScancode) return key.virtualKey;
  if (sdlKeycode == SDLK_MODE) return 18;  // AltGr on some X layouts
  return 0;
}

int osControlCharacterFor(int virtualKey, bool ctrl, bool alt) {
  switch (virtualKey) {
    case 8: return 8;
    case 9: return ctrl || alt ? 0 : 9;
    case 13: return 13;
    case 27: return 27;
    default: break;
  }
  // Ctrl with a letter types the control character; with Alt too it is
  // AltGr's territory and SDL reports the text itself.
  if (ctrl && !alt && virtualKey >= 'A' && virtualKey <= 'Z') return virtualKey - 'A' + 1;
  return 0;
}
