#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"

namespace engine {

class Sprite;

enum class WorldShapeKind : uint8_t { Box, Sphere, Capsule, Quad };

// How an object looks in the 3D world, seen through the camera and drawn under the controls:
// a "box" (`size` its edges), a "sphere" (`size.x` across), a "capsule" (`size.x` across,
// `size.y` long, standing along its local y) or a "quad" (`size.x` by `size.y`, facing -z, with
// its `sprite` when it has one). Lit from the upper left, unless `shaded` is off.
class WorldShape final : public Component {
 public:
  std::string shape = "box";
  Vec3 size{1, 1, 1};
  Vec3 center;  // offset from the object, in its own units
  Color color{1, 1, 1, 1};
  Sprite* sprite = nullptr;
  bool shaded = true;

  WorldShapeKind kind() const;

  static void Describe(Describer<WorldShape>& d);
};

}  // namespace engine
