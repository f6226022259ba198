#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Quat.h"
#include "engine/data/Registry.h"

namespace engine {

class RigidBody;

// Receives a collider's shapes, in its object's own units (before its scale), centred at
// `center` and turned by `rotation`. A capsule stands along its local y.
class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  virtual void Box(Vec3 center, Quat rotation, Vec3 size) = 0;
  virtual void Sphere(Vec3 center, float radius) = 0;
  virtual void Capsule(Vec3 center, Quat rotation, float radius, float height) = 0;
};

// The base of every collider: the shape of its object for the physics. A collider belongs to
// the nearest RigidBody at or above its object; with none it is fixed in place. A trigger
// collides with nothing and reports OnTriggerEnter instead of contacts.
class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center;  // offset of the shape from the object, in its own units

  virtual void AddShapes(ShapeSink& sink) const = 0;
  // The body it moves with, or null while fixed or not in a physics world.
  RigidBody* attachedBody() const { return _body; }

  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  static void Describe(Describer<Collider>& d);

 private:
  friend class PhysicsWorld;
  RigidBody* _body = nullptr;
};

}  // namespace engine
