// The system clipboard's text, in UTF-8, over SDL's clipboard. The window
// must exist (its thread runs SDL video); without it the clipboard cannot be
// opened and both calls report failure.
#pragma once
#include <string>

namespace os {

// False when the clipboard cannot be read or holds no text; an empty text
// counts as none.
bool getClipboardText(std::string& utf8);
// False when the clipboard cannot be written.
bool setClipboardText(const std::string& utf8);

}  // namespace os
