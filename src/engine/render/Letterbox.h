#pragma once
#include "engine/core/Math.h"
#include "engine/render/CanvasSpace.h"

namespace engine {

// How the 1080 x 1920 canvas sits in a target of any size: scaled to fit with its aspect kept,
// centred, with bars on the sides that do not fit. Pixels have y growing downwards.
struct Letterbox {
  float scale = 1;
  float offsetX = 0, offsetY = 0;

  static Letterbox For(int width, int height);
  Vec2 ToPixels(Vec2 canvas) const {
    return {offsetX + canvas.x * scale, offsetY + (kCanvasHeight - canvas.y) * scale};
  }
  Vec2 ToCanvas(float x, float y) const { return {(x - offsetX) / scale, kCanvasHeight - (y - offsetY) / scale}; }
  float width() const { return kCanvasWidth * scale; }
  float height() const { return kCanvasHeight * scale; }
};

// A window position (pixels, y down) in canvas units (y up), for a window of w x h drawn with
// the letterbox above. Points in the bars map outside 0..1080 x 0..1920.
Vec2 WindowToCanvas(int x, int y, int w, int h);
// A mouse position in window points (y down) in canvas units, for a window `pointsW` x
// `pointsH` points in size whose drawing is `pixelsW` x `pixelsH` pixels (more pixels than
// points on a high-density screen). A window of no size counts its points as pixels.
Vec2 MouseToCanvas(int x, int y, int pointsW, int pointsH, int pixelsW, int pixelsH);

}  // namespace engine
