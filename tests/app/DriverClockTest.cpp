/*
 * Checks that frames and jumps of fractional seconds move the virtual clock by exact whole
 * seconds.
 */
#include "app/DriverClock.h"

#include <gtest/gtest.h>

#include "engine/time/Clock.h"

namespace app {
namespace {

constexpr int64_t kEpoch = 1'700'000'000;

// Whole seconds come out whole however many frames made them, at real dates too.
TEST(DriverClockTest, FramesAddUpToExactSeconds) {
  for (int fps : {60, 30, 144, 7}) {
    engine::VirtualClock clock(kEpoch);
    DriverClock driver(clock, fps);
    for (int i = 0; i < fps - 1; ++i) driver.Frame();
    EXPECT_EQ(clock.Now(), kEpoch) << fps << " fps, one frame short of a second";
    driver.Frame();
    EXPECT_EQ(clock.Now(), kEpoch + 1) << fps << " fps";
    // One second has passed already, so 3600 more give 3601.
    for (int i = 0; i < fps * 3600; ++i) driver.Frame();
    EXPECT_EQ(clock.Now(), kEpoch + 3601) << fps << " fps, an hour later";
  }
}

TEST(DriverClockTest, JumpsMixWithFrames) {
  engine::VirtualClock clock(kEpoch);
  DriverClock driver(clock, 60);
  for (int i = 0; i < 30; ++i) driver.Frame();
  driver.Jump(0.5);
  EXPECT_EQ(clock.Now(), kEpoch + 1);
  driver.Jump(3600);
  EXPECT_EQ(clock.Now(), kEpoch + 3601);
  // 3601 - 0.25 leaves 3600.75, shown as 3600.
  driver.Jump(-0.25);
  EXPECT_EQ(clock.Now(), kEpoch + 3600) << "a step back below the second borrows it";
  // 3600.75 - 86400 is -82799.25, which rounds down to -82800; the fraction kept from the step
  // before matters.
  driver.Jump(-86400);
  EXPECT_EQ(clock.Now(), kEpoch - 82800);
}

}  // namespace
}  // namespace app
