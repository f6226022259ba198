#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "engine/task/Task.h"

namespace engine {
class Text;
}

// The statistics screen: what the player has done so far, refreshed every second while shown.
class StatisticsPanel : public engine::Component {
 public:
  engine::Text* energyEarned = nullptr;
  engine::Text* energyThisModernization = nullptr;
  engine::Text* timePlayed = nullptr;
  engine::Text* collections = nullptr;
  engine::Text* upgrades = nullptr;
  engine::Text* modernizations = nullptr;
  engine::Text* bestPuzzleScore = nullptr;
  engine::Text* rubiesEarned = nullptr;
  engine::Text* rubiesSpent = nullptr;

  void OnShow() override;
  void OnHide() override;
  // Fills every figure from the store.
  void Refresh();

  static void Describe(engine::Describer<StatisticsPanel>& d);

 private:
  engine::Task Follow();
};
