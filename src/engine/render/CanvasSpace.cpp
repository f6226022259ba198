/*
 * Works out where an object stands, which canvas governs it and how the camera maps it to the
 * screen.
 */
#include "engine/render/CanvasSpace.h"

#include <limits>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/ControlKind.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
}

// Undoes ToWorld in reverse order: position, rotation, then scale. With position (10, 0), rotation
// 90 and scale 2, world (10, 4) becomes (0, 4), is turned back to (4, 0) and ends as (2, 0).
Vec2 Placement::ToLocal(Vec2 world) const {
  const Vec2 d = world - position;
  const Vec2 r{d.x * cos + d.y * sin, -d.x * sin + d.y * cos};
  constexpr float far = std::numeric_limits<float>::max();
  return {scale.x == 0 ? far : r.x / scale.x, scale.y == 0 ? far : r.y / scale.y};
}

void Placement::Turn() {
  cos = std::cos(rotation * kDegrees);
  sin = std::sin(rotation * kDegrees);
}

Placement PlacementOf(const Object& object) {
  Placement out;
  const Vec3 p = object.WorldPosition(), s = object.WorldScale();
  out.position = {p.x, p.y};
  out.scale = {s.x, s.y};
  out.rotation = object.WorldRotation();
  out.cos = std::cos(out.rotation * kDegrees);
  out.sin = std::sin(out.rotation * kDegrees);
  return out;
}

Space SpaceOf(const Object& object) {
  for (const Object* at = &object; at; at = at->parent())
    for (const Component* c : at->controls())
      if (c->enabled && KindOf(*c) == ControlKind::Canvas) {
        const auto& canvas = static_cast<const Canvas&>(*c);
        return {canvas.screenSpace, canvas.sortingOrder};
      }
  // No enabled Canvas up to the root: the object moves with the camera, on layer 0.
  return {};
}

View View::Of(const Camera* camera, Vec2 cameraPosition) {
  View view;
  // Without a camera the given position is ignored and zoom stays 1.
  if (!camera) return view;
  view.camera = cameraPosition;
  view.zoom = camera->zoom;
  return view;
}

}  // namespace engine
