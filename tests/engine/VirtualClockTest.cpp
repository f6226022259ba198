/*
 * Checks that the virtual clock counts whole seconds exactly when they are made of many fractional
 * steps, forwards and backwards.
 */
#include <gtest/gtest.h>

#include "engine/time/Clock.h"

namespace {

constexpr int64_t kEpoch = 1'700'000'000;

// Whole seconds come out whole however many frames made them, at real dates too.
TEST(VirtualClock, FramesAddUpToExactSeconds) {
  // None of these frame lengths is exact in binary, so a plain running sum could land just short
  // of a second.
  for (int fps : {60, 30, 144, 7}) {
    engine::VirtualClock clock(kEpoch);
    for (int i = 0; i < fps - 1; ++i) clock.Advance(1.0 / fps);
    EXPECT_EQ(clock.Now(), kEpoch) << fps << " fps, one frame short of a second";
    clock.Advance(1.0 / fps);
    EXPECT_EQ(clock.Now(), kEpoch + 1) << fps << " fps";
    for (int i = 0; i < fps * 3600; ++i) clock.Advance(1.0 / fps);
    EXPECT_EQ(clock.Now(), kEpoch + 3601) << fps << " fps, an hour later";
  }
}

TEST(VirtualClock, JumpsMixWithFrames) {
  engine::VirtualClock clock(kEpoch);
  for (int i = 0; i < 30; ++i) clock.Advance(1.0 / 60);
  clock.Jump(0.5);
  EXPECT_EQ(clock.Now(), kEpoch + 1);
  clock.Jump(3600);
  EXPECT_EQ(clock.Now(), kEpoch + 3601);
  clock.Jump(-0.25);
  EXPECT_EQ(clock.Now(), kEpoch + 3600) << "a step back below the second borrows it";
  clock.Jump(-86400);
  // The fraction is now 0.75, so the time is 82799.25 seconds before the epoch and rounds down to
  // 82800.
  EXPECT_EQ(clock.Now(), kEpoch - 82800);
}

}  // namespace
