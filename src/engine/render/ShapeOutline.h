#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine {

// The outline of a shape of `size` centred on the origin (y up), counter-clockwise, as a convex
// polygon fine enough for `pixelsPerUnit`; `cornerRadius` is used by round rects.
void ShapeOutline(ImageShape shape, Vec2 size, float cornerRadius, float pixelsPerUnit, std::vector<Vec2>& out);

// Keeps the share `fill` (0..1) of a convex outline of `size`: from the left, or from the
// bottom when `vertical`. Nothing is left at 0.
void ClipToFill(std::vector<Vec2>& outline, Vec2 size, float fill, bool vertical);

}  // namespace engine
