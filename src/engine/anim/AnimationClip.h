#pragma once
#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

// A named clip from assets/clips/ (JSON): keyframed tracks on the transform, colour and
// visibility of the animated object or a child, and events that call bound operations.
class AnimationClip : public Asset {
 public:
  double length = 1;
  bool loop = false;
};

}  // namespace engine
