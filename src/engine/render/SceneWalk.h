#pragma once
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasSpace.h"
#include "engine/render/ControlKind.h"
#include "engine/ui/Canvas.h"

namespace engine {

// One shown object met by WalkShown, with where it stands and which canvas it is in.
struct WalkNode {
  const Object& object;
  const Placement& placement;
  Space space;
};

// What a walk found besides the objects: the active camera (the first shown, enabled one).
struct WalkResult {
  const Camera* camera = nullptr;
  Vec2 cameraPosition;
  View view() const { return View::Of(camera, cameraPosition); }
};

namespace detail {
// What an object's own canvas and camera change for it and the walk below it.
inline void Enter(const Object& object, const Placement& placement, Space& space, WalkResult& result) {
  for (const Component* c : object.controls()) {
    if (!c->enabled) continue;
    const ControlKind kind = KindOf(*c);
    if (kind == ControlKind::Canvas) {
      const auto& canvas = static_cast<const Canvas&>(*c);
      space = {canvas.screenSpace, canvas.sortingOrder};
    } else if (kind == ControlKind::Camera && !result.camera) {
      result.camera = static_cast<const Camera*>(c);
      result.cameraPosition = placement.position;
    }
  }
}

template <class Visit>
void WalkObject(const Object& object, const Placement& placement, Space space, WalkResult& result, Visit& visit) {
  Enter(object, placement, space, result);
  visit(WalkNode{object, placement, space});
  for (const auto& child : object.children()) {
    if (!child->activeSelf()) continue;
    const Placement at = placement.Child(*child);
    if (child->children().empty()) {
      // Most objects are leaves: visited here rather than through a call of their own.
      Space own = space;
      Enter(*child, at, own, result);
      visit(WalkNode{*child, at, own});
    } else {
      WalkObject(*child, at, space, result, visit);
    }
  }
}
}  // namespace detail

// Visits every shown object below `root` depth first, parents before children, in draw order:
// `visit(const WalkNode&)`. Hidden objects and everything under them are skipped.
template <class Visit>
WalkResult WalkShown(const Object& root, Visit&& visit) {
  WalkResult result;
  if (!root.activeInHierarchy()) return result;
  detail::WalkObject(root, PlacementOf(root), SpaceOf(root), result, visit);
  return result;
}

// The view through the active camera, as a walk of `root` finds it.
inline View ShownView(const Object& root) {
  return WalkShown(root, [](const WalkNode&) {}).view();
}

}  // namespace engine
