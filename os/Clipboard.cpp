#include "os/Clipboard.h"

#include <SDL.h>

namespace os {

namespace {

bool clipboardAvailable() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

bool getClipboardText(std::string& utf8) {
  utf8.clear();
  if (!clipboardAvailable() || !SDL_HasClipboardText()) return false;
  char* text = SDL_GetClipboardText();  // never null; "" on failure
  if (text == nullptr) return false;
  utf8 = text;
  SDL_free(text);
  return !utf8.empty();
}

bool setClipboardText(const std::string& utf8) {
  if (!clipboardAvailable()) return false;
  return SDL_SetClipboardText(utf8.c_str()) == 0;
}

}  // namespace os
