#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"
#include "engine/physics/RaycastHit.h"
#include "minigames/ride/StuckWatch.h"

namespace engine {
class RigidBody;
}

// The ride's vehicle: held, it speeds forward on the ground and lifts its nose in the air; let go
// in the air, it tips forward and drifts back. Fallen below `deadHeight`, or turned over so that
// its flip detector (its first child, "FlipDetector") touches something other than a domino, it
// is put back on the course a little behind: on the ground found by rays down every 5 units back
// from 5 behind the accident, skipping obstacles. So it is when it is stuck (StuckWatch: no
// progress while held, standing on its tail or nose, fallen below the course). When no ray finds
// ground it goes where it last stood on the course, or to its start. Placed, it drops straight
// down, held or not; a finger held through a put-back drives once lifted and pressed again.
class TouchHoldAccelerate : public engine::Component {
 public:
  bool move = false;
  bool isGrounded = false;
  bool isRespawn = false;
  engine::RigidBody* rb = nullptr;
  engine::Object* flipDecetor = nullptr;
  engine::Vec3 startPos;
  engine::Vec3 endPos;
  float deadHeight = 0;
  float speed = 20;
  float rotationSpeed = 2;
  engine::RaycastHit hit;
  float maxDist = 100;
  // When it is stuck (see StuckWatch).
  float stuckSeconds = StuckRules{}.stuckSeconds;
  float tiltLimit = StuckRules{}.tiltLimit;
  float tiltSeconds = StuckRules{}.tiltSeconds;
  float fallDepth = StuckRules{}.fallDepth;

  // The height where the car last stood on the course.
  float groundHeight() const { return _watch.groundHeight(); }
  // How many times it was put back.
  int putBacks() const { return _putBacks; }

  // Puts the vehicle back behind `endPos`; the argument is not read.
  void ReGeneration(engine::Object* unused);

  void OnBecomeLive() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnContactBegin(const engine::Contact& contact) override;
  void OnContactStay(const engine::Contact& contact) override;
  void OnContactEnd(const engine::Contact& contact) override;

  static void Describe(engine::Describer<TouchHoldAccelerate>& d);

 private:
  bool Pressing() const;
  // Refreshes `move`: a press counts unless it was held through the last put-back.
  void ReadDrive();
  // The vehicle's own ground under its body (not its flip detector), where it can be put back.
  void NoteGround(const engine::Contact& contact);
  std::optional<engine::Vec3> GroundBehind();
  void PutAt(engine::Vec3 place);

  StuckWatch _watch;
  bool _heldThroughPutBack = false;
  bool _stoodOnCourse = false;
  engine::Vec3 _lastStood;  // where it last stood on a piece of the course
  int _putBacks = 0;
};
