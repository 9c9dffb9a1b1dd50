// Loads what the game's cut-scenes, host character and cursor name: every
// page of every cut-scene with its script (bubble tokens well formed, each
// bubble's text present, waits numeric), every bubble rendered and placed
// by the game's own bubble style (on its page, the tail hanging out of the
// body toward the speaker), the bubble fonts and tails, the
// twenty host animations and every cursor picture. Each part is checked
// once the archive holds it (its parameters, or the host's descriptor);
// a game without one simply goes without it. Returns the faults reported.
#pragma once

class rt_Resources;

int checkCutScenesHostAndCursor(rt_Resources* archive);
