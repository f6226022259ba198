/*
 * Drives the ride's obstacles from one switch on `trapType`, run once per physics step. Going live
 * records where the piece and its target rest, and the later motion is measured from those
 * records, so nothing may move them before that. The trigger and contact callbacks move nothing
 * themselves: they note a flag, a time or an id, and the next step acts on it. Loading by name and
 * the checks on the fields come before all this, when a scene is read.
 */
#include "minigames/ride/StuntTrap.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Pose.h"
#include "engine/core/World.h"
#include "engine/data/Suggest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"

using engine::Vec3;

namespace {

// Indexed by the enum's value: Load casts the position found here straight to TrapType, so the
// order must match the enum's numbering.
constexpr std::array<std::string_view, 8> kTrapNames{"None",      "Switch", "Fall",  "Fan",
                                                     "Revolving", "Domino", "Swing", "Slide"};
constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// Climbs from the object through its parents, so a collider on a child part still leads to the
// body that carries it. Null when nothing up the chain has one.
engine::RigidBody* BodyOf(engine::Object& object) {
  for (engine::Object* at = &object; at; at = at->parent())
    if (auto* body = at->GetComponent<engine::RigidBody>()) return body;
  return nullptr;
}

}  // namespace

void engine::FieldTraits<TrapType>::Load(TrapType& out, const nlohmann::json& v, engine::FieldLoader& l) {
  if (!v.is_string()) engine::detail::WrongKind(l, kind, v);
  const std::string name = v.get<std::string>();
  // The match is exact, so "domino" in lower case is not taken for "Domino" and ends in the
  // failure below with a suggestion.
  for (size_t i = 0; i < kTrapNames.size(); ++i)
    if (kTrapNames[i] == name) {
      out = static_cast<TrapType>(i);
      return;
    }
  const std::vector<std::string> names(kTrapNames.begin(), kTrapNames.end());
  l.Fail(fmt::format("unknown trap type \"{}\"{} (the types: {})", name, engine::DidYouMean(name, names),
                     engine::JoinNames(names)));
}

void StuntTrap::OnBecomeLive() {
  _start = object().position;
  _startTurn = engine::Quat::Euler(object().rotation);
  if (target) _targetStart = target->position;
}

void StuntTrap::OnTriggerEnter(engine::Object& other) {
  engine::RigidBody* body = BodyOf(other);
  // Kinematic bodies are ignored, so a swinging weight or sliding block passing through cannot
  // press a switch.
  if (!body || body->isKinematic) return;
  if (trapType == TrapType::Switch) _triggered = true;
  if (trapType == TrapType::Fan) {
    // An id is kept instead of a pointer, because the body may be destroyed between steps; the
    // step looks it up again and drops it when it is gone. The search keeps an id from being
    // listed twice, which would double its push.
    const uint64_t id = body->object().id();
    if (std::find(_inFan.begin(), _inFan.end(), id) == _inFan.end()) _inFan.push_back(id);
  }
}

void StuntTrap::OnContactBegin(const engine::Contact& contact) {
  // Once triggered, further touches are ignored, so they cannot restart the delay.
  if (trapType != TrapType::Fall || _triggered || !contact.otherBody || contact.otherBody->isKinematic) return;
  _triggered = true;
  _triggeredAt = _time;
}

bool StuntTrap::InsideFan(const engine::Object& body) const {
  const auto* box = object().GetComponent<engine::BoxCollider>();
  if (!box) return false;
  const engine::Pose pose = engine::WorldPose(object());
  const Vec3 local = pose.rotation.Inverse().Rotate(engine::WorldPose(body).position - pose.position);
  // The offset above had only its rotation undone, so the scale goes into the half sizes: a size
  // of 4 at scale 2 gives 4 to each side. The absolute value keeps a mirrored piece's sizes
  // positive.
  const Vec3 half{box->size.x * std::abs(pose.scale.x) / 2, box->size.y * std::abs(pose.scale.y) / 2,
                  box->size.z * std::abs(pose.scale.z) / 2};
  const Vec3 d = local - box->center;
  return std::abs(d.x) <= half.x && std::abs(d.y) <= half.y && std::abs(d.z) <= half.z;
}

