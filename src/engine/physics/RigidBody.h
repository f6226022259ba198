#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBody;

// Makes its object move by physics: its colliders, and those of its children that have no body
// of their own, make one shape. Every physics step writes the body's place back to the object;
// moving the object (or turning it) moves the body there. A kinematic body is moved only by
// its object and pushes others without being pushed. Velocities are in units per second and
// radians per second, in world space.
class RigidBody final : public Component {
 public:
  float mass = 1;  // above zero
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0;             // share of the velocity lost per second, 0..1
  float angularDrag = 0.05f;  // the same for turning
  float friction = 0.6f;
  float bounciness = 0;
  // Per world axis, how much of a push moves (or turns) the body: 0 holds it on that axis, e.g.
  // linearFactor [1, 1, 0] keeps it in its plane of depth, angularFactor [0, 0, 1] lets it turn
  // only about z. Each from 0 to 1.
  Vec3 linearFactor{1, 1, 1};
  Vec3 angularFactor{1, 1, 1};

  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);
  // A kinematic body that lets go falls from where it is (a piece that drops when driven over).
  void SetKinematic(bool kinematic);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // The same, given in the body's own axes (forward +z, right +x, up +y).
  void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  static void Describe(Describer<RigidBody>& d);

 private:
  friend class PhysicsWorld;
  // Null while the object is hidden or the world has no physics.
  PhysicsBody* Body() const;
  PhysicsWorld* _physics = nullptr;
  PhysicsBody* _body = nullptr;
};

}  // namespace engine
