// The layout of a game archive holds what the game shell opens: when an
// overlay of the layout hosts the game, every dialog and list the shell
// cannot run without. Reports each missing part; false when one is.
#pragma once

class rt_Resources;

bool checkGameLayout(rt_Resources* archive);
