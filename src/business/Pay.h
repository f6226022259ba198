#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

// Spends rubies; bound in the scene with a fixed count.
class Pay : public engine::Component {
 public:
  // No lower bound: the rubies can go negative.
  void Minus(int count);
  static void Describe(engine::Describer<Pay>& d);
};
