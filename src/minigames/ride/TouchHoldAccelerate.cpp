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
constexpr float kAboveGround = 2;    // a put-back sets the car this high over the ground found
constexpr float kStandingOn = 0.5f;  // a contact whose normal points up this much is ground under the car

bool IsTrap(const engine::RaycastHit& hit) {
  // The hit object: the body the collider moves with, else the collider's own object.
  const engine::Object& object = hit.body ? hit.body->object() : *hit.object;
  return object.GetComponent<StuntTrap>() != nullptr;
}
}  // namespace

void TouchHoldAccelerate::OnBecomeLive() {
  engine::Object& self = object();
  rb = self.GetComponent<engine::RigidBody>();
  if (!rb) world().log().Write("The object requires a rigid body.");
  const auto& children = self.children();
  flipDecetor = !children.empty() && children.front()->name == "FlipDetector" ? children.front().get() : nullptr;
  if (!flipDecetor) world().log().Write("There is no FlipDetector.");
  startPos = endPos = engine::WorldPose(self).position;
  isRespawn = true;
  _watch.Restart(startPos);
}

bool TouchHoldAccelerate::Pressing() const {
  const engine::Input& input = const_cast<TouchHoldAccelerate*>(this)->world().input();
  return input.pointerHeld() || (input.touchCount() == 1 && input.touchPhase() == engine::TouchPhase::Began);
}

void TouchHoldAccelerate::ReadDrive() {
  const bool pressing = Pressing();
  if (!pressing) _heldThroughPutBack = false;
  move = pressing && !_heldThroughPutBack;
}

void TouchHoldAccelerate::OnFrame() {
  const Vec3 at = engine::WorldPose(object()).position;
  if (at.y < deadHeight) {
    endPos = at;
    ReGeneration(nullptr);
  }
  ReadDrive();
}

void TouchHoldAccelerate::OnPhysicsStep() {
  // Read again here: the frame's steps run before its per-frame step, and a press must cover the
  // same steps at every frame rate.
  ReadDrive();
  if (!rb) return;
  const float step = static_cast<float>(world().time().fixedDeltaTime);
  const engine::Pose pose = engine::WorldPose(object());
  const StuckRules rules{stuckSeconds, tiltLimit, tiltSeconds, fallDepth};
  if (auto v = _watch.Step(rules, step, pose, isGrounded, move); v != StuckWatch::Verdict::Fine) {
    endPos = pose.position;
    ReGeneration(nullptr);
    return;
  }
  if (move && isGrounded) {
    rb->AddForce(pose.Forward() * (speed * step * 100), ForceMode::Acceleration);
  } else if (isRespawn) {
    // Just placed: it drops straight onto the course, held or not.
  } else if (move) {
    rb->AddTorque(pose.Right() * (rotationSpeed * step * -100), ForceMode::Force);
  } else if (!isGrounded) {
    rb->AddTorque(pose.Right() * (rotationSpeed * step * 10), ForceMode::Force);
    rb->AddRelativeForce({0, 0, -kDriftBack}, ForceMode::Force);
  }
}

void TouchHoldAccelerate::NoteGround(const engine::Contact& contact) {
  if (contact.otherBody || !contact.other || contact.other->GetComponent<StuntTrap>()) return;
  if (flipDecetor && contact.thisCollider && &contact.thisCollider->object() == flipDecetor) return;
  for (const engine::ContactPoint& point : contact.points)
    if (point.normal.y > kStandingOn) {
      _stoodOnCourse = true;
      _lastStood = engine::WorldPose(object()).position;
      _watch.Stood(_lastStood.y);
      return;
    }
}

void TouchHoldAccelerate::OnContactBegin(const engine::Contact& contact) {
  isGrounded = true;
  if (isRespawn) isRespawn = false;
  NoteGround(contact);
  if (contact.points.empty() || !flipDecetor) return;
  const engine::Collider* mine = contact.points.front().thisCollider;
  if (!mine || mine->object().name != flipDecetor->name) return;
  if (const auto* trap = contact.other ? contact.other->GetComponent<StuntTrap>() : nullptr;
      trap && trap->trapType == TrapType::Domino)
    return;
  endPos = engine::WorldPose(object()).position;
  ReGeneration(nullptr);
}

void TouchHoldAccelerate::OnContactStay(const engine::Contact& contact) {
  isGrounded = true;
  NoteGround(contact);
}

// If another piece is still being touched, OnContactStay sets the flag again.
void TouchHoldAccelerate::OnContactEnd(const engine::Contact&) { isGrounded = false; }

std::optional<Vec3> TouchHoldAccelerate::GroundBehind() {
  auto* physics = world().service<engine::PhysicsWorld>();
  if (!physics) return std::nullopt;
  for (int i = 0; i < kRespawnRays; ++i) {
    const engine::Ray down{{endPos.x - kRayStep - kRayStep * static_cast<float>(i), kRayHeight, startPos.z}, {0, -1, 0}};
    // An obstacle's own space (a fan's air, a switch's pad) is no place to land either.
    if (const auto first = physics->Raycast(down, maxDist, true); first && IsTrap(*first)) continue;
    const auto found = physics->Raycast(down, maxDist);
    if (!found || IsTrap(*found)) continue;
    hit = *found;
    return hit.point;
  }
  return std::nullopt;
}

void TouchHoldAccelerate::ReGeneration(engine::Object*) {
  if (!rb) return;
  // The search behind the accident first; when it finds nothing, the place where the car last
  // stood on the course, and failing that its start, so that it is never left falling or stuck.
  if (const auto ground = GroundBehind())
    PutAt({ground->x, ground->y + kAboveGround, startPos.z});
  else if (_stoodOnCourse)
    PutAt({_lastStood.x, _lastStood.y + kAboveGround, startPos.z});
  else
    PutAt(startPos);
}

void TouchHoldAccelerate::PutAt(Vec3 place) {
  rb->SetVelocity({});
  rb->SetAngularVelocity({});
  engine::SetWorldPose(object(), place, engine::Quat::AxisAngle({0, 1, 0}, 90));
  isRespawn = true;
  ++_putBacks;
  _heldThroughPutBack = Pressing();
  move = false;
  _watch.Restart(place);
}

void TouchHoldAccelerate::Describe(engine::Describer<TouchHoldAccelerate>& d) {
  d.Field("deadHeight", &TouchHoldAccelerate::deadHeight)
      .Field("speed", &TouchHoldAccelerate::speed)
      .Field("rotationSpeed", &TouchHoldAccelerate::rotationSpeed)
      .Field("maxDist", &TouchHoldAccelerate::maxDist)
      .Field("stuckSeconds", &TouchHoldAccelerate::stuckSeconds)
      .Field("tiltLimit", &TouchHoldAccelerate::tiltLimit)
      .Field("tiltSeconds", &TouchHoldAccelerate::tiltSeconds)
      .Field("fallDepth", &TouchHoldAccelerate::fallDepth)
      .Operation("ReGeneration", &TouchHoldAccelerate::ReGeneration);
}
