#pragma once
#include <filesystem>
#include <optional>

namespace app {

// Where the game's assets are, in this order: the --assets option, $ENERGY_IDLE_ASSETS,
// ../assets or ../../assets from the program's folder (a build folder inside the source tree),
// ./assets. A folder counts when it holds scenes/build.json. Throws std::runtime_error naming
// what was tried when none does (or when the folder named by the option or the variable does not).
std::filesystem::path FindAssetsFolder(const std::optional<std::filesystem::path>& option,
                                       const std::filesystem::path& programFolder);

// The folder of the running program's own file (SDL_GetBasePath), or of `argv0` when the system
// does not say.
std::filesystem::path ProgramFolder(const char* argv0);

}  // namespace app
