#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Pose.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"
#include "game/RegisterGameTypes.h"
#include "minigames/ride/StuntTrap.h"
#include "minigames/ride/TouchHoldAccelerate.h"

namespace ride_test {

// A ride built in code: fixed pieces, and the vehicle (a 1.6 x 1 x 3 box facing +x, its
// "FlipDetector" a small box on its roof) on real bodies, at the scene's 0.02 s step.
class RideWorld : public testing::Test {
 public:
  RideWorld() : world(prefs, clock, log) {
    log.Capture();
    RegisterGameTypes(engine::Registry::Get());
    world.AddSystem(physics);
    world.SetService<engine::PhysicsWorld>(&physics);
  }

  // A piece whose origin is at `at`, its top `size.y / 2` above it.
  engine::Object& Piece(const std::string& name, engine::Vec3 at, engine::Vec3 size, TrapType trap = TrapType::None,
                        bool withTrap = false) {
    engine::Object& piece = world.CreateObject(name);
    piece.position = at;
    piece.AddComponent<engine::BoxCollider>().size = size;
    if (withTrap) piece.AddComponent<StuntTrap>().trapType = trap;
    return piece;
  }

  TouchHoldAccelerate& Vehicle(engine::Vec3 at, bool upsideDown = false, bool withBody = true,
                               bool withDetector = true) {
    engine::Object& car = world.CreateObject("Vehicle");
    car.position = at;
    car.rotation = {0, 90, upsideDown ? 180.0f : 0.0f};
    if (withBody) car.AddComponent<engine::RigidBody>();
    car.AddComponent<engine::BoxCollider>().size = {1.6f, 1, 3};
    if (withDetector) {
      engine::Object& detector = world.CreateObject("FlipDetector", &car);
      detector.position = {0, 0.7f, 0};
      detector.AddComponent<engine::BoxCollider>().size = {1, 0.4f, 1};
    }
    auto& drive = car.AddComponent<TouchHoldAccelerate>();
    drive.deadHeight = -20;
    return drive;
  }

  // Frames of 1/60 s with the pointer held (pressed on the first) or not.
  void Run(double seconds, bool held = false) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      world.input().BeginFrame();
      if (held && !world.input().pointerHeld()) world.input().PointerDown({540, 960});
      if (!held && world.input().pointerHeld()) world.input().PointerUp({540, 960});
      world.Frame(1.0 / 60);
    }
  }

  static engine::Vec3 Forward(const TouchHoldAccelerate& car) { return engine::WorldPose(car.object()).Forward(); }
  static engine::Vec3 At(const TouchHoldAccelerate& car) { return engine::WorldPose(car.object()).position; }
  static void ExpectNear(engine::Vec3 seen, engine::Vec3 wanted, float within = 1e-3f) {
    EXPECT_NEAR(seen.x, wanted.x, within);
    EXPECT_NEAR(seen.y, wanted.y, within);
    EXPECT_NEAR(seen.z, wanted.z, within);
  }

  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  engine::PhysicsWorld physics;
  engine::World world;
};

}  // namespace ride_test
