/*
 * Carries the velocities and pushes asked of a component over to its Bullet body. Showing the
 * object finds the physics service and registers the component there; hiding or destroying it
 * takes it out. In between, velocity calls and pushes fetch the body through Body(), and those
 * that change its motion also pass through Pushable(). Without a body, reads give zero and pushes
 * do nothing.
 */
#include "engine/physics/RigidBody.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Only a body that moves by physics takes pushes.
btRigidBody* Pushable(PhysicsBody* body) {
  // Bullet gives fixed and kinematic bodies an inverse mass of zero, so callers get null for them.
  // The rest are woken here, because Bullet does not move a sleeping body when it steps.
  if (!body || body->body->getInvMass() == 0) return nullptr;
  body->body->activate(true);
  return body->body.get();
}

// What of a velocity set at once the body's factors let through (Bullet filters only pushes).
btVector3 Held(Vec3 v, const btVector3& factor) { return ToBullet(v) * factor; }
}  // namespace

PhysicsBody* RigidBody::Body() const {
  if (!_physics) return nullptr;
  // Sync may build the body anew, so `_body` is read only after it, and the pointer should not be
  // kept between calls.
  _physics->Sync();
  return _body;
}

void RigidBody::OnShow() {
  _physics = world().service<PhysicsWorld>();
  if (_physics) _physics->Add(*this);
}
void RigidBody::OnHide() {
  if (_physics) _physics->Remove(*this);
}
void RigidBody::OnDestroy() { OnHide(); }

Vec3 RigidBody::velocity() const {
  PhysicsBody* b = Body();
  return b ? FromBullet(b->body->getLinearVelocity()) : Vec3{};
}

void RigidBody::SetVelocity(Vec3 v) {
  if (btRigidBody* b = Pushable(Body())) b->setLinearVelocity(Held(v, b->getLinearFactor()));
}

Vec3 RigidBody::angularVelocity() const {
  PhysicsBody* b = Body();
  return b ? FromBullet(b->body->getAngularVelocity()) : Vec3{};
}

void RigidBody::SetAngularVelocity(Vec3 v) {
  if (btRigidBody* b = Pushable(Body())) b->setAngularVelocity(Held(v, b->getAngularFactor()));
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic == isKinematic) return;
  // Set before Rebuild, which makes the body from the component's values. With no physics yet, the
  // flag simply waits for the body to be built.
  isKinematic = kinematic;
  if (_physics) _physics->Rebuild(*this);
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  btRigidBody* b = Pushable(Body());
  if (!b) return;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Dividing by the inverse mass multiplies by the mass: at mass 4 an acceleration of 2
      // becomes a force of 2 / 0.25 = 8.
      b->applyCentralForce(f / b->getInvMass());
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Mass plays no part, and the factor scales only the added part, not the velocity already
      // there.
      b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
      break;
  }
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
  btRigidBody* b = Pushable(Body());
  if (!b) return;
  const btVector3 t = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force:
      b->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Inverting the world-space inverse inertia gives the inertia as the body is turned now, the
      // counterpart of mass for turning.
      b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::Impulse:
      b->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
      break;
  }
}

void RigidBody::AddRelativeForce(Vec3 force, ForceMode mode) {
  // With the body turned 90 degrees about y, a forward (0, 0, 5) becomes (5, 0, 0) in world space.
  if (PhysicsBody* b = Body()) AddForce(FromBullet(quatRotate(b->body->getOrientation(), ToBullet(force))), mode);
}

void RigidBody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
  if (PhysicsBody* b = Body()) AddTorque(FromBullet(quatRotate(b->body->getOrientation(), ToBullet(torque))), mode);
}

void RigidBody::Describe(Describer<RigidBody>& d) {
  d.Field("mass", &RigidBody::mass)
      .Field("isKinematic", &RigidBody::isKinematic)
      .Field("useGravity", &RigidBody::useGravity)
      .Field("drag", &RigidBody::drag)
      .Field("angularDrag", &RigidBody::angularDrag)
      .Field("friction", &RigidBody::friction)
      .Field("bounciness", &RigidBody::bounciness)
      .Field("linearFactor", &RigidBody::linearFactor)
      .Field("angularFactor", &RigidBody::angularFactor)
      .Check([](const RigidBody& b) {
        // The ranges are tested as negated comparisons so that NaN, which fails every comparison,
        // is refused too.
        if (!(b.mass > 0)) throw FieldValueError("mass", fmt::format("must be above zero, found {}", b.mass));
        auto share = [](const char* field, float v) {
          if (!(v >= 0 && v <= 1)) throw FieldValueError(field, fmt::format("must be from 0 to 1, found {}", v));
        };
        share("drag", b.drag);
        share("angularDrag", b.angularDrag);
        share("bounciness", b.bounciness);
        auto axes = [](const char* field, Vec3 v) {
          for (float f : {v.x, v.y, v.z})
            if (!(f >= 0 && f <= 1)) throw FieldValueError(field, fmt::format("each must be from 0 to 1, found {}", f));
        };
        axes("linearFactor", b.linearFactor);
        axes("angularFactor", b.angularFactor);
        if (!(b.friction >= 0))
          throw FieldValueError("friction", fmt::format("must not be negative, found {}", b.friction));
      });
}

}  // namespace engine
