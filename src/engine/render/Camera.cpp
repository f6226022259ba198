/*
 * Converts between canvas points and world space for a camera, and finds the camera in use. Both
 * conversions start from the world pose of the camera's object and share Focal, so a change to the
 * scale in one must be matched in the other.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/core/Pose.h"
#include "engine/render/CanvasSpace.h"
#include "engine/render/SceneWalk.h"

namespace engine {

namespace {
// Canvas pixels per unit of x/z at depth 1.
float Focal(const Camera& camera) {
  // Dividing by 360 rather than 180 gives half the angle in radians: 60 degrees becomes pi/6, and
  // a canvas 1920 high gives a focal length of about 1663.
  const float half = camera.fieldOfView * std::numbers::pi_v<float> / 360.0f;
  return kCanvasHeight / 2 / std::tan(half);
}
}  // namespace

Ray Camera::ScreenPointToRay(Vec2 canvasPoint) const {
  const Pose pose = WorldPose(object());
  const Vec2 fromCentre{canvasPoint.x - kCanvasWidth / 2, canvasPoint.y - kCanvasHeight / 2};
  if (perspective) {
    const float f = Focal(*this);
    return {pose.position, pose.rotation.Rotate({fromCentre.x / f, fromCentre.y / f, 1})};
  }
  const float z = zoom == 0 ? 1.0f : zoom;
  // Orthographic rays are parallel: the canvas point moves the origin, not the direction.
  return {pose.position + pose.rotation.Rotate({fromCentre.x / z, fromCentre.y / z, 0}), pose.Forward()};
}

Vec3 Camera::WorldToCanvas(Vec3 world) const {
  const Pose pose = WorldPose(object());
  const Vec3 local = pose.rotation.Inverse().Rotate(world - pose.position);
  // In perspective, a point at or behind the camera gets scale 0 and lands on the canvas centre,
  // so check the returned depth before using the position.
  const float scale = perspective ? (local.z > 0 ? Focal(*this) / local.z : 0) : zoom;
  return {kCanvasWidth / 2 + local.x * scale, kCanvasHeight / 2 + local.y * scale, local.z};
}

void Camera::Describe(Describer<Camera>& d) {
  d.Field("backgroundColor", &Camera::backgroundColor)
      .Field("zoom", &Camera::zoom)
      .Field("perspective", &Camera::perspective)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip);
}

const Camera* ActiveCamera(const Object& root) {
  return WalkShown(root, [](const WalkNode&) {}).camera;
}

}  // namespace engine
