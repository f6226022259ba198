#pragma once

namespace engine {
class Registry;
}

namespace app {

// The app's own component types (the demo scene's), once per process.
void RegisterAppTypes(engine::Registry& registry);

}  // namespace app
