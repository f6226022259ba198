#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class RigidBody;
}

// The ride's vehicle: held, it speeds forward on the ground and lifts its nose in the air; let go
// in the air, it tips forward and drifts back. Fallen below `deadHeight`, or turned over so that
// its flip detector (its first child, "FlipDetector") touches something other than a domino, it
// is put back on the course a little behind.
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
};
