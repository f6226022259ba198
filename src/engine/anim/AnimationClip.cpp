/*
 * Works out a track's value at a given time by finding the keys on either side and blending them.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

std::array<float, 4> ClipTrack::Sample(double at) const {
  if (keys.empty()) return {};
  // Finds the first key later than the time, so of several keys at one time the last counts.
  auto after = std::upper_bound(keys.begin(), keys.end(), at + kClipTimeSlack,
                                [](double t, const ClipKey& k) { return t < k.time; });
  if (after == keys.begin()) return keys.front().value;
  const ClipKey& from = *(after - 1);
  if (after == keys.end() || property == ClipProperty::Active) return from.value;
  const ClipKey& to = *after;
  // The divisor is above zero because `to` lies beyond the time plus slack and `from` does not.
  // The slack can put `from` slightly ahead of the time, which the clamp turns into 0.
  const auto t = static_cast<float>(std::clamp((at - from.time) / (to.time - from.time), 0.0, 1.0));
  std::array<float, 4> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = from.value[i] + (to.value[i] - from.value[i]) * t;
  return out;
}

}  // namespace engine
