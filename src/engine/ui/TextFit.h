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

// The one rule of how a text fills its rect, kept by the renderer and by the layout check alike.
// `size` is the size asked for: the text's own size times the player's text size; `ownSize` the
// text's own size. `blockAt(s)` lays the text out at size s and gives the block it takes; the
// last call is always at the returned `layoutSize`, so a caller may keep what it laid out.
//   - A text that shrinks to fit is scaled down until its line fits the rect.
//   - Any other text is drawn at `size` when it fits. Asked larger than its own size and not
//     fitting, it is scaled down to fit, but never below its own size: there it is laid out at
//     its own size instead, as at the normal text size. At its own size nothing changes.
// A rect without a width or a height sets no bound that way.
template <class BlockAt>
FittedText FitText(Vec2 rect, float size, float ownSize, bool shrinkToFit, BlockAt&& blockAt) {
  const Vec2 block = blockAt(size);
  float fit = 1;
  if (rect.x > 0 && block.x > rect.x) fit = std::min(fit, rect.x / block.x);
  if (rect.y > 0 && block.y > rect.y) fit = std::min(fit, rect.y / block.y);
  if (fit >= 1 || (!shrinkToFit && size <= ownSize)) return {size, 1, block};
  if (shrinkToFit || size * fit >= ownSize) return {size, fit, block * fit};
  return {ownSize, 1, blockAt(ownSize)};
}

}  // namespace engine
