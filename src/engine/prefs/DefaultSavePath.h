#pragma once
#include <filesystem>

namespace engine {

// Where the save lives unless the app is told otherwise: $XDG_DATA_HOME/energy-idle/save.db,
// else ~/.local/share/energy-idle/save.db.
std::filesystem::path DefaultSavePath();

}  // namespace engine
