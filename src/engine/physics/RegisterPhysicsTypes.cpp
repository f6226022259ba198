/*
 * Enters the body, the colliders and the physics settings in the registry under fixed names. The
 * four shapes also pass "Collider", the name registered just before them, as a second argument,
 * while the other three types pass no second name.
 */
#include "engine/RegisterEngineTypes.h"
#include "engine/data/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxListCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(Registry& registry) {
  registry.Register<RigidBody>("RigidBody");
  registry.Register<Collider>("Collider");
  registry.Register<BoxCollider>("BoxCollider", "Collider");
  registry.Register<SphereCollider>("SphereCollider", "Collider");
  registry.Register<CapsuleCollider>("CapsuleCollider", "Collider");
  registry.Register<BoxListCollider>("BoxListCollider", "Collider");
  registry.Register<PhysicsSettings>("PhysicsSettings");
}

}  // namespace engine
