#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"

namespace engine {

class Font;

enum class TextAlign { Left, Center, Right };

// A text control: plain text, or rich text with <b>, <i>, <color=#rrggbb> and <size=N> tags.
class Text : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 48;
  Font* font = nullptr;
  int alignment = static_cast<int>(TextAlign::Center);
  bool richText = false;

  static void Describe(Describer<Text>& d);
};

}  // namespace engine
