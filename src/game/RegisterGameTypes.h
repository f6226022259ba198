#pragma once

namespace engine {
class Registry;
}

// Registers every component type of the game (and the engine's), once per process.
void RegisterGameTypes(engine::Registry& registry);
