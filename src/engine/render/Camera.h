#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"

namespace engine {

// The view: the world position of its object is the centre of the screen, in scene units.
// The first camera met in the tree (shown and enabled) is the one used; without one the view
// is centred on the scene origin.
class Camera final : public Component {
 public:
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  float zoom = 1;  // canvas pixels per scene unit

  static void Describe(Describer<Camera>& d);
};

}  // namespace engine
