/*
 * Drives a car over small courses of box pieces and checks how it speeds up, tilts in the air and
 * is put back after a fall or a flip. A test places pieces and a car, lets Run pass some simulated
 * seconds with the finger held or not, then reads the car's pose, velocity and flags. The
 * isRespawn flag ties these together: it is set on a freshly placed car and keeps it from steering
 * in the air until it touches something or a test clears it. Cases in a loop share one world, so
 * each destroys its pieces and car before the next. Gems and the scene error for a bad trap type
 * are checked without a car.
 */
#include "RideWorld.h"
#include "data/DataFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "minigames/ride/DownhillGem.h"

namespace ride_test {
namespace {

using engine::Vec3;

TEST_F(RideWorld, HeldOnTheGroundTheVehicleSpeedsForwardAndInTheAirItLiftsItsNose) {
  // The box is 1 high and centred at y = -0.5, so its top is at 0; it runs from x = -200 to 200,
  // which leaves the car room to speed up.
  Piece("Ground", {0, -0.5f, 0}, {400, 1, 10});
  TouchHoldAccelerate& car = Vehicle({-150, 0.6f, 0});
  Run(1);
  ASSERT_TRUE(car.isGrounded);
  EXPECT_FALSE(car.isRespawn);  // touched something
  // At 40 m/s², half a second gives 20 m/s at the most, so the bound of 12 below leaves 8 for
  // friction.
  Run(0.5, true);
  EXPECT_TRUE(car.move);
  // 20 x 0.02 x 100 = 40 m/s² along +x, less what friction takes.
  EXPECT_GT(car.rb->velocity().x, 12);
  EXPECT_NEAR(car.rb->velocity().z, 0, 1e-3f);
  EXPECT_NEAR(Forward(car).y, 0, 0.05f);

  TouchHoldAccelerate& flyer = Vehicle({0, 60, 20});
  flyer.object().name = "Flyer";
  Run(0.3, true);
  EXPECT_NEAR(Forward(flyer).y, 0, 1e-4f);  // just placed: it drops straight, held or not
  // The flyer has touched nothing that would clear the flag, so the test does it by hand.
  flyer.isRespawn = false;
  Run(0.3, true);
  EXPECT_FALSE(flyer.isGrounded);
  EXPECT_GT(Forward(flyer).y, 0.2f);  // backward rotation: the nose goes up
}

TEST_F(RideWorld, LetGoInTheAirTheVehicleTipsForwardAndDriftsBackExceptRightAfterARespawn) {
  TouchHoldAccelerate& car = Vehicle({0, 60, 0});
  // Without gravity any speed or turn comes from the car's own code, so the checks can ask for
  // exactly 0.
  car.object().GetComponent<engine::RigidBody>()->useGravity = false;
  Run(0.02);
  ASSERT_TRUE(car.isRespawn);
  Run(0.5);
  EXPECT_EQ(car.rb->velocity().x, 0);  // just placed: it drops straight
  EXPECT_EQ(car.rb->angularVelocity().z, 0);

  car.isRespawn = false;
  Run(0.5);
  EXPECT_LT(Forward(car).y, -0.05f);       // forward rotation: the nose goes down
  EXPECT_LT(car.rb->velocity().x, -0.5f);  // pushed towards its back, -x
}

TEST_F(RideWorld, AFallBelowDeadHeightPutsTheVehicleBackOnTheGroundBehindSkippingObstacles) {
  struct Case {
    const char* what;
    bool obstacleFirst;  // an obstacle piece lies under the first ray
    Vec3 expected;
  } cases[] = {
      // 2 above where the ray met the ground, in the lane.
      {"plain ground under the first ray", false, {11, 2.5f, 2}},
      {"an obstacle under the first ray", true, {-9, 2.5f, 2}},
  };
  // Rays go down every 5 units behind the car. From x = 16 the first is at 11, on Near (7 to 13),
  // whose top is 0.5, so the car returns at 2.5. If Near is an obstacle, the rays at 6, 1 and -4
  // meet nothing and the fifth, at -9, lands on Far (-14 to -6).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Object& near = Piece("Near", {10, 0, 0}, {6, 1, 10}, TrapType::Slide, c.obstacleFirst);
    engine::Object& far = Piece("Far", {-10, 0, 0}, {8, 1, 10});
    TouchHoldAccelerate& car = Vehicle({16, 3, 2});
    car.fallDepth = 1000;  // only deadHeight watches here
    Run(0.1);
    car.rb->SetVelocity({3, -1, 0});
    car.object().position = {16, -30, 2};  // off the course, below deadHeight
    Run(1.0 / 60);
    ExpectNear(At(car), c.expected, 0.1f);  // behind where it was seen falling
    EXPECT_NEAR(Forward(car).x, 1, 1e-5f);
    EXPECT_EQ(car.rb->velocity(), Vec3{});
    EXPECT_TRUE(car.isRespawn);
    world.DestroyNow(car.object());
    world.DestroyNow(near);
    world.DestroyNow(far);
  }
}

TEST_F(RideWorld, WhenTenRaysFindNoGroundTheVehicleGoesToTheLastPieceItStoodOnOrItsStart) {
  struct Case {
    const char* what;
    bool stoodOnPiece;
    Vec3 expected;
  } cases[] = {
      {"it stood on a piece", true, {300, 3, 0}},  // 2 above where it rested
      {"it never touched the course", false, {200, 40, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Object& obstacle = Piece("Obstacle", {10, 0, 0}, {100, 1, 10}, TrapType::Fan, true);
    engine::Object& far = Piece("Far", {300, 0, 0}, {10, 1, 10});
    TouchHoldAccelerate& car = Vehicle({200, 40, 0});
    // Resting on Far gives the car a last piece to return to. Otherwise it hangs over empty space
    // at x = 200, and its start is all it has.
    if (c.stoodOnPiece) {
      car.object().position = {300, 1.2f, 0};
      Run(0.5);
      ASSERT_TRUE(car.isGrounded);
    }
    Run(1.0 / 60);
    // A speed other than zero, so that the zero checked below shows the put-back cleared it.
    car.rb->SetVelocity({1, 2, 3});
    car.endPos = {60, -30, 0};
    car.ReGeneration(nullptr);  // rays at x = 55, 50, ..., 10: all on the obstacle
    ExpectNear(At(car), c.expected, 0.05f);
    EXPECT_EQ(car.rb->velocity(), Vec3{});
    EXPECT_NEAR(Forward(car).x, 1, 1e-5f);
    world.DestroyNow(car.object());
    world.DestroyNow(obstacle);
    world.DestroyNow(far);
  }
}

TEST_F(RideWorld, TurnedOverTheVehicleIsPutBackUnlessItsFlipDetectorLandsOnADomino) {
  struct Case {
    bool domino;
    bool respawned;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.domino ? "on a domino" : "on plain ground");
    engine::Object& back = Piece("Back", {-10, 0, 0}, {12, 1, 10});
    engine::Object& under = Piece("Under", {5, 0, 0}, {8, 1, 10}, TrapType::Domino, c.domino);
    TouchHoldAccelerate& car = Vehicle({6, 2, 0}, true);
    Run(1);
    // The pose tells the outcome: a car that was left alone is still turned over and fails the
    // 0.9.
    const bool respawned = engine::WorldPose(car.object()).Up().y > 0.9f;  // put back the right way up
    EXPECT_EQ(respawned, c.respawned) << At(car).x << " " << At(car).y;
    world.DestroyNow(car.object());
    world.DestroyNow(back);
    world.DestroyNow(under);
  }
}

TEST_F(RideWorld, MissingPartsAreLoggedOnceAtStart) {
  Vehicle({0, 0, 0}, false, false, false);
  Run(0.1);
  // ElementsAre matches the whole log in order, so a repeat in a later frame or any further line
  // fails the test.
  EXPECT_THAT(log.Lines(), testing::ElementsAre("The object requires a rigid body.", "There is no FlipDetector."));
}

TEST_F(RideWorld, AnyColliderThatEntersAGemBurstsItIntoItsEffect) {
  engine::Object& templates = world.CreateObject("Templates");
  templates.SetActive(false);
  engine::Object& effect = world.CreateObject("Burst", &templates);
  auto& particles = effect.AddComponent<engine::ParticleSystem>();
  particles.burst = 12;
  particles.rate = 0;

  auto gem = [&](const std::string& name, Vec3 at, engine::Object* pickup) -> engine::Object& {
    engine::Object& g = Piece(name, at, {1, 1, 1});
    // A trigger lets the ball pass into the gem instead of landing on it.
    g.GetComponent<engine::Collider>()->isTrigger = true;
    g.AddComponent<DownhillGem>().pickupEffect = pickup;
    return g;
  };
  gem("Gem", {0, 2, 0}, &effect);
  gem("Plain", {10, 2, 0}, nullptr);
  for (float x : {0.0f, 10.0f}) {
    engine::Object& ball = world.CreateObject("Ball");
    // The ball's underside starts at 3.75 and the gem's top is at 2.5, so it falls 1.25 before it
    // enters.
    ball.position = {x, 4, 0};
    ball.AddComponent<engine::RigidBody>();
    ball.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
  }
  Run(1.5);
  EXPECT_EQ(world.Find("Gem"), nullptr);
  EXPECT_NE(world.Find("Plain"), nullptr);  // no effect set: it stays
  engine::Object* burst = world.Find("Burst");
  ASSERT_NE(burst, nullptr);  // the copy beside the hidden template
  EXPECT_TRUE(burst->activeInHierarchy());
  EXPECT_NEAR(burst->position.y, 2, 1e-5f);
}

}  // namespace
}  // namespace ride_test

TEST_F(DataTest, AnUnknownTrapTypeIsASceneError) {
  // StuntTrap has to be a known type for the load to get as far as its trapType field.
  RegisterGameTypes(engine::Registry::Get());
  BuildList();
  Scene(
      R"([{"name": "Course", "children": [{"name": "Bar", "components": [{"type": "StuntTrap", "trapType": "Dominoe"}]}]}])");
  EXPECT_EQ(
      LoadError(),
      R"(assets/scenes/main.json: object "Course/Bar", component StuntTrap, field "trapType": unknown trap type "Dominoe"; did you mean "Domino"? (the types: None, Switch, Fall, Fan, Revolving, Domino, Swing, Slide))");
}
