#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"

namespace engine {

// A scene's physics values: the fixed step and the gravity, set when the scene becomes live and
// put back to the engine's defaults when it goes.
class PhysicsSettings final : public Component {
 public:
  static constexpr double kDefaultStep = 0.02;
  static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

  double fixedStep = kDefaultStep;  // seconds of game time per physics step
  Vec3 gravity = kDefaultGravity;

  void OnBecomeLive() override;
  void OnDestroy() override;

  static void Describe(Describer<PhysicsSettings>& d);
};

}  // namespace engine
