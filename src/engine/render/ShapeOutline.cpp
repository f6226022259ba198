/*
 * Builds shape outlines as point lists around the origin and cuts them to a fill share.
 * ShapeOutline replaces what the vector held; ClipToFill edits such a list in place and needs the
 * same size, since it measures its cutting edge from the centre.
 */
#include "engine/render/ShapeOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One segment per 4 pixels of curve, within the limits: 200 pixels give 50.
int Segments(float pixelLength, int lo, int hi) { return std::clamp(static_cast<int>(pixelLength / 4), lo, hi); }

void Arc(Vec2 centre, Vec2 radius, float from, float to, int steps, std::vector<Vec2>& out) {
  for (int i = 0; i <= steps; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({centre.x + radius.x * std::cos(a), centre.y + radius.y * std::sin(a)});
  }
}

}  // namespace

void ShapeOutline(ImageShape shape, Vec2 size, float cornerRadius, float pixelsPerUnit, std::vector<Vec2>& out) {
  out.clear();
  const float hx = size.x / 2, hy = size.y / 2;
  // Capped at half the shorter side so corners cannot overlap: a 100 x 40 rect with radius 30 gets
  // 20.
  const float r = std::min({cornerRadius, hx, hy});
  if (shape == ImageShape::Circle) {
    const float perimeter = kPi * (size.x + size.y) * pixelsPerUnit;
    const int n = Segments(perimeter, 24, 160);
    // Stops before n, as a point at the full turn would repeat the first.
    for (int i = 0; i < n; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
      out.push_back({hx * std::cos(a), hy * std::sin(a)});
    }
    return;
  }
  if (shape == ImageShape::Round && r > 0) {
    const int steps = Segments(r * kPi / 2 * pixelsPerUnit, 2, 24);
    // Each arc starts one straight edge after the last one ends, so the edges need no points of
    // their own.
    Arc({hx - r, -hy + r}, {r, r}, -kPi / 2, 0, steps, out);
    Arc({hx - r, hy - r}, {r, r}, 0, kPi / 2, steps, out);
    Arc({-hx + r, hy - r}, {r, r}, kPi / 2, kPi, steps, out);
    Arc({-hx + r, -hy + r}, {r, r}, kPi, 3 * kPi / 2, steps, out);
    return;
  }
  out = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
}

void ClipToFill(std::vector<Vec2>& outline, Vec2 size, float fill, bool vertical) {
  if (fill >= 1) return;
  if (fill <= 0) {
    outline.clear();
    return;
  }
  // One pass of Sutherland-Hodgman against the edge x = limit (or y = limit).
  const float limit = vertical ? -size.y / 2 + size.y * fill : -size.x / 2 + size.x * fill;
  auto along = [vertical](Vec2 p) { return vertical ? p.y : p.x; };
  std::vector<Vec2> kept;
  kept.reserve(outline.size() + 2);
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    // At width 100 and fill 0.25 the limit is -25, and points left of it stay.
    const bool aIn = along(a) <= limit, bIn = along(b) <= limit;
    if (aIn) kept.push_back(a);
    if (aIn != bIn) {
      // The ends lie on different sides of the limit, so the divisor is not zero.
      const float t = (limit - along(a)) / (along(b) - along(a));
      kept.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  outline = std::move(kept);
}

}  // namespace engine
