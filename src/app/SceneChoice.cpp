/*
 * Turns a word made only of digits into a scene index and looks up anything else, the empty word
 * included, by name. A scene whose name is all digits can therefore not be reached by that name.
 */
#include "app/SceneChoice.h"

#include <fmt/format.h>

#include "engine/core/Error.h"
#include "engine/core/World.h"
#include "state/ReadExactly.h"

namespace app {

int SceneIndexOf(const engine::SceneSource& scenes, const std::string& indexOrName) {
  if (!indexOrName.empty() && indexOrName.find_first_not_of("0123456789") == std::string::npos) {
    if (const auto index = ReadExactly<int>(indexOrName)) return *index;
    // Reached by digits that do not read as an int, such as 99999999999.
    throw engine::EngineError(
        fmt::format("no scene with index {} (the build list has {})", indexOrName, scenes.Count()));
  }
  const int index = scenes.IndexOf(indexOrName);
  if (index < 0) throw engine::EngineError(fmt::format("no scene named \"{}\" in the build list", indexOrName));
  return index;
}

}  // namespace app
