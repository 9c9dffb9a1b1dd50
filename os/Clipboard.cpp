#include "os/Clipboard.h"

#include "os/Window.h"

// SDL's clipboard belongs to the video part, which the window thread owns
// (X11 is not safe to call from another thread), so both calls are orders
// that the window thread carries out.
namespace os {

bool getClipboardText(std::string& utf8) { return OsWindow::getClipboardText(utf8); }

bool setClipboardText(const std::string& utf8) { return OsWindow::setClipboardText(utf8); }

}  // namespace os
