#pragma once
#include "engine/data/Registry.h"
#include "engine/ui/PointerEvents.h"

// Calls `on` when the pointer enters its object and `off` when it leaves (on a touch screen:
// for as long as a finger is held there).
class PointerLongClick : public engine::PointerEvents {
 public:
  static void Describe(engine::Describer<PointerLongClick>& d);
};
