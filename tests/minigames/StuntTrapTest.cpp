#include "RideWorld.h"

namespace ride_test {
namespace {

using engine::Vec3;

// A moving body dropped onto each toy, and what the toy does in two seconds.
TEST_F(RideWorld, EachObstacleIsASmallPhysicsToy) {
  Piece("Ground", {0, -0.5f, 0}, {400, 1, 20});
  auto ball = [&](const std::string& name, Vec3 at) -> engine::Object& {
    engine::Object& b = world.CreateObject(name);
    b.position = at;
    b.AddComponent<engine::RigidBody>();
    b.AddComponent<engine::BoxCollider>().size = {0.8f, 0.8f, 0.8f};
    return b;
  };
  auto kinematic = [&](engine::Object& o) { o.AddComponent<engine::RigidBody>().isKinematic = true; };

  // Switch: a pad that raises its gate.
  engine::Object& gate = Piece("Gate", {-100, 2, 0}, {1, 4, 6});
  kinematic(gate);
  engine::Object& pad = Piece("Pad", {-110, 0.5f, 0}, {3, 1, 6});
  pad.GetComponent<engine::Collider>()->isTrigger = true;
  auto& sw = pad.AddComponent<StuntTrap>();
  sw.trapType = TrapType::Switch;
  sw.target = &gate;
  sw.distance = 5;
  sw.speed = 10;
  ball("Pressing", {-110, 3, 0});

  // Fall: a held piece that drops once something lands on it.
  engine::Object& trapdoor = Piece("Trapdoor", {-60, 10, 0}, {4, 1, 6}, TrapType::Fall, true);
  kinematic(trapdoor);
  ball("Rider", {-60, 11.5f, 0});

  // Fan: pushes what is inside upwards, harder than gravity.
  engine::Object& fan = Piece("Fan", {-20, 3, 0}, {4, 6, 6}, TrapType::Fan, true);
  fan.GetComponent<engine::Collider>()->isTrigger = true;
  fan.GetComponent<StuntTrap>()->force = 20;
  engine::Object& lifted = ball("Lifted", {-20, 1, 0});

  // Revolving, Swing, Slide: moved by their own clocks.
  engine::Object& bar = Piece("Bar", {20, 5, 0}, {6, 0.5f, 1}, TrapType::Revolving, true);
  kinematic(bar);
  engine::Object& weight = Piece("Weight", {60, 3, 0}, {1, 1, 1}, TrapType::Swing, true);
  kinematic(weight);
  engine::Object& block = Piece("Block", {100, 1, 0}, {1, 1, 1}, TrapType::Slide, true);
  kinematic(block);
  block.GetComponent<StuntTrap>()->direction = {0, 0, 1};

  // Domino: a standing body that falls over when something hits it.
  engine::Object& domino = Piece("Domino", {140, 1.5f, 0}, {0.4f, 3, 2}, TrapType::Domino, true);
  domino.AddComponent<engine::RigidBody>();
  ball("Hitter", {137, 2.5f, 0});
  Run(0.02);
  world.Find("Hitter")->GetComponent<engine::RigidBody>()->SetVelocity({10, 0, 0});

  Run(2);
  EXPECT_NEAR(gate.position.y, 7, 1e-4f);  // raised by its full distance
  EXPECT_LT(trapdoor.position.y, 5);       // dropped
  EXPECT_GT(lifted.position.y, 2);         // blown up
  EXPECT_NEAR(bar.rotation.z, 180, 0.5f);  // 90 degrees a second
  // Two seconds of a 2 s period: back at the bottom of the swing, at the start of the slide.
  EXPECT_NEAR(weight.position.x, 60, 1e-3f);
  EXPECT_NEAR(weight.position.y, 3, 1e-3f);
  EXPECT_NEAR(block.position.z, 0, 1e-3f);
  Run(0.5);  // a quarter period on: the weight swung out, the block slid across
  EXPECT_NEAR(weight.position.x, 60 + 3 * std::sin(45 * 3.14159265f / 180), 1e-3f);
  EXPECT_NEAR(block.position.z, 3, 1e-3f);
  EXPECT_LT(engine::WorldPose(domino).Up().y, 0.5f);  // toppled
  Run(1.5);
  EXPECT_EQ(trapdoor.position, (Vec3{-60, 10, 0}));  // back in its place, to drop again
  EXPECT_TRUE(trapdoor.GetComponent<engine::RigidBody>()->isKinematic);
}

}  // namespace
}  // namespace ride_test
