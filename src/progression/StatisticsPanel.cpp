/*
 * Runs one task while the screen is shown, which copies the stored statistics into the text fields
 * once a second. OnShow starts it and OnHide stops it; Refresh keeps no state, so it can also be
 * called by itself at any time.
 */
#include "progression/StatisticsPanel.h"

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "state/Keys.h"
#include "localisation/ShownText.h"
#include "state/ToKMB.h"

void StatisticsPanel::OnShow() {
  // Ends a loop that may still be running, so that showing twice never leaves two of them
  // refreshing.
  StopTasks();
  StartTask("Follow", Follow());
}

void StatisticsPanel::OnHide() { StopTasks(); }

engine::Task StatisticsPanel::Follow() {
  for (;;) {
    // Refreshing comes before the wait, so the first figures don't arrive a second late.
    Refresh();
    co_await engine::Wait(1);
  }
}

void StatisticsPanel::Refresh() {
  const auto& prefs = world().prefs();
  const auto count = [](int64_t value) { return ToKMB::GetNumber(std::to_string(value)); };
  // The two energy totals go from the store to the formatter as text, without passing through the
  // 64-bit integer that `count` takes.
  controls::SetText(energyEarned, ToKMB::GetNumber(keys::statsEnergyEarned.Text(prefs)));
  controls::SetText(energyThisModernization, ToKMB::GetNumber(keys::statsEnergyThisModernization.Text(prefs)));
  controls::SetText(timePlayed, ShownDuration(keys::statsSecondsPlayed.Get(prefs)));
  controls::SetText(collections, count(keys::energyCollectionTimes.Get(prefs)));
  controls::SetText(upgrades, count(keys::pumpingObjectsCount.Get(prefs)));
  // Level 1 shows 0 and level 4 shows 3. Widening to 64 bits before the subtraction keeps it from
  // overflowing.
  controls::SetText(modernizations, count(int64_t{keys::modernizationLevel.Get(prefs)} - 1));
  controls::SetText(bestPuzzleScore, count(keys::bestScore.Get(prefs)));
  controls::SetText(rubiesEarned, count(keys::statsRubiesEarned.Get(prefs)));
  controls::SetText(rubiesSpent, count(keys::statsRubiesSpent.Get(prefs)));
}

void StatisticsPanel::Describe(engine::Describer<StatisticsPanel>& d) {
  d.Field("energyEarned", &StatisticsPanel::energyEarned)
      .Field("energyThisModernization", &StatisticsPanel::energyThisModernization)
      .Field("timePlayed", &StatisticsPanel::timePlayed)
      .Field("collections", &StatisticsPanel::collections)
      .Field("upgrades", &StatisticsPanel::upgrades)
      .Field("modernizations", &StatisticsPanel::modernizations)
      .Field("bestPuzzleScore", &StatisticsPanel::bestPuzzleScore)
      .Field("rubiesEarned", &StatisticsPanel::rubiesEarned)
      .Field("rubiesSpent", &StatisticsPanel::rubiesSpent)
      .Operation("Refresh", &StatisticsPanel::Refresh);
}
