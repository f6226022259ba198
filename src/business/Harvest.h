#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Animation;
}

// Plays the clip "hide" on a list of animations (bound in the scene).
class Harvest : public engine::Component {
 public:
  std::vector<engine::Animation*> anim;

  void Check();
  static void Describe(engine::Describer<Harvest>& d);
};
