#pragma once
#include <filesystem>

namespace engine {

// Where the save lives unless the app is told otherwise: $XDG_DATA_HOME/energy-idle/save.db,
// else ~/.local/share/energy-idle/save.db.
//
// SDL_GetPrefPath("", "energy-idle") names the same folder in the usual case but not in all:
// it takes a relative or empty XDG_DATA_HOME (the base directory rules say to ignore them, and
// SDL 2.26 reads before the start of an empty one), has no answer without $HOME, and creates the
// folder as a side effect of being asked (`--help` prints this path). Saves already made must be
// found where they are, so the path stays this one.
std::filesystem::path DefaultSavePath();

}  // namespace engine
