/*
 * Runs four sample components inside a real World that stands on an in-memory preference store and
 * a virtual clock. A test sets the component's public fields by hand, steps the world with fixed
 * frame lengths, then reads back the position, rotation, text or children that resulted. Time
 * reaches the components through the length passed to World::Frame, so a three-second scene costs
 * no real waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "game/RegisterGameTypes.h"
#include "samples/FollowCamera.h"
#include "samples/FpsDisplay.h"
#include "samples/FreeCamMouseLook.h"
#include "samples/Spawner.h"

namespace {

using engine::Vec3;

class SamplesTest : public ::testing::Test {
 protected:
  SamplesTest() : world(prefs, clock, log) {
    log.Capture();
    RegisterGameTypes(engine::Registry::Get());
  }
  void Frames(int count, double dt = 1.0 / 60) {
    for (int i = 0; i < count; ++i) world.Frame(dt);
  }

  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  // Declared last because it is built from the three members above, and members are destroyed in
  // reverse order, so the world goes before what it uses.
  engine::World world;
};

TEST_F(SamplesTest, TheFollowCameraEasesAfterItsTargetAndMeetsItAtOnceAfterAJump) {
  engine::Object& car = world.CreateObject("Car");
  engine::Object& eye = world.CreateObject("Eye");
  auto& follow = eye.AddComponent<FollowCamera>();
  follow.target = &car;
  follow.offset = {0, 2, -10};
  Frames(1);
  // The target stands at the origin, so the first frame already places the camera at the bare
  // offset, without easing.
  EXPECT_EQ(eye.position, (Vec3{0, 2, -10}));
  car.position = {5, 0, 0};
  Frames(1);
  EXPECT_GT(eye.position.x, 0);
  EXPECT_LT(eye.position.x, 5);  // on its way
  // A step of 5 units is eased, while this one of 495 is treated as a jump.
  car.position = {500, 0, 0};    // put back far away
  Frames(1);
  EXPECT_EQ(eye.position, (Vec3{500, 2, -10}));
}

TEST_F(SamplesTest, TheSpawnerShowsItsCopiesOnTimeAndTheSameEveryRun) {
  auto run = [&] {
    engine::Object& prefab = world.CreateObject("Gem");
    prefab.SetActive(false);
    engine::Object& spawner = world.CreateObject("Spawner");
    spawner.position = {10, 0, 0};
    auto& s = spawner.AddComponent<Spawner>();
    s.prefab = &prefab;
    s.interval = 0.5f;
    s.count = 3;
    s.spread = {2, 0, 0};
    // Three copies at 0.5 s apart are due within about 1.5 s; running for 3 s leaves time for a
    // fourth if the cap failed.
    Frames(60 * 3);
    std::vector<float> xs;
    for (const auto& child : spawner.children()) {
      EXPECT_TRUE(child->activeSelf());
      EXPECT_NEAR(child->position.x, 0, 2);  // within the spread of the spawner's place
      xs.push_back(child->position.x);
    }
    // Both objects go at once, so the second run starts afresh and must repeat the same offsets.
    world.DestroyNow(spawner);
    world.DestroyNow(prefab);
    return xs;
  };
  const std::vector<float> first = run();
  EXPECT_EQ(first.size(), 3u);  // no more than `count`
  EXPECT_EQ(run(), first);
}

TEST_F(SamplesTest, TheFrameRateShowsFramesPerSecond) {
  engine::Object& label = world.CreateObject("Fps");
  auto& text = label.AddComponent<engine::Text>();
  label.AddComponent<FpsDisplay>().text = &text;
  // Thirty frames of 1/30 s make one full second.
  Frames(30, 1.0 / 30);
  EXPECT_EQ(text.text, "30 FPS");
}

TEST_F(SamplesTest, FreeLookTurnsTheCameraByDraggingOnlyWhileActive) {
  engine::Object& eye = world.CreateObject("Eye");
  auto& look = eye.AddComponent<FreeCamMouseLook>();
  auto drag = [&] {
    // Press, move and release each get their own frame, so the component sees the starting point
    // before the pointer moves.
    world.input().BeginFrame();
    world.input().PointerDown({500, 900});
    world.Frame(1.0 / 60);
    world.input().BeginFrame();
    world.input().PointerMove({600, 1000});
    world.Frame(1.0 / 60);
    world.input().BeginFrame();
    world.input().PointerUp({600, 1000});
    world.Frame(1.0 / 60);
  };
  look.active = false;
  drag();
  EXPECT_EQ(eye.rotation, Vec3{});
  look.active = true;
  drag();
  EXPECT_NEAR(eye.rotation.y, 15, 1e-4f);   // 100 units across at 0.15 degrees each
  EXPECT_NEAR(eye.rotation.x, -15, 1e-4f);  // dragged up: looks up
}

}  // namespace
