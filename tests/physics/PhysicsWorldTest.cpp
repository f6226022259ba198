#include <cstring>
#include <optional>

#include "PhysicsFixture.h"
#include "engine/core/Pose.h"
#include "engine/physics/PhysicsSettings.h"

using engine::ForceMode;
using engine::Quat;
using engine::RigidBody;
using engine::Vec3;

TEST_F(PhysicsTest, ABodyFallsRestsOnTheFloorAndReportsItsContacts) {
  Floor();
  engine::Object& crate = Box("Crate", {0, 3, 0}, {1, 1, 1}, 2);
  auto& seen = crate.AddComponent<ContactLog>();
  Run(0.5);
  EXPECT_LT(crate.position.y, 3);  // falling, written back to the object every step
  EXPECT_TRUE(seen.seen.empty());
  Run(2.5);
  EXPECT_NEAR(crate.position.y, 0.5f, 0.05f);
  EXPECT_THAT(seen.seen, testing::ElementsAre("begin Ground"));
  EXPECT_FALSE(seen.stays.empty());
  ASSERT_FALSE(seen.begun[0].points.empty());
  const engine::ContactPoint& p = seen.begun[0].points[0];
  EXPECT_NEAR(p.point.y, 0, 0.25f);   // on the crate, sunk in a little at the impact
  EXPECT_NEAR(p.normal.y, 1, 1e-3f);  // from the floor towards the crate
  EXPECT_EQ(p.thisCollider, crate.GetComponent<engine::Collider>());
  EXPECT_EQ(seen.begun[0].otherBody, nullptr);  // the floor is fixed

  // Lifted by the game: the body goes where the object was put, and the contact ends.
  crate.position = {0, 10, 0};
  crate.GetComponent<RigidBody>()->SetVelocity({});
  Run(0.1);
  EXPECT_GT(crate.position.y, 9);
  EXPECT_THAT(seen.seen, testing::ElementsAre("begin Ground", "end Ground"));
}

TEST_F(PhysicsTest, EachPairOfCollidersIsItsOwnContactAndChildCollidersMoveWithTheirBody) {
  Floor();
  engine::Object& cart = Box("Cart", {0, 0.5f, 0}, {2, 1, 1}, 1);
  engine::Object& detector = Box("Detector", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, 0, &cart);
  auto& seen = cart.AddComponent<ContactLog>();
  Run(0.5);
  EXPECT_EQ(physics.bodyCount(), 2u);  // the detector is part of the cart's body
  ASSERT_EQ(seen.begun.size(), 1u);
  EXPECT_EQ(seen.begun[0].thisCollider, cart.GetComponent<engine::Collider>());

  // Turned upside down, the detector touches the floor: a new contact of the same two bodies.
  cart.position = {0, 1.6f, 0};
  cart.rotation = {0, 0, 180};
  Run(1);
  ASSERT_GE(seen.begun.size(), 2u);
  const engine::Contact& flip = seen.begun[1];
  EXPECT_EQ(flip.thisCollider, detector.GetComponent<engine::Collider>());
  EXPECT_EQ(flip.points[0].thisCollider->object().name, "Detector");
  EXPECT_NEAR(engine::WorldPose(detector).position.y, 0.25f, 0.05f);
}

TEST_F(PhysicsTest, ATriggerReportsEachColliderThatEntersOnceAndStopsNothing) {
  Floor();
  engine::Object& gem = Box("Gem", {0, 2, 0}, {1, 1, 1});
  gem.GetComponent<engine::Collider>()->isTrigger = true;
  auto& gemSeen = gem.AddComponent<ContactLog>();
  engine::Object& ball = Ball("Ball", {0, 4, 0}, 0.25f, 1);
  auto& ballSeen = ball.AddComponent<ContactLog>();
  Run(2);
  EXPECT_THAT(gemSeen.seen, testing::ElementsAre("trigger Ball"));
  EXPECT_THAT(ballSeen.seen, testing::ElementsAre("trigger Gem", "begin Ground"));
  EXPECT_NEAR(ball.position.y, 0.25f, 0.05f);  // fell through the trigger
}

