// The keyboard as the rest of the system knows it: Windows virtual-key codes
// (VK_*), translated from SDL's key symbols and scan codes. Plain C++.
#pragma once

// The virtual-key code for an SDL key (SDL_Keycode, SDL_Scancode); 0 when the
// key has none. Letters and digits are their upper-case ASCII codes whatever
// the layout; the numeric keypad gives VK_NUMPAD0..9 and its operator keys.
// The right-hand Alt, which SDL reports for AltGr too, gives Alt (18).
int osVirtualKeyFor(int sdlKeycode, int sdlScancode);

// The character that a key press types on Windows without a text event
// (Enter 13, Backspace 8, Tab 9, Escape 27, Ctrl+letter 1..26); 0 when the
// key types nothing of its own or SDL reports its text separately.
// `ctrl` and `alt` are the keyboard's state at the press.
int osControlCharacterFor(int virtualKey, bool ctrl, bool alt);
