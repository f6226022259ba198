#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

// A row of buttons choosing one display setting, one button a value in the order of the
// stored values: the number notation ("notation": letters, scientific, engineering) or the text
// size ("textSize": normal, large). The chosen button is lit and carries its check mark; the
// others are dark without one. A notation button shows a sample amount in its own notation.
// Choosing a notation loads the scene again, so that every amount is written anew; a text size
// applies from the next frame.
class DisplayChoices : public engine::Component {
 public:
  std::string setting;                   // "notation" or "textSize"
  std::vector<engine::Image*> options;   // each value's button
  std::vector<engine::Object*> marks;    // each button's check mark
  std::vector<engine::Text*> samples;    // "notation": each button's sample amount
  engine::Color chosenColor{0.18f, 0.53f, 0.87f, 1};
  engine::Color otherColor{0.23f, 0.29f, 0.42f, 1};

  void OnBecomeLive() override;
  void Choose(int value);

  static void Describe(engine::Describer<DisplayChoices>& d);

 private:
  bool notation() const { return setting == "notation"; }
  int Stored() const;
  void Show();
};
