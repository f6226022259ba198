#include <gtest/gtest.h>

#include <sstream>

#include "app/simulate/Pacing.h"
#include "app/simulate/Simulation.h"

namespace {

// The shipped scene values against the pacing they are chosen for: two hours of the greedy
// player on the real main scene, chests, staff and lives included, once with a video every 5
// minutes and once never watching one. A change of a cost, an income, a mission, a chest or an
// experience value that breaks a target fails here, naming the target and the player.
class Pacing : public testing::TestWithParam<double> {};

TEST_P(Pacing, TheShippedSceneMeetsItsTargets) {
  sim::SimulationOptions options;
  options.assetsDir = ENERGY_IDLE_ASSETS;
  options.seconds = 2 * 3600;
  options.play.videoEvery = GetParam();
  std::ostringstream progress;
  const sim::RunRecord record = sim::Simulate(options, progress);
  ASSERT_TRUE(record.failures().empty()) << record.failures().front();
  for (const sim::PacingResult& result : sim::JudgePacing(record, options.seconds, options.play.videoEvery > 0))
    EXPECT_TRUE(result.met) << result.target << ": " << result.detail;
}

INSTANTIATE_TEST_SUITE_P(Players, Pacing, testing::Values(300.0, 0.0), [](const auto& info) {
  return info.param > 0 ? std::string("AVideoEveryFiveMinutes") : std::string("NoVideos");
});

}  // namespace
