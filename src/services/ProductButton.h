#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Text;
}

// One product of the ruby shop: shows its rubies and the store's title and price, and starts
// the store's purchase flow when pressed.
class ProductButton : public engine::Component {
 public:
  std::string productId;
  engine::Text* title = nullptr;
  engine::Text* price = nullptr;
  engine::Text* rubies = nullptr;

  void Buy();

  void OnBecomeLive() override;
  static void Describe(engine::Describer<ProductButton>& d);
};
