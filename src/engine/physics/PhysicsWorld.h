#pragma once
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class RigidBody;

// The physics of the running scene, on Bullet. The app adds one to the World as a system and a
// service (`world.service<PhysicsWorld>()`); bodies and colliders join it when their objects
// are shown and leave when hidden or destroyed. Once every body has left (a scene was unloaded)
// the next one starts a fresh simulation, so a scene plays the same each time it is loaded.
//
// Each fixed step (World::time().fixedDeltaTime, after the components' OnPhysicsStep): objects
// that were moved carry their bodies along, the simulation advances one step, bodies write
// their places back, then OnContactBegin / Stay / End and OnTriggerEnter are called on the
// components of both colliders' objects (and of their bodies' objects).
class PhysicsWorld final : public WorldSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const;
  void SetGravity(Vec3 gravity);

  // The nearest collider along the ray within `maxDistance`, triggers skipped unless asked.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimitedRay, bool hitTriggers = false);
  // How many bodies (moving or fixed) the simulation holds.
  size_t bodyCount();

  void PhysicsStep(World& world) override;

  // Called by colliders and bodies as their objects are shown, hidden and destroyed.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  // A collider whose object is hidden. A fixed collider or trigger alone in its body keeps that
  // body, out of every contact and ray, so that showing it again (Add) builds nothing; its
  // spheres are resized if the object's scale changed meanwhile. Any other leaves (Remove).
  void Park(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  // The body's values changed (kinematic or not): it is made again, keeping its motion.
  void Rebuild(RigidBody& body);
  // Builds what changed since the last step; RigidBody calls it before it touches its body.
  void Sync();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
