/*
 * Counts the characters left on the board late in each frame and celebrates when the count falls
 * back to zero. Two one-way flags carry the state between frames: `_filled` separates a cleared
 * board from one not yet built, and `_celebrated` ends the counting.
 */
#include "progression/PairsCleared.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/SceneControls.h"
#include "progression/RandomPeople.h"
#include "state/Keys.h"

int PairsCleared::CharactersLeft() const {
  int left = 0;
  // A missing board counts as empty, so `_filled` stays false and nothing is celebrated.
  if (!board) return left;
  // A destroyed object can still be among the children, so it is skipped here.
  for (const auto& child : board->children())
    if (!child->isDestroyed() && child->GetComponent<RandomPeople>()) ++left;
  return left;
}

void PairsCleared::OnLateFrame() {
  if (_celebrated) return;
  const bool filled = CharactersLeft() > 0;
  if (filled) {
    _filled = true;
    return;
  }
  if (!_filled) return;  // the board is not built yet
  _celebrated = true;
  keys::pairBoardsCleared.Add(world().prefs(), 1);
  controls::Show(panel, true);
  controls::PlayOnce(source, cheer);
  world().log().Write("board cleared");
}

void PairsCleared::Describe(engine::Describer<PairsCleared>& d) {
  d.Field("board", &PairsCleared::board)
      .Field("panel", &PairsCleared::panel)
      .Field("source", &PairsCleared::source)
      .Field("cheer", &PairsCleared::cheer);
}
