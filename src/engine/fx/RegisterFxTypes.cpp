/*
 * Registers the particle emitter and its name-based controller under the type names given here.
 */
#include "engine/RegisterEngineTypes.h"
#include "engine/data/Registry.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

void RegisterFxTypes(Registry& registry) {
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<Effects>("Effects");
}

}  // namespace engine
