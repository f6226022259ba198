#pragma once
#include <cstdint>

namespace engine {

// How a push is read: a force or torque (scaled by the step, divided by mass), an acceleration
// (scaled by the step, whatever the mass), an impulse (divided by mass), or a change of velocity.
enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
