#pragma once

namespace engine {

class Registry;

// Registers every component type of the engine. Each folder lists its own types.
void RegisterEngineTypes(Registry& registry);
void RegisterUiTypes(Registry& registry);
void RegisterAnimTypes(Registry& registry);
void RegisterAudioTypes(Registry& registry);
void RegisterRenderTypes(Registry& registry);
void RegisterPhysicsTypes(Registry& registry);
void RegisterFxTypes(Registry& registry);

}  // namespace engine
