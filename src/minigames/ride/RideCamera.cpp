/*
 * Aims the camera at the car's world position, with its height raised to groundHeight() when
 * lower, plus the offset.
 */
#include "minigames/ride/RideCamera.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Pose.h"
#include "minigames/ride/TouchHoldAccelerate.h"

engine::Vec3 RideCamera::Wanted() const {
  engine::Vec3 focus = engine::WorldPose(*target).position;
  if (const auto* car = target->GetComponent<TouchHoldAccelerate>()) focus.y = std::max(focus.y, car->groundHeight());
  return focus + offset;
}