TEST_F(PhysicsTest, RaysHitTheNearestColliderAndNameItsObject) {
  Floor();
  engine::Object& cart = Box("Cart", {5, 0.5f, 0}, {1, 1, 1}, 1);
  Box("Roof", {0, 1, 0}, {1, 0.2f, 1}, 0, &cart);
  engine::Object& gem = Box("Gem", {-5, 1, 0}, {1, 1, 1});
  gem.GetComponent<engine::Collider>()->isTrigger = true;
  world.Frame(0);

  auto hit = physics.Raycast({{5, 20, 0}, {0, -1, 0}}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name, "Roof");
  EXPECT_EQ(hit->body, cart.GetComponent<RigidBody>());
  EXPECT_NEAR(hit->point.y, 1.6f, 1e-3f);
  EXPECT_NEAR(hit->distance, 18.4f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1, 1e-3f);

  EXPECT_EQ(physics.Raycast({{-5, 20, 0}, {0, -1, 0}}, 100)->object->name, "Ground");  // a trigger is skipped
  EXPECT_EQ(physics.Raycast({{-5, 20, 0}, {0, -1, 0}}, 100, true)->object->name, "Gem");
  EXPECT_FALSE(physics.Raycast({{0, 20, 0}, {0, -1, 0}}, 10));  // too short
  EXPECT_FALSE(physics.Raycast({{0, 20, 0}, {0, 1, 0}}, 100));  // away from everything
  EXPECT_FALSE(physics.Raycast({{0, 20, 0}, {0, 0, 0}}, 100));  // no direction
}

TEST_F(PhysicsTest, AccelerationIgnoresMassAndForceDividesByIt) {
  struct Case {
    ForceMode mode;
    float mass;
    float expected;  // velocity after one step of 0.02 s with a push of 10
  } cases[] = {{ForceMode::Acceleration, 1, 0.2f},
               {ForceMode::Acceleration, 4, 0.2f},
               {ForceMode::Force, 4, 0.05f},
               {ForceMode::Impulse, 4, 2.5f},
               {ForceMode::VelocityChange, 4, 10.0f}};
  for (const Case& c : cases) {
    engine::Object& body = Ball("Body", {}, 0.5f, c.mass);
    body.GetComponent<RigidBody>()->useGravity = false;
    world.Frame(0);
    body.GetComponent<RigidBody>()->AddForce({10, 0, 0}, c.mode);
    world.Frame(0.02);
    EXPECT_NEAR(body.GetComponent<RigidBody>()->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    world.DestroyNow(body);
  }
}

TEST_F(PhysicsTest, AxesForwardIsZRightIsXAndAPositiveTorqueAboutRightLowersTheNose) {
  engine::Object& car = Box("Car", {}, {1, 1, 2}, 1);
  car.rotation = {0, 90, 0};  // facing +x
  auto* body = car.GetComponent<RigidBody>();
  body->useGravity = false;
  world.Frame(0);
  EXPECT_NEAR(engine::WorldPose(car).Forward().x, 1, 1e-5f);
  EXPECT_NEAR(engine::WorldPose(car).Right().z, -1, 1e-5f);

  body->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
  EXPECT_NEAR(body->velocity().x, 1, 1e-5f);
  body->SetVelocity({});
  body->AddTorque(engine::WorldPose(car).Right() * 5.0f, ForceMode::VelocityChange);
  Run(0.1);
  EXPECT_LT(engine::WorldPose(car).Forward().y, -0.1f);  // nose down
}

TEST_F(PhysicsTest, FactorsHoldABodyInItsPlaneAndToItsOneAxisWhateverPushesIt) {
  // A floor tilted across the lane would slide the box sideways; a ball flying in depth that
  // strikes its corner, and a twist about every axis, would turn it.
  Floor().rotation = {15, 0, 0};
  engine::Object& car = Box("Car", {0, 2, 0}, {2, 1, 1}, 1);
  auto* body = car.GetComponent<RigidBody>();
  body->linearFactor = {1, 1, 0};
  body->angularFactor = {0, 0, 1};
  engine::Object& ball = Ball("Ball", {0.8f, 0.6f, -5}, 0.4f, 3);
  ball.GetComponent<RigidBody>()->useGravity = false;
  world.Frame(0);
  body->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
  Run(1);
  ball.GetComponent<RigidBody>()->SetVelocity({0, 0, 20});
  Run(1);
  EXPECT_LT(ball.GetComponent<RigidBody>()->velocity().z, 19);  // it struck the car
  EXPECT_EQ(car.position.z, 0);
  EXPECT_NEAR(engine::WorldPose(car).Forward().z, 1, 1e-4f);  // turned only about z
}

TEST_F(PhysicsTest, TheSameInputsGiveTheSameMotionAtAnyFrameRateToTheLastBit) {
  auto ride = [&](double fps) {
    Floor().rotation = {0, 0, -10};  // a slope down to the right
    engine::Object& crate = Box("Crate", {0, 2, 0}, {1, 0.5f, 1}, 3);
    for (int i = 0; i < static_cast<int>(2 * fps); ++i) {
      if (i == static_cast<int>(fps / 2)) crate.GetComponent<RigidBody>()->AddForce({0, 0, 40}, ForceMode::Impulse);
      world.Frame(1.0 / fps);
    }
    const Vec3 at = crate.position;
    world.DestroyNow(crate);
    world.DestroyNow(*world.Find("Ground"));
    world.Frame(0);  // every body gone: the next ride starts a fresh simulation
    return at;
  };
  const Vec3 first = ride(60);
  EXPECT_GT(first.x, 0.5f);  // slid down the slope
  for (double fps : {30.0, 60.0, 144.0}) {
    const Vec3 again = ride(fps);
    EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0)
        << fps << " fps: " << again.x << " " << again.y << " " << again.z;
  }
}

