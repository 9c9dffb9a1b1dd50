// Between the window thread and os/Display.cpp: the window thread, which owns
// SDL video, keeps a copy of the display's modes for the other threads.
#pragma once

constexpr int osDisplayCacheModes = 256;

// Window thread: reads the display into the copy (after opening video and
// whenever the display changes).
void osRefreshDisplayCache();
// Window thread: drops the copy when it closes video.
void osForgetDisplayCache();
