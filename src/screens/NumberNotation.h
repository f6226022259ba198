#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Text;
}

// The number notation setting: the letters of the big-number display (1.5K) or scientific
// notation (1.5e3), stored and applied to every amount the game shows. A change loads the scene
// again, so that every text is written anew.
class NumberNotation : public engine::Component {
 public:
  engine::Text* choice = nullptr;  // shows the notation in use, as a sample amount

  void OnBecomeLive() override;
  // The other notation.
  void Switch();

  static void Describe(engine::Describer<NumberNotation>& d);

 private:
  void Apply();
};
