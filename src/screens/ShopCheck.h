#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
}

// The rubies gate, applied when bound: shows `listShow`, and hides `listHide` once the player
// has at least `count` rubies.
class ShopCheck : public engine::Component {
 public:
  std::vector<engine::Object*> listShow, listHide;
  int32_t count = 0;

  void Check();
  static void Describe(engine::Describer<ShopCheck>& d);
};
