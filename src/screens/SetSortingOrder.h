#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

// Puts the mesh renderer on its object (a "MeshRenderer" with a `sortingOrder`) at
// `sortingOrder` when it becomes live; an object without one is left alone.
class SetSortingOrder : public engine::Component {
 public:
  int32_t sortingOrder = 1;

  void OnBecomeLive() override;
  static void Describe(engine::Describer<SetSortingOrder>& d);
};
