#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Text;
}

class N1;

// Shows a business's purchase price on its offer, in the compact form, so that the price is
// written once in the scene (the business's `cost`) and not again as display text.
class CostLabel : public engine::Component {
 public:
  N1* business = nullptr;
  engine::Text* text = nullptr;

  void OnFirstFrame() override;
  static void Describe(engine::Describer<CostLabel>& d);
};
