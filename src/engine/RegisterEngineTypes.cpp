/*
 * Fills the registry with the component types of each engine folder, or does nothing if a type
 * "Text" is already there.
 */
#include "engine/RegisterEngineTypes.h"

#include "engine/data/Registry.h"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
  if (registry.Find("Text")) return;  // once per process
  RegisterUiTypes(registry);
  RegisterAnimTypes(registry);
  RegisterAudioTypes(registry);
  RegisterRenderTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterFxTypes(registry);
}

}  // namespace engine
