#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"

namespace engine {

class Sprite;

// An image control: a picture, or a shape ("rect", "round", "circle") when there is none; tinted
// by `color`; `fillAmount` 0..1 shows that share of it (from the left, or from the bottom).
class Image : public Component {
 public:
  Sprite* sprite = nullptr;
  std::string shape = "rect";
  Color color{1, 1, 1, 1};
  float fillAmount = 1;
  bool fillVertical = false;
  bool raycastTarget = true;  // takes pointer events (blocks what is below)

  static void Describe(Describer<Image>& d);
};

}  // namespace engine
