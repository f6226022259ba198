/*
 * Adds whole seconds of frame time to a stored counter, and books each difference between the ruby
 * balance and the last one seen as earned or spent.
 */
#include "progression/PlayStatistics.h"

#include <cmath>

#include "engine/core/World.h"
#include "state/Keys.h"

void PlayStatistics::OnFrame() {
  auto& prefs = world().prefs();
  _unsaved += world().time().deltaTime;
  if (_unsaved >= 1) {
    // With 2.3 seconds gathered, 2 are stored and 0.3 waits for later frames.
    const double whole = std::floor(_unsaved);
    _secondsPlayed.Add(prefs, static_cast<int64_t>(whole));
    _unsaved -= whole;
  }
  const int32_t rubies = _rubies.Get(prefs);
  const int32_t seen = _rubiesSeen.Get(prefs);
  if (rubies == seen) return;
  // Widened before subtracting, so that two 32-bit balances cannot overflow.
  const int64_t change = int64_t{rubies} - seen;
  if (change > 0)
    keys::statsRubiesEarned.Add(prefs, change);
  else
    keys::statsRubiesSpent.Add(prefs, -change);
  _rubiesSeen.Set(prefs, rubies);
}

void PlayStatistics::Describe(engine::Describer<PlayStatistics>&) {}
