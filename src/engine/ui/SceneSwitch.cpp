/*
 * Hands a scene name to the world, callable by name as the operation "Load".
 */
#include "engine/ui/SceneSwitch.h"

#include "engine/core/World.h"

namespace engine {

void SceneSwitch::Load(const std::string& sceneName) { world().LoadScene(sceneName); }

void SceneSwitch::Describe(Describer<SceneSwitch>& d) { d.Operation("Load", &SceneSwitch::Load); }

}  // namespace engine
