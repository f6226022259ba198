#include <gtest/gtest.h>

#include <sstream>

#include "app/simulate/Pacing.h"
#include "app/simulate/Simulation.h"

namespace {

// The shipped scene values against the pacing they are chosen for: two hours of the greedy
// player on the real main scene, chests, staff and videos included. A change of a cost, an
// income, a mission or a chest value that breaks a target fails here, naming the target.
TEST(Pacing, TheShippedSceneMeetsItsTargets) {
  sim::SimulationOptions options;
  options.assetsDir = ENERGY_IDLE_ASSETS;
  options.seconds = 2 * 3600;
  std::ostringstream progress;
  const sim::RunRecord record = sim::Simulate(options, progress);
  ASSERT_TRUE(record.failures().empty()) << record.failures().front();
  for (const sim::PacingResult& result : sim::JudgePacing(record, options.seconds))
    EXPECT_TRUE(result.met) << result.target << ": " << result.detail;
}

}  // namespace
