#include "engine/RegisterEngineTypes.h"
#include "engine/data/Registry.h"

namespace engine {

void RegisterRenderTypes(Registry&) {}

}  // namespace engine
