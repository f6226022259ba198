#include "engine/RegisterEngineTypes.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"

namespace engine {

void RegisterRenderTypes(Registry& registry) { registry.Register<Camera>("Camera"); }

}  // namespace engine
