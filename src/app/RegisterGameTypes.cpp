/*
 * Hands the registry to the engine, so that its types are registered.
 */
#include "app/RegisterGameTypes.h"

#include "engine/RegisterEngineTypes.h"
#include "engine/data/Registry.h"

void RegisterGameTypes(engine::Registry& registry) {
  engine::RegisterEngineTypes(registry);
  if (registry.Find("N1")) return;
}
