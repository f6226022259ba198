#pragma once
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace app {

// What the scene check asks of a built scene's tutorial: every step before its end shows a
// hint, and no hint's note covers a control that its step asks the player to use. A note's
// text fits the note in every language (the layout check), so the note's rect stands for all.
// Each problem names the scene, the hint and the control.
void CheckTutorial(const engine::Object& sceneRoot, const std::string& sceneName, std::vector<std::string>& problems);

}  // namespace app
