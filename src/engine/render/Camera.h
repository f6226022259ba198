#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Object;

// The view: the world position of its object is the centre of the screen, in scene units.
// The first camera met in the tree (shown and enabled) is the one used; without one the view
// is centred on the scene origin.
//
// In 3D the camera looks along its object's forward axis (+z unturned, so the world is seen
// side-on: x to the right, y up). Orthographic, a scene unit is `zoom` canvas pixels at any
// depth, as for the controls; in perspective `fieldOfView` is the height of the view in degrees.
class Camera final : public Component {
 public:
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  float zoom = 1;  // canvas pixels per scene unit
  bool perspective = false;
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;

  // The ray from the camera through a canvas point (1080 x 1920, y up), in world space.
  Ray ScreenPointToRay(Vec2 canvasPoint) const;
  // Where a world point lands on the canvas, and its depth in front of the camera (negative
  // behind it).
  Vec3 WorldToCanvas(Vec3 world) const;

  static void Describe(Describer<Camera>& d);
};

// The camera a walk of the shown tree meets first, or null.
const Camera* ActiveCamera(const Object& root);

}  // namespace engine
