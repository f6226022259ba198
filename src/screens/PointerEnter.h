#pragma once
#include "engine/data/Registry.h"
#include "engine/ui/PointerEvents.h"

// Calls `pointer` when the pointer enters its object (on a touch screen: when it is pressed
// there or slides onto it).
class PointerEnter : public engine::PointerEvents {
 public:
  static void Describe(engine::Describer<PointerEnter>& d);
};
