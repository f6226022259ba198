#pragma once
#include <string>

namespace engine {
class SceneSource;
}

namespace app {

// A scene of the build list named as the player or a script writes it: an index ("1") or a
// name ("demo"). Throws EngineError when the list has no scene of that name; an index is
// checked when the scene loads.
int SceneIndexOf(const engine::SceneSource& scenes, const std::string& indexOrName);

}  // namespace app
