#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Quat.h"
#include "engine/data/Registry.h"

// The kinds of obstacle on the ride's course. The vehicle only asks whether a piece carries a
// StuntTrap (never respawn ground) and whether it is a Domino (a flip against it is allowed).
enum class TrapType : uint8_t {
  None = 0,
  Switch = 1,
  Fall = 2,
  Fan = 3,
  Revolving = 4,
  Domino = 5,
  Swing = 6,
  Slide = 7
};

// Written by name in scenes: "trapType": "Domino".
template <>
struct engine::FieldTraits<TrapType> : engine::PlainCopy<TrapType> {
  static constexpr const char* kind = "trap type (None, Switch, Fall, Fan, Revolving, Domino, Swing or Slide)";
  static void Load(TrapType& out, const nlohmann::json& v, engine::FieldLoader& l);
};

// An obstacle piece and the small physics toy it is:
// - Switch: a trigger pad; the first body over it raises `target` (the gate) by `distance` at
//   `speed` units a second.
// - Fall: a piece held in place (a kinematic body) that drops `delay` seconds after a body
//   first touches it, and is back in its place `returnAfter` seconds after that.
// - Fan: a trigger volume that pushes every body inside along `direction` (its own axes) with
//   the acceleration `force`.
// - Revolving: a bar (kinematic) turning about `axis` at `speed` degrees a second.
// - Domino: a standing body that topples when hit; physics does the rest.
// - Swing: a weight (kinematic) hanging `distance` below its pivot, swinging `angle` degrees
//   each way about `axis` once every `period` seconds.
// - Slide: a block (kinematic) moving `distance` each way along `direction` once every
//   `period` seconds.
// Every toy keeps its own time in physics steps, so the course moves the same at any frame rate.
class StuntTrap : public engine::Component {
 public:
  TrapType trapType = TrapType::None;
  engine::Object* target = nullptr;
  engine::Vec3 direction{0, 1, 0};
  engine::Vec3 axis{0, 0, 1};
  float distance = 3;
  float speed = 90;
  float force = 30;
  float angle = 45;
  float period = 2;
  float delay = 0.3f;
  float returnAfter = 3;

  void OnBecomeLive() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Object& other) override;
  void OnContactBegin(const engine::Contact& contact) override;

  static void Describe(engine::Describer<StuntTrap>& d);

 private:
  bool InsideFan(const engine::Object& body) const;

  float _time = 0;  // physics time since the piece became live
  engine::Vec3 _start;
  engine::Quat _startTurn;
  engine::Vec3 _targetStart;
  bool _triggered = false;  // the switch was pressed, or the falling piece touched
  float _triggeredAt = 0;
  std::vector<uint64_t> _inFan;  // ids of the bodies' objects inside the fan
};
