// The pictures and texts of the screens that the game names by fixed
// resource names: the host character's animations, the cursor definitions
// and the cut-scenes. A missing sequence, a frame outside its sheet or left
// blank, a cursor without a picture, a script token the cut-scene does not
// know, a bubble without its text, and a text the bubble fonts cannot draw
// all fail the build here (where a bubble lands is the cut-scene check's
// part, through the game's own classes); the game itself
// would only show nothing, or "???".
#pragma once

class rt_ZipResources;

namespace datacheck {

// Reports each fault on stderr; answers the number of faults. An archive
// without the layouts ("params") holds no game and is not checked.
int checkScreens(rt_ZipResources* set);

}  // namespace datacheck
