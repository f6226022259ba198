/*
 * Drives the vehicle from a single held press and puts it back on the course after an accident.
 * Contact callbacks keep the grounded flag, which decides in each physics step whether a press
 * pushes forward or turns the nose. A fall seen in the frame step, or a flip seen on contact,
 * stores the accident's place in endPos and calls ReGeneration. That call searches from endPos, so
 * it must be set first.
 */
#include "minigames/ride/TouchHoldAccelerate.h"

#include "engine/core/Object.h"
#include "engine/core/Pose.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "minigames/ride/StuntTrap.h"

using engine::ForceMode;
using engine::Vec3;

namespace {
constexpr int kRespawnRays = 10;
constexpr float kRayHeight = 20;  // absolute: above every piece of the course
constexpr float kRayStep = 5;     // back along the course from 5 units behind the accident
constexpr float kDriftBack = 6;
}  // namespace

void TouchHoldAccelerate::OnBecomeLive() {
  engine::Object& self = object();
  rb = self.GetComponent<engine::RigidBody>();
  if (!rb) world().log().Write("The object requires a rigid body.");
  const auto& children = self.children();
  flipDecetor = !children.empty() && children.front()->name == "FlipDetector" ? children.front().get() : nullptr;
  if (!flipDecetor) world().log().Write("There is no FlipDetector.");
  startPos = endPos = engine::WorldPose(self).position;
  // Holds off the tipping and backward drift until the first contact, so the vehicle drops
  // straight in at the start and after each respawn.
  isRespawn = true;
}

bool TouchHoldAccelerate::Pressing() const {
  const engine::Input& input = const_cast<TouchHoldAccelerate*>(this)->world().input();
  return input.pointerHeld() || (input.touchCount() == 1 && input.touchPhase() == engine::TouchPhase::Began);
}

void TouchHoldAccelerate::OnFrame() {
  const Vec3 at = engine::WorldPose(object()).position;
  if (at.y < deadHeight) {
    endPos = at;
    ReGeneration(nullptr);
  }
  move = Pressing();
}

void TouchHoldAccelerate::OnPhysicsStep() {
  // Read again here: the frame's steps run before its per-frame step, and a press must cover the
  // same steps at every frame rate.
  move = Pressing();
  if (!rb) return;
  const float step = static_cast<float>(world().time().fixedDeltaTime);
  const engine::Pose pose = engine::WorldPose(object());
  if (move && isGrounded) {
    // With speed 20 and a step of 0.02 s this is an acceleration of 40.
    rb->AddForce(pose.Forward() * (speed * step * 100), ForceMode::Acceleration);
  } else if (move) {
    rb->AddTorque(pose.Right() * (rotationSpeed * step * -100), ForceMode::Force);
  } else if (!isGrounded && !isRespawn) {
    // The opposite sign and a tenth of the strength of the held turn: 0.4 against -4 at
    // rotationSpeed 2 and a 0.02 s step.
    rb->AddTorque(pose.Right() * (rotationSpeed * step * 10), ForceMode::Force);
    rb->AddRelativeForce({0, 0, -kDriftBack}, ForceMode::Force);
  }
}

void TouchHoldAccelerate::OnContactBegin(const engine::Contact& contact) {
  isGrounded = true;
  // Cleared before the flip test, because a respawn further down sets it again and that must last.
  if (isRespawn) isRespawn = false;
  if (contact.points.empty() || !flipDecetor) return;
  const engine::Collider* mine = contact.points.front().thisCollider;
  if (!mine || mine->object().name != flipDecetor->name) return;
  if (const auto* trap = contact.other ? contact.other->GetComponent<StuntTrap>() : nullptr;
      trap && trap->trapType == TrapType::Domino)
    return;
  endPos = engine::WorldPose(object()).position;
  ReGeneration(nullptr);
}

void TouchHoldAccelerate::OnContactStay(const engine::Contact&) { isGrounded = true; }

// If another piece is still being touched, OnContactStay sets the flag again.
void TouchHoldAccelerate::OnContactEnd(const engine::Contact&) { isGrounded = false; }

void TouchHoldAccelerate::ReGeneration(engine::Object*) {
  auto* physics = world().service<engine::PhysicsWorld>();
  if (!physics || !rb) return;
  for (int i = 0; i < kRespawnRays; ++i) {
    // Rays go straight down on the starting z line. For an accident at x = 100 they fall at 95, 90
    // and so on to 50, and the first usable ground wins.
    const Vec3 from{endPos.x - kRayStep - kRayStep * static_cast<float>(i), kRayHeight, startPos.z};
    const auto found = physics->Raycast({from, {0, -1, 0}}, maxDist);
    if (!found) continue;
    hit = *found;
    // The hit object: the body the collider moves with, else the collider's own object.
    engine::Object& ground = hit.body ? hit.body->object() : *hit.object;
    // A trap may move or drop away, so the search goes on further back.
    if (ground.GetComponent<StuntTrap>()) continue;
    // Without this the vehicle would carry its falling speed and spin into the new place.
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
    const Vec3 place = engine::WorldPose(ground).position + Vec3{0, 5, startPos.z};
    // A quarter turn about the vertical points forward along +x, away from the side the rays
    // searched.
    engine::SetWorldPose(object(), place, engine::Quat::AxisAngle({0, 1, 0}, 90));
    isRespawn = true;
    return;
  }
}

void TouchHoldAccelerate::Describe(engine::Describer<TouchHoldAccelerate>& d) {
  d.Field("deadHeight", &TouchHoldAccelerate::deadHeight)
      .Field("speed", &TouchHoldAccelerate::speed)
      .Field("rotationSpeed", &TouchHoldAccelerate::rotationSpeed)
      .Field("maxDist", &TouchHoldAccelerate::maxDist)
      .Operation("ReGeneration", &TouchHoldAccelerate::ReGeneration);
}
