/*
 * Supplies an image's shape, from its name, and the size of the rect it fills.
 */
#include "engine/ui/Image.h"

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {

ImageShape ImageShapeNamed(std::string_view name) {
  if (name == "circle") return ImageShape::Circle;
  if (name == "round") return ImageShape::Round;
  return ImageShape::Rect;
}

ImageShape Image::shapeKind() const { return ImageShapeNamed(shape); }

Vec2 Image::RectSize() const {
  const Vec2 size = object().size;
  // One zero side is enough to take both from the picture: 200 by 0 with a 64 by 32 sprite gives
  // 64 by 32. Without a sprite the size stays as it is, zero included.
  if ((size.x == 0 || size.y == 0) && sprite)
    return {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
  return size;
}

void Image::Describe(Describer<Image>& d) {
  d.Field("sprite", &Image::sprite)
      .Field("shape", &Image::shape)
      .Field("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillVertical", &Image::fillVertical)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
