#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class SceneList;
}

namespace app {

// Every translated text of every scene of the build list, in every language of
// assets/Languages: its key is in the language's file, the control's font has a glyph for each
// of its characters, and it fits its control at its font size (wrapped at the control's width
// when the control wraps, its lines no taller than the control). One message per fault, naming
// scene, object, key and language; none when all is well.
std::vector<std::string> CheckSceneTexts(const std::filesystem::path& assetsDir, engine::SceneList& scenes);

}  // namespace app
