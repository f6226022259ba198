#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

class Chests;

namespace engine {
class Text;
}

// A chest of one kind for sale in the chest shop, paid in rubies, beside the chests that
// rewarded videos and the puzzle hand out. Refuses when the rubies fall short.
class ChestOffer : public engine::Component {
 public:
  int kind = 1;
  int price = 100;  // rubies
  Chests* shop = nullptr;
  engine::Text* priceText = nullptr;  // the price, written as every amount is

  void OnBecomeLive() override;
  void Buy();

  static void Describe(engine::Describer<ChestOffer>& d);
};
