// The shipped ride: a car stuck or fallen is back on the course soon, the camera keeps to the
// ground line with the car in view, and the finish shows and keeps the time.
#include <string>

#include "RideScene.h"
#include "engine/audio/SilentAudio.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "state/Keys.h"

namespace ride_test {
namespace {

using engine::Quat;
using engine::Vec3;

class RideCourse : public RideScene {
 public:
  // The course's top at x, in the lane.
  float GroundAt(float x) {
    const auto hit = world().service<engine::PhysicsWorld>()->Raycast({{x, 20, 0}, {0, -1, 0}}, 100);
    EXPECT_TRUE(hit) << x;
    return hit ? hit->point.y : 0;
  }
  // The car standing still on the course at x, as after a ride there.
  void StandAt(float x) {
    engine::SetWorldPose(car().object(), {x, GroundAt(x) + 1.5f, 0}, Quat::AxisAngle({0, 1, 0}, 90));
    for (int i = 0; i < 50; ++i) Frame(false);
    ASSERT_TRUE(OnTheCourse()) << x;
  }
  void Place(Vec3 at, Quat turn) {
    engine::SetWorldPose(car().object(), at, turn);
    car().rb->SetVelocity({});
    car().rb->SetAngularVelocity({});
  }
};

TEST_F(RideCourse, ACarOnItsTailItsNoseOrBelowTheCourseIsBackOnItWithinFiveSeconds) {
  const Quat facing = Quat::AxisAngle({0, 1, 0}, 90);
  struct Case {
    const char* what;
    float x;
    Quat turn;
    float below;  // how far under the course's top it is set
    bool held;
  } cases[] = {
      {"on its tail", 156, Quat::AxisAngle({0, 0, 1}, 88) * facing, -1.6f, false},
      {"on its tail, held", 156, Quat::AxisAngle({0, 0, 1}, 88) * facing, -1.6f, true},
      {"on its nose, held", 184, Quat::AxisAngle({0, 0, 1}, -88) * facing, -1.6f, true},
      {"on its nose", 225, Quat::AxisAngle({0, 0, 1}, -88) * facing, -1.6f, false},
      {"below the course", 225, facing, 25, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reload();
    StandAt(c.x);
    Place({c.x, GroundAt(c.x) - c.below, 0}, c.turn);
    double back = -1;
    for (int frame = 0; frame * kFrame < 5 && back < 0; ++frame) {
      Frame(c.held);
      if (car().putBacks() > 0 && OnTheCourse()) back = frame * kFrame;
    }
    EXPECT_GE(back, 0) << "at " << carPose().position.x << " " << carPose().position.y;
    EXPECT_GT(carPose().position.x, c.x - 15);  // a little behind, not at the start
  }
}

TEST_F(RideCourse, TheCameraStaysAtTheGroundLineWithTheFallingCarInView) {
  StandAt(100);
  const float ground = car().groundHeight();
  // Dropped through the course, falling.
  Place({100, GroundAt(100) - 3, 0}, Quat::AxisAngle({0, 1, 0}, 90));
  const engine::Camera* camera = engine::ActiveCamera(world().root());
  ASSERT_NE(camera, nullptr);
  while (car().putBacks() == 0 && carPose().position.y > -60) {
    Frame(false);
    EXPECT_GT(camera->object().WorldPosition().y, ground) << "the car at " << carPose().position.y;
    const Vec3 seen = camera->WorldToCanvas(carPose().position);
    EXPECT_TRUE(seen.x > 0 && seen.x < 1080 && seen.y > 0 && seen.y < 1920 && seen.z > 0)
        << seen.x << " " << seen.y << " with the car at " << carPose().position.y;
  }
  EXPECT_EQ(car().putBacks(), 1);
}

TEST_F(RideCourse, TheFinishShowsTheTimeAndKeepsTheBestInTheStore) {
  auto* audio = dynamic_cast<engine::SilentAudio*>(&game.audio());
  ASSERT_NE(audio, nullptr);
  // Two rides: the car set going just before the gate, the second after a longer wait.
  float times[2] = {};
  for (int ride = 0; ride < 2; ++ride) {
    SCOPED_TRACE(ride);
    Reload();
    for (int i = 0; i < 25 * (ride + 1); ++i) Frame(true);
    StandAt(262);
    car().rb->SetVelocity({12, 0, 0});
    for (int i = 0; i < 250 && !finish().finished(); ++i) Frame(true);
    ASSERT_TRUE(finish().finished());
    times[ride] = finish().rideTime();
    EXPECT_TRUE(world().Find("Screen/Finished")->activeInHierarchy());
    EXPECT_EQ(world().Find("Screen/Finished/Panel/TimeBox/Time")->GetComponent<engine::Text>()->text,
              RideTimeText(times[ride]));
    EXPECT_EQ(world().Find("Screen/Finished/Panel/BestBox/Best")->GetComponent<engine::Text>()->text,
              RideTimeText(times[0]));
    EXPECT_FLOAT_EQ(keys::rideBestTime.Get(world().prefs()), times[0]);
    EXPECT_EQ(audio->played.back(), "ride-finish");
  }
  EXPECT_GT(times[1], times[0]);  // the best stayed the first
}

TEST(RideTimeText, MinutesSecondsAndHundredths) {
  struct Case {
    float seconds;
    const char* shown;
  } cases[] = {{0, "0:00.00"}, {12.344f, "0:12.34"}, {59.996f, "1:00.00"}, {75.5f, "1:15.50"}, {-3, "0:00.00"}};
  for (const Case& c : cases) EXPECT_EQ(RideTimeText(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace ride_test
