/*
 * Applies a scene's step length and gravity to the world's clock and physics when it goes live,
 * and restores the defaults on destroy; gravity is skipped where the world has no physics.
 */
#include "engine/physics/PhysicsSettings.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsSettings::OnBecomeLive() {
  world().time().fixedDeltaTime = fixedStep;
  if (auto* physics = world().service<PhysicsWorld>()) physics->SetGravity(gravity);
}

void PhysicsSettings::OnDestroy() {
  world().time().fixedDeltaTime = kDefaultStep;
  if (auto* physics = world().service<PhysicsWorld>()) physics->SetGravity(kDefaultGravity);
}

void PhysicsSettings::Describe(Describer<PhysicsSettings>& d) {
  d.Field("fixedStep", &PhysicsSettings::fixedStep)
      .Field("gravity", &PhysicsSettings::gravity)
      .Check([](const PhysicsSettings& s) {
        // The negated range also refuses NaN, which fails both comparisons.
        if (!(s.fixedStep >= 0.001 && s.fixedStep <= 0.1))
          throw FieldValueError("fixedStep", fmt::format("must be from 0.001 to 0.1 seconds, found {}", s.fixedStep));
      });
}

}  // namespace engine
