/*
 * Drives a PointerFeed by hand, frame by frame, and reads the result from the Input it writes to.
 * BeginFrame opens each frame; Down and Up then report events within it. A release in the same
 * frame as its press is held back until the next BeginFrame.
 */
#include "app/PointerFeed.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace app {
namespace {

TEST(PointerFeedTest, AClickWithinOneFrameIsSeenAsPressThenRelease) {
  engine::Input input;
  PointerFeed feed;
  feed.BeginFrame(input);
  feed.Down(input, {100, 200});
  feed.Up(input, {100, 200});
  EXPECT_TRUE(input.pointerDown());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_FALSE(input.pointerUp()) << "the release waits for the next frame";

  feed.BeginFrame(input);
  EXPECT_FALSE(input.pointerDown());
  EXPECT_TRUE(input.pointerUp());
  EXPECT_FALSE(input.pointerHeld());

  feed.BeginFrame(input);
  EXPECT_FALSE(input.pointerUp()) << "once";
}

TEST(PointerFeedTest, AReleaseInALaterFrameGoesStraightThrough) {
  engine::Input input;
  PointerFeed feed;
  feed.BeginFrame(input);
  feed.Down(input, {1, 2});
  feed.BeginFrame(input);
  EXPECT_TRUE(input.pointerHeld());
  // The press belongs to the previous frame, so the release shows at once, and the position moves
  // to where the pointer was let go.
  feed.Up(input, {3, 4});
  EXPECT_TRUE(input.pointerUp());
  EXPECT_EQ(input.pointerPosition(), (engine::Vec2{3, 4}));
}

}  // namespace
}  // namespace app
