/*
 * Binds the names "Camera" and "WorldShape" to their component types in the given registry.
 */
#include "engine/RegisterEngineTypes.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldShape.h"

namespace engine {

void RegisterRenderTypes(Registry& registry) {
  registry.Register<Camera>("Camera");
  registry.Register<WorldShape>("WorldShape");
}

}  // namespace engine
