/*
 * Moves a tile to its cell in fixed steps; Move takes the first at once and OnFrame the rest.
 */
#include "minigames/puzzle/TileSlide.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "minigames/puzzle/SquareManager.h"

void TileSlide::Move(int x2, int y2, bool combine) {
  _x2 = x2;
  _y2 = y2;
  _combine = combine;
  move = true;
  Step();
}

void TileSlide::OnFrame() {
  if (move) Step();
}

void TileSlide::Step() {
  engine::Object& tile = object();
  const engine::Vec3 target = SquareManager::TargetPos(static_cast<float>(_x2), static_cast<float>(_y2));
  const engine::Vec3 toGo = target - tile.position;
  const float distance = toGo.Length();
  // From 1.0 away the distance goes 0.7, 0.4, 0.1, then the tile lands exactly on target.
  if (distance > kStep) {
    tile.position = tile.position + toGo * (kStep / distance);
    return;
  }
  tile.position = target;
  move = false;
  if (_combine) world().Destroy(tile);
}
