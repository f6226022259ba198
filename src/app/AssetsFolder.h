#pragma once
#include <filesystem>
#include <optional>

namespace app {

// Where the game's assets are, in this order: the --assets option, $ENERGY_IDLE_ASSETS,
// ../assets or ../../assets beside the executable (a build folder inside the source tree),
// ./assets. A folder counts when it holds scenes/build.json. Throws std::runtime_error naming
// what was tried when none does (or when the folder named by the option or the variable does not).
std::filesystem::path FindAssetsFolder(const std::optional<std::filesystem::path>& option,
                                       const std::filesystem::path& executable);

// The running program's own file (/proc/self/exe), or `argv0` when that cannot be read.
std::filesystem::path ExecutablePath(const char* argv0);

}  // namespace app
