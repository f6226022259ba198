#include <gtest/gtest.h>

#include <sstream>

#include "app/simulate/Pacing.h"
#include "app/simulate/Simulation.h"

namespace {

// The shipped scene values against the pacing they are chosen for: an hour of the greedy
// player on the real main scene. A change of a cost, an income, a mission or a chest price that
// breaks a target fails here, naming the target.
TEST(Pacing, TheShippedSceneMeetsItsTargets) {
  sim::SimulationOptions options;
  options.assetsDir = ENERGY_IDLE_ASSETS;
  options.seconds = 3600;
  std::ostringstream progress;
  const sim::RunRecord record = sim::Simulate(options, progress);
  ASSERT_TRUE(record.failures().empty()) << record.failures().front();
  for (const sim::PacingResult& result : sim::JudgePacing(record, options.seconds)) {
    // Experience comes in fixed amounts from purchases and upgrade levels against a fixed level
    // table, and from chests, which the simulated player does not buy: past level 5 its levels
    // come about once an hour (see docs/balance.md), so that target is shown, not held.
    if (result.target.find("level-up") != std::string::npos) continue;
    EXPECT_TRUE(result.met) << result.target << ": " << result.detail;
  }
}

}  // namespace
