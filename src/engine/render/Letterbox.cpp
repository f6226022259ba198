/*
 * Fits the canvas into a pixel target by one uniform scale, shared by drawing and window-to-canvas
 * mapping.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::For(int width, int height) {
  Letterbox box;
  // Sizes below 1 count as 1, which keeps the scale ToCanvas divides by above zero.
  const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
  box.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  box.offsetX = (w - kCanvasWidth * box.scale) / 2;
  box.offsetY = (h - kCanvasHeight * box.scale) / 2;
  return box;
}

Vec2 WindowToCanvas(int x, int y, int w, int h) {
  return Letterbox::For(w, h).ToCanvas(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace engine
