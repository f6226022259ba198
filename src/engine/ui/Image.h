#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"

namespace engine {

class Sprite;

enum class ImageShape { Rect, Round, Circle };

// "circle", "round", anything else a rect: the shape names of images and slider bars.
ImageShape ImageShapeNamed(std::string_view name);

// An image control: a picture, or a shape ("rect", "round", "circle") when there is none; tinted
// by `color`; `fillAmount` 0..1 shows that share of it (from the left, or from the bottom).
// A picture keeps the shape too, so a "circle" shows a round cut of it.
class Image : public Component {
 public:
  Sprite* sprite = nullptr;
  std::string shape = "rect";
  Color color{1, 1, 1, 1};
  float fillAmount = 1;
  bool fillVertical = false;
  bool raycastTarget = true;    // takes pointer events (blocks what is below)
  float cornerRadius = 24;      // of "round", in canvas units
  bool preserveAspect = false;  // fit the picture inside the rect instead of stretching it

  // Set by a button that uses this image to show its state; not scene data.
  Color tint{1, 1, 1, 1};

  ImageShape shapeKind() const;
  // The rect it fills in its own units: its object's size, or the picture's own size when the
  // object has none.
  Vec2 RectSize() const;

  static void Describe(Describer<Image>& d);
};

}  // namespace engine