void StuntTrap::OnPhysicsStep() {
  const float step = static_cast<float>(world().time().fixedDeltaTime);
  _time += step;
  engine::Object& self = object();
  switch (trapType) {
    case TrapType::None:
    case TrapType::Domino:
      break;
    case TrapType::Switch:
      if (_triggered && target) {
        // Climbs from the target's present height and is capped at `distance`. With speed 90,
        // distance 3 and a step of 0.02 s the first step raises it 1.8, the second min(3.6, 3) =
        // 3, and there it stays.
        const float raised = std::min(target->position.y - _targetStart.y + speed * step, distance);
        target->position.y = _targetStart.y + raised;
      }
      break;
    case TrapType::Fall: {
      auto* body = self.GetComponent<engine::RigidBody>();
      if (!_triggered || !body) break;
      const float since = _time - _triggeredAt;
      // Released only inside the window between the delay and the return: with 0.3 and 3 it falls
      // from 0.3 s and is put back at 3.3 s. The kinematic test makes the release happen once per
      // drop. A `returnAfter` of 0 leaves no window, so the piece never falls.
      if (since >= delay && body->isKinematic && since < delay + returnAfter) body->SetKinematic(false);
      if (since >= delay + returnAfter) {  // back where it was, ready to drop again
        body->SetKinematic(true);
        self.position = _start;
        self.rotation = _startTurn.ToEuler();
        _triggered = false;
      }
      break;
    }
    case TrapType::Fan:
      // The predicate does the pushing as well as the pruning. It runs exactly once for each id,
      // so a body that stays listed gets one push per step.
      std::erase_if(_inFan, [&](uint64_t id) {
        engine::Object* body = world().FindById(id);
        if (!body || !body->activeInHierarchy() || !InsideFan(*body)) return true;
        if (auto* rb = body->GetComponent<engine::RigidBody>())
          rb->AddForce(engine::WorldPose(self).rotation.Rotate(direction) * force, engine::ForceMode::Acceleration);
        return false;
      });
      break;
    case TrapType::Revolving:
      // The turn comes from the total time, not from adding to the last rotation, so rounding
      // errors do not pile up. At speed 90 a full turn takes 4 s.
      self.rotation = (engine::Quat::AxisAngle(axis, speed * _time) * _startTurn).ToEuler();
      break;
    case TrapType::Swing: {
      // With angle 45 and period 2 this is 45 degrees at 0.5 s, 0 at 1 s and -45 at 1.5 s.
      const float theta = angle * std::sin(kTurn * _time / period);
      const engine::Quat turn = engine::Quat::AxisAngle(axis, theta);
      // The pivot lies `distance` above the starting place, so at angle 0 the weight is exactly
      // where the scene put it.
      const Vec3 pivot = _start + Vec3{0, distance, 0};
      self.position = pivot + turn.Rotate({0, -distance, 0});
      self.rotation = (turn * _startTurn).ToEuler();
      break;
    }
    case TrapType::Slide: {
      const Vec3 along = _startTurn.Rotate(direction);
      self.position = _start + along * (distance * std::sin(kTurn * _time / period));
      break;
    }
  }
}

void StuntTrap::Describe(engine::Describer<StuntTrap>& d) {
  d.Field("trapType", &StuntTrap::trapType)
      .Field("target", &StuntTrap::target)
      .Field("direction", &StuntTrap::direction)
      .Field("axis", &StuntTrap::axis)
      .Field("distance", &StuntTrap::distance)
      .Field("speed", &StuntTrap::speed)
      .Field("force", &StuntTrap::force)
      .Field("angle", &StuntTrap::angle)
      .Field("period", &StuntTrap::period)
      .Field("delay", &StuntTrap::delay)
      .Field("returnAfter", &StuntTrap::returnAfter)
      .Check([](const StuntTrap& t) {
        // Only these two types divide by `period`. Written as a negated "above zero" so that NaN
        // is rejected too.
        if ((t.trapType == TrapType::Swing || t.trapType == TrapType::Slide) && !(t.period > 0))
          throw engine::FieldValueError("period", fmt::format("must be above zero, found {}", t.period));
        if (t.trapType == TrapType::Switch && !t.target)
          throw engine::FieldValueError("target", "a Switch needs the gate it opens");
      });
}
