/*
 * Registers the two audio components, each under the name of its class.
 */
#include "engine/RegisterEngineTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SceneMusic.h"
#include "engine/data/Registry.h"

namespace engine {

void RegisterAudioTypes(Registry& registry) {
  registry.Register<AudioSource>("AudioSource");
  registry.Register<SceneMusic>("SceneMusic");
}

}  // namespace engine
