#include <gtest/gtest.h>

#include "app/DriverFixture.h"

namespace app_test {
namespace {

// A ride through the course: drive, jump, lean back in the air, let go, drive again.
const char* const kRide = R"(scene ride
advance 0.5
hold 1.5
advance 1
hold 0.5
advance 1.5
hold 1
advance 2
position Vehicle
)";

TEST_F(DriverFixture, TheRideEndsInTheSamePlaceToTheLastBitAtAnyFrameRateAndEveryTime) {
  const GameRun at60 = RunScript(std::string(kRide) + kRide, {"--fps", "60"});
  ASSERT_EQ(at60.status, 0) << at60.err;
  const std::string first = at60.out.substr(0, at60.out.find('\n'));
  EXPECT_EQ(at60.out, first + "\n" + first + "\n");  // the scene loaded again plays the same
  EXPECT_NE(first.rfind("-8 ", 0), 0u) << first;   // it went somewhere
  for (const char* fps : {"30", "144"}) {
    const GameRun run = RunScript(kRide, {"--fps", fps});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, first + "\n") << fps << " fps";
  }
}

}  // namespace
}  // namespace app_test
