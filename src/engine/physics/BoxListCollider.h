#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// One box of a BoxListCollider: {"center": [x, y, z], "size": [x, y, z], "rotation": [x, y, z]}.
struct ColliderBox {
  Vec3 center;
  Vec3 size;
  Vec3 rotation;  // degrees
};

template <>
struct FieldTraits<ColliderBox> : PlainCopy<ColliderBox> {
  static constexpr const char* kind = "box {\"center\": [x, y, z], \"size\": [x, y, z], \"rotation\": [x, y, z]}";
  static void Load(ColliderBox& out, const nlohmann::json& v, FieldLoader& l);
};

// A shape made of several boxes, for track pieces (a ramp with its lip, a bridge with rails).
// `center` moves all of them.
class BoxListCollider final : public Collider {
 public:
  std::vector<ColliderBox> boxes;

  void AddShapes(ShapeSink& sink) const override;
  static void Describe(Describer<BoxListCollider>& d);
};

}  // namespace engine
