/*
 * Makes AudioSource known to the registry under its class name.
 */
#include "engine/RegisterEngineTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"

namespace engine {

void RegisterAudioTypes(Registry& registry) { registry.Register<AudioSource>("AudioSource"); }

}  // namespace engine
