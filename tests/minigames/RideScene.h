#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameApp.h"
#include "app/SceneChoice.h"
#include "engine/core/Object.h"
#include "engine/core/Pose.h"
#include "engine/core/World.h"
#include "engine/data/SceneList.h"
#include "engine/time/Clock.h"
#include "minigames/ride/RideFinish.h"
#include "minigames/ride/TouchHoldAccelerate.h"
#include "prefs/TempFolder.h"

namespace ride_test {

// The shipped ride scene as the game plays it, headless and never drawn, one physics step
// (0.02 s) a frame.
class RideScene : public testing::Test {
 public:
  static constexpr double kFrame = 0.02;

  RideScene() : game(Config()) {}

  app::GameConfig Config() const {
    app::GameConfig config;
    config.assetsDir = ENERGY_IDLE_ASSETS;
    config.savePath = temp.path / "save.db";
    config.freshSave = true;
    config.epoch = 1'700'000'000;
    config.startScene = "ride";
    return config;
  }

  engine::World& world() { return game.world(); }
  void Reload() { world().LoadSceneNow(app::SceneIndexOf(game.scenes(), "ride")); }
  TouchHoldAccelerate& car() { return *world().Find("Vehicle")->GetComponent<TouchHoldAccelerate>(); }
  RideFinish& finish() { return *world().Find("FinishLine")->GetComponent<RideFinish>(); }
  engine::Pose carPose() { return engine::WorldPose(car().object()); }

  // One frame with the finger on the screen or off it.
  void Frame(bool pressed) {
    engine::Input& input = world().input();
    input.BeginFrame();
    if (pressed && !input.pointerHeld()) input.PointerDown({540, 960});
    if (!pressed && input.pointerHeld()) input.PointerUp({540, 960});
    game.virtualClock()->Advance(kFrame);
    world().Frame(kFrame);
  }

  // Upright on something, within the course's depth, and not below its lowest piece.
  bool OnTheCourse() {
    const engine::Pose pose = carPose();
    return car().isGrounded && pose.Up().y > 0.9f && std::abs(pose.position.z) < 3 && pose.position.y > -36;
  }

  prefs_test::TempFolder temp;
  app::GameApp game;
};

}  // namespace ride_test
