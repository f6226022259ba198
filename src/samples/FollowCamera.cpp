/*
 * Puts the object on its goal in the first frame, then closes a share of the remaining gap in each
 * late frame.
 */
#include "samples/FollowCamera.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Pose.h"
#include "engine/core/World.h"

// Uses target without a test, so callers check it first.
engine::Vec3 FollowCamera::Wanted() const { return engine::WorldPose(*target).position + offset; }

void FollowCamera::OnFirstFrame() {
  if (target) object().SetWorldPosition(Wanted());
}

void FollowCamera::OnLateFrame() {
  if (!target) return;
  // The exponential keeps the easing independent of the frame rate: at sharpness 4, one frame of
  // 0.1 seconds covers about 33% of the gap, as do two of 0.05.
  const float share = 1 - std::exp(-sharpness * static_cast<float>(world().time().deltaTime));
  const engine::Vec3 at = object().WorldPosition();
  const engine::Vec3 gap = Wanted() - at;
  object().SetWorldPosition(gap.Length() > snapDistance ? Wanted() : at + gap * share);
}

void FollowCamera::Describe(engine::Describer<FollowCamera>& d) {
  d.Field("target", &FollowCamera::target)
      .Field("offset", &FollowCamera::offset)
      .Field("sharpness", &FollowCamera::sharpness)
      .Field("snapDistance", &FollowCamera::snapDistance);
}
