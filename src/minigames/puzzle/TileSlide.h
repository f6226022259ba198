#pragma once
#include "engine/core/Component.h"

// On every puzzle tile: slides the tile's object to its cell, at most 0.3 board units a frame
// whatever the frame time, so that every slide takes the same number of frames.
class TileSlide : public engine::Component {
 public:
  static constexpr float kStep = 0.3f;

  bool move = false;  // sliding

  // A later call replaces the target, so a tile moved several cells in one pass slides straight
  // to the last. A slide that ends a merge removes the tile when it arrives.
  void Move(int x2, int y2, bool combine);

  void OnFrame() override;

 private:
  void Step();

  bool _combine = false;
  int _x2 = 0;
  int _y2 = 0;
};
