#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// How a text is drawn in its rect: laid out at `layoutSize`, the laid-out block then scaled by
// `scale` (1 but for a text fitted into its rect).
struct FittedText {
  float layoutSize = 0;
  float scale = 1;
  Vec2 block;  // the block as drawn: laid out, then scaled

  float drawnSize() const { return layoutSize * scale; }
};

// A text that does not fit larger is tried at the sizes that split the way from its own size
// to the asked one into this many steps.
inline constexpr int kBetweenSteps = 4;

// The one rule of how a text fills its rect, kept by the renderer and by the layout check alike.
// `size` is the size asked for: the text's own size times the player's text size; `ownSize` the
// text's own size. `blockAt(s)` lays the text out at size s and gives the block it takes; the
// last call is always at the returned `layoutSize`, so a caller may keep what it laid out.
//   - A text is drawn at `size` when it fits its rect.
//   - At its own size, one that does not fit is scaled down to fit when it shrinks to fit, and
//     otherwise left as it is (the layout check reports it).
//   - Asked larger than its own size and not fitting, it is scaled down to fit, but never below
//     what the normal text size draws. A text that does not shrink to fit and would go below
//     its own size so is laid out anew at the sizes between its own and the asked one, largest
//     first (a wrapped text may take fewer lines there), and drawn at the first that fits,
//     scaled down to fit if need be but not below its own size; else at its own size. One
//     that shrinks to fit is drawn as at the normal text size.
// A rect without a width or a height sets no bound that way.
template <class BlockAt>
FittedText FitText(Vec2 rect, float size, float ownSize, bool shrinkToFit, BlockAt&& blockAt) {
  const auto fitOf = [rect](Vec2 block) {
    float fit = 1;
    if (rect.x > 0 && block.x > rect.x) fit = std::min(fit, rect.x / block.x);
    if (rect.y > 0 && block.y > rect.y) fit = std::min(fit, rect.y / block.y);
    return fit;
  };
  const Vec2 block = blockAt(size);
  const float fit = fitOf(block);
  if (fit >= 1) return {size, 1, block};
  if (size <= ownSize) return shrinkToFit ? FittedText{size, fit, block * fit} : FittedText{size, 1, block};
  if (size * fit >= ownSize) return {size, fit, block * fit};
  if (!shrinkToFit) {
    for (int step = kBetweenSteps - 1; step >= 1; --step) {
      const float between = ownSize + (size - ownSize) * static_cast<float>(step) / kBetweenSteps;
      const Vec2 laid = blockAt(between);
      const float betweenFit = fitOf(laid);
      if (between * betweenFit >= ownSize) return {between, betweenFit, laid * betweenFit};
    }
    return {ownSize, 1, blockAt(ownSize)};
  }
  const Vec2 own = blockAt(ownSize);
  // Both shrunk below the text's own size: the larger of the two.
  const float ownFit = fitOf(own);
  if (size * fit > ownSize * ownFit) return {size, fit, blockAt(size) * fit};
  return {ownSize, ownFit, own * ownFit};
}

}  // namespace engine
