#include "samples/FollowCamera.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Pose.h"
#include "engine/core/World.h"

engine::Vec3 FollowCamera::Wanted() const { return engine::WorldPose(*target).position + offset; }

void FollowCamera::OnFirstFrame() {
  if (target) object().SetWorldPosition(Wanted());
}

void FollowCamera::OnLateFrame() {
  if (!target) return;
  const float share = 1 - std::exp(-sharpness * static_cast<float>(world().time().deltaTime));
  const engine::Vec3 at = object().WorldPosition();
  object().SetWorldPosition(at + (Wanted() - at) * share);
}

void FollowCamera::Describe(engine::Describer<FollowCamera>& d) {
  d.Field("target", &FollowCamera::target)
      .Field("offset", &FollowCamera::offset)
      .Field("sharpness", &FollowCamera::sharpness);
}
