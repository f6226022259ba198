#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
}

// The buy amount toggle on the main screen: how many levels a press on any upgrade control buys
// (one, ten, a hundred, or as many as the energy pays for). A tap moves to the next choice; the
// choice is stored, and every business card follows it at its next frame.
class BuyAmount : public engine::Component {
 public:
  std::vector<engine::Object*> looks;  // one per choice in that order; the chosen one is shown

  void OnBecomeLive() override;
  // The next choice: one, ten, a hundred, max, and one again.
  void Next();

  static void Describe(engine::Describer<BuyAmount>& d);

 private:
  void Show();
};
