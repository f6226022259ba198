#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "state/Keys.h"

// Keeps the statistics that no other component counts: the time played, and the rubies earned
// and spent, seen as every change of the balance from one frame to the next (whoever made it:
// levels, missions, chests, staff, the shop).
class PlayStatistics : public engine::Component {
 public:
  void OnFrame() override;

  static void Describe(engine::Describer<PlayStatistics>& d);

 private:
  double _unsaved = 0;  // seconds played not yet stored
  // What every frame or second reads and writes, looked up once.
  const IntKey::Resolved _secondsPlayed = keys::statsSecondsPlayed.Resolve();
  const IntKey::Resolved _rubies = keys::rubies.Resolve();
  const IntKey::Resolved _rubiesSeen = keys::statsRubiesSeen.Resolve();
};
