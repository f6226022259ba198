#pragma once
#include "app/GameApp.h"

namespace app {

// The game in an SDL2 window (540 x 960 to start, resizable, the canvas letterboxed so its
// aspect is kept), paced to `fps`. The left mouse button is the primary touch pointer, Escape the
// back key. Returns the exit status: 0 when the window closes or the game quits, 1 with no
// display (after one line saying so), 128 + n on stop signal n. The store is flushed first.
// `frames` > 0 quits after that many frames.
int RunDesktopPlayer(GameConfig config, int fps, int frames = 0);

}  // namespace app
