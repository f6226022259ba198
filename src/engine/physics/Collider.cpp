/*
 * Passes a collider's show, hide and destroy on to the world's PhysicsWorld, if there is one;
 * hiding only parks it, so a later show can reuse its body.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::OnShow() {
  if (auto* physics = world().service<PhysicsWorld>()) physics->Add(*this);
}
void Collider::OnHide() {
  if (auto* physics = world().service<PhysicsWorld>()) physics->Park(*this);
}
void Collider::OnDestroy() {
  if (auto* physics = world().service<PhysicsWorld>()) physics->Remove(*this);
}

void Collider::Describe(Describer<Collider>& d) {
  d.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

}  // namespace engine