TEST_F(PhysicsTest, SceneSettingsSetTheStepAndGravityUntilTheyGo) {
  engine::Object& settings = world.CreateObject("Physics");
  auto& s = settings.AddComponent<engine::PhysicsSettings>();
  s.fixedStep = 0.01;
  s.gravity = {0, -1, 0};
  world.Frame(0);
  EXPECT_EQ(world.time().fixedDeltaTime, 0.01);
  EXPECT_EQ(physics.gravity().y, -1);
  world.DestroyNow(settings);
  EXPECT_EQ(world.time().fixedDeltaTime, 0.02);
  EXPECT_FLOAT_EQ(physics.gravity().y, -9.81f);
}

TEST(Quat, EulerAnglesGoThereAndBack) {
  for (Vec3 e : {Vec3{0, 0, 30}, Vec3{10, 90, 0}, Vec3{-20, 45, 170}, Vec3{80, -120, 5}}) {
    const Vec3 back = Quat::Euler(e).ToEuler();
    const Vec3 v{0.3f, -1, 2};
    const Vec3 a = Quat::Euler(e).Rotate(v), b = Quat::Euler(back).Rotate(v);
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
  // Turned about z only, as the canvas turns: +x goes towards +y.
  EXPECT_NEAR(Quat::Euler({0, 0, 90}).Rotate({1, 0, 0}).y, 1, 1e-6f);
}

// A contact hook that makes its body again (here: holds it in place) while other contacts of
// that body wait to be told: they still reach it, and nothing reads the old body.
class Freezer : public engine::Component {
 public:
  int begun = 0;
  void OnContactBegin(const engine::Contact&) override {
    ++begun;
    auto* body = object().GetComponent<RigidBody>();
    body->SetKinematic(!body->isKinematic);
    body->velocity();  // rebuilds it now
  }
};

TEST_F(PhysicsTest, AHookThatRebuildsItsBodyLetsTheOtherContactsOfTheStepThrough) {
  Box("Left", {-0.6f, -0.5f, 0}, {1, 1, 4});
  Box("Right", {0.6f, -0.5f, 0}, {1, 1, 4});
  engine::Object& plank = Box("Plank", {0, 0.3f, 0}, {3, 0.5f, 1}, 1);
  auto& freezer = plank.AddComponent<Freezer>();
  Run(0.5);
  EXPECT_EQ(freezer.begun, 2);  // one contact with each support, in the same step
}

// A fixed collider or trigger that is hidden keeps its body, out of every ray and contact, and
// comes back without a new one, its sphere sized to its object's scale then.
TEST_F(PhysicsTest, AHiddenColliderKeepsItsBodyOutOfRaysAndContactsAndComesBackAtItsNewScale) {
  engine::Object& carrier = world.CreateObject("Carrier");
  carrier.position = {0, 5, 0};
  engine::Object& look = world.CreateObject("Look", &carrier);
  look.AddComponent<engine::SphereCollider>().radius = 1;
  engine::Object& floor = Floor();
  world.Frame(0);
  const auto nearSide = [&] {
    const auto hit = physics.Raycast({{0, 5, 10}, {0, 0, -1}}, 100);
    return hit && hit->object == &look ? hit->point.z : -1.0f;
  };
  EXPECT_NEAR(nearSide(), 1, 1e-3f);
  const size_t bodies = physics.bodyCount();

  look.SetActive(false);
  floor.SetActive(false);
  engine::Object& ball = Ball("Ball", {5, 2, 0}, 0.25f, 1);
  auto& seen = ball.AddComponent<ContactLog>();
  Run(1);
  EXPECT_EQ(nearSide(), -1.0f) << "a hidden look is not hit";
  EXPECT_LT(ball.position.y, -1) << "it fell through the hidden floor";
  EXPECT_TRUE(seen.seen.empty());

  carrier.scale = {-2, 2, 1};
  look.SetActive(true);
  floor.SetActive(true);
  EXPECT_NEAR(nearSide(), 2, 1e-3f) << "the sphere grew with its carrier";
  EXPECT_EQ(physics.bodyCount(), bodies + 1) << "the look and the floor kept theirs; the ball has its own";
  ball.position = {5, 2, 0};
  ball.GetComponent<RigidBody>()->SetVelocity({});
  Run(1);
  EXPECT_NEAR(ball.position.y, 0.25f, 0.05f) << "the floor is back";

  look.SetActive(false);
  world.DestroyNow(look);
  EXPECT_EQ(physics.bodyCount(), bodies) << "destroyed while hidden, its body went";

  // A box is not resized in place: it is built again at its new size, and its old body goes.
  engine::Object& stand = world.CreateObject("Stand");
  stand.position = {20, 5, 0};
  engine::Object& crate = Box("Crate", {}, {1, 1, 1}, 0, &stand);
  world.Frame(0);
  const size_t withCrate = physics.bodyCount();
  crate.SetActive(false);
  stand.scale = {3, 3, 3};
  crate.SetActive(true);
  const auto hit = physics.Raycast({{20, 5, 10}, {0, 0, -1}}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &crate);
  EXPECT_NEAR(hit->point.z, 1.5f, 1e-3f);
  EXPECT_EQ(physics.bodyCount(), withCrate);
}

// Bodies go where the game puts their objects, however far up the tree the move was made, and a
// body at rest stays where it came to rest.
TEST_F(PhysicsTest, BodiesFollowEveryMoveAboveThemAndABodyAtRestStaysPut) {
  engine::Object& land = world.CreateObject("Land");
  engine::Object& course = world.CreateObject("Course", &land);
  Box("Block", {2, 0, 0}, {1, 1, 1}, 0, &course);
  world.Frame(0);
  auto topAt = [&](float x) -> std::optional<float> {
    const auto hit = physics.Raycast({{x, 20, 0}, {0, -1, 0}}, 100);
    if (!hit || hit->object->name != "Block") return std::nullopt;
    return hit->point.y;
  };
  EXPECT_NEAR(topAt(2).value_or(-1), 0.5f, 1e-3f);

  struct Move {
    engine::Object* object;
    Vec3 position, rotation;
    float x, top;  // where the block's top is then
  };
  const Move moves[] = {
      {&course, {10, 0, 0}, {}, 12, 0.5f},       // its parent moved
      {&land, {0, 3, 0}, {}, 12, 3.5f},          // the parent's parent too
      {&course, {0, 0, 0}, {0, 0, 90}, 0, 5.5f},  // turned: x becomes y
      {&land, {0, 0, 0}, {}, 0, 2.5f},
  };
  for (const Move& move : moves) {
    move.object->position = move.position;
    move.object->rotation = move.rotation;
    EXPECT_NEAR(topAt(move.x).value_or(-1), move.top, 1e-3f) << move.object->name;
  }

  // A crate comes to rest on a floor in a yard, then the yard moves: the crate goes with it.
  engine::Object& yard = world.CreateObject("Yard");
  engine::Object& ground = Floor();
  ground.SetParent(yard);
  engine::Object& crate = Box("Crate", {-20, 1, 0}, {1, 1, 1}, 1, &yard);
  Run(3);
  const Vec3 rested = crate.WorldPosition();
  EXPECT_NEAR(rested.y, 0.5f, 0.05f);
  Run(1);
  EXPECT_EQ(crate.WorldPosition().x, rested.x);
  EXPECT_EQ(crate.WorldPosition().y, rested.y);
  yard.position = {0, 0, 5};
  Run(0.5);
  const auto hit = physics.Raycast({{rested.x, 20, 5}, {0, -1, 0}}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &crate);
  EXPECT_NEAR(crate.WorldPosition().z, 5, 0.05f);
}
