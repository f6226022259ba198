/*
 * Registers the demo's counter component, unless the registry already knows that name.
 */
#include "app/demo/RegisterAppTypes.h"

#include "app/demo/DemoCounter.h"
#include "engine/data/Registry.h"

namespace app {

void RegisterAppTypes(engine::Registry& registry) {
  if (registry.Find("DemoCounter")) return;
  registry.Register<DemoCounter>("DemoCounter");
}

}  // namespace app
