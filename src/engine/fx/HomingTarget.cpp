/*
 * Follows a target object for an emitter and gives its position in the units of the emitter's
 * particles. Locate takes a changed target, finds it by id, and then either returns its world
 * position or converts its canvas position into the emitter's placement. The camera is consulted
 * only when one of the two is on screen and the other is not.
 */
#include "engine/fx/HomingTarget.h"

#include "engine/core/Object.h"
#include "engine/core/Pose.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

void HomingTarget::Take(const Object* target) {
  // Id and path are copied now because a destroyed object can no longer be asked for them. Id 0
  // means no target.
  _taken = target;
  _id = target ? target->id() : 0;
  _path = target ? target->Path() : std::string();
}

View HomingTarget::CurrentView(World& world) {
  const Object* eye = _cameraId ? world.FindById(_cameraId) : nullptr;
  const Camera* camera = eye ? eye->GetComponent<Camera>() : nullptr;
  if (!camera && _lookForCamera) {
    // Cleared before the search, so a search that finds no camera is not repeated until
    // LookForCamera.
    _lookForCamera = false;
    camera = ActiveCamera(world.root());
    _cameraId = camera ? camera->object().id() : 0;
  }
  if (!camera) return {};
  const Vec3 at = camera->object().WorldPosition();
  return View::Of(camera, {at.x, at.y});
}

HomingTarget::Found HomingTarget::Locate(const Object* target, const Object& emitter, bool worldSpace, Vec3& out) {
  // Only the pointers are compared here; the kept one may belong to a destroyed object.
  if (target != _taken) Take(target);
  const Object* found = _id ? emitter.world().FindById(_id) : nullptr;
  if (!found) return Found::gone;
  if (!found->activeInHierarchy()) return Found::hidden;
  if (worldSpace) {
    out = WorldPose(*found).position;
    return Found::yes;
  }
  Vec2 at = PlacementOf(*found).position;
  const bool targetOnScreen = SpaceOf(*found).screenSpace, emitterOnScreen = SpaceOf(emitter).screenSpace;
  if (targetOnScreen != emitterOnScreen) {
    const View view = CurrentView(emitter.world());
    at = view.ToWorld(view.ToCanvas(at, targetOnScreen), emitterOnScreen);
  }
  const Placement from = PlacementOf(emitter);
  // A zero scale cannot be divided out, so `_last` keeps its value for that frame.
  if (from.scale.x != 0 && from.scale.y != 0) {
    const Vec2 local = from.ToLocal(at);
    _last = {local.x, local.y, 0};
  }
  out = _last;
  return Found::yes;
}

}  // namespace engine
