/*
 * Fits the canvas to a target by its tighter axis, and maps window and mouse positions back
 * through that same fit.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::For(int width, int height) {
  Letterbox box;
  // At least 1, so that scale stays above zero: ToCanvas divides by it.
  const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
  box.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  // A 1080 x 2400 target gets scale 1, offsetX 0 and offsetY 240.
  box.offsetX = (w - kCanvasWidth * box.scale) / 2;
  box.offsetY = (h - kCanvasHeight * box.scale) / 2;
  return box;
}

Vec2 WindowToCanvas(int x, int y, int w, int h) {
  return Letterbox::For(w, h).ToCanvas(static_cast<float>(x), static_cast<float>(y));
}

Vec2 MouseToCanvas(int x, int y, int pointsW, int pointsH, int pixelsW, int pixelsH) {
  // The letterbox is fitted in pixels, so points are converted first: x 200 in 540 points over
  // 1080 pixels becomes 400.
  const float across = pointsW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(pointsW) : 1;
  const float down = pointsH > 0 ? static_cast<float>(pixelsH) / static_cast<float>(pointsH) : 1;
  return Letterbox::For(pixelsW, pixelsH).ToCanvas(static_cast<float>(x) * across, static_cast<float>(y) * down);
}

}  // namespace engine
