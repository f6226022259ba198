#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

namespace {

class CapsuleTest : public PhysicsTest {
 protected:
  engine::Object& Capsule(const std::string& name, engine::Vec3 at, engine::Vec3 rotation, engine::Vec3 scale) {
    engine::Object& o = world.CreateObject(name);
    o.position = at;
    o.scale = scale;
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 3;
    capsule.rotation = rotation;
    return o;
  }
  // How far from `from` along `direction` the first collider is met, or -1 (Bullet casts against
  // a capsule to within about a hundredth).
  float Reach(engine::Vec3 from, engine::Vec3 direction) {
    const auto hit = physics.Raycast({from, direction}, 100);
    return hit ? hit->distance : -1;
  }
};

// The whole length includes the round ends and lies along local y unless turned; the object's
// scale stretches the length by y and the radius by the larger of x and z.
TEST_F(CapsuleTest, ItsExtentFollowsLengthRadiusTurnAndScale) {
  const struct {
    const char* what;
    engine::Vec3 rotation, scale;
    float up, across;  // half extents: along y, and along x
  } cases[] = {
      {"standing", {0, 0, 0}, {1, 1, 1}, 1.5f, 0.5f},
      {"standing, twice as long", {0, 0, 0}, {1, 2, 1}, 3.0f, 0.5f},
      {"standing, twice as thick", {0, 0, 0}, {2, 1, 1}, 1.5f, 1.0f},
      {"lying along x", {0, 0, 90}, {1, 1, 1}, 0.5f, 1.5f},
  };
  float z = 0;
  for (const auto& c : cases) Capsule(c.what, {0, 0, z += 10}, c.rotation, c.scale);
  world.Frame(1.0 / 60);
  z = 0;
  for (const auto& c : cases) {
    z += 10;
    EXPECT_NEAR(20 - Reach({0, 20, z}, {0, -1, 0}), c.up, 0.01f) << c.what;
    EXPECT_NEAR(20 - Reach({-20, 0, z}, {1, 0, 0}), c.across, 0.01f) << c.what;
  }
}

TEST_F(CapsuleTest, ItsEndsAreRound) {
  Capsule("Post", {}, {}, {1, 1, 1});
  world.Frame(1.0 / 60);
  // Level with the top end, off its axis: the ray meets the end's sphere (centre 1 up), not a
  // cylinder's side.
  EXPECT_NEAR(20 - Reach({-20, 1.3f, 0}, {1, 0, 0}), std::sqrt(0.25f - 0.09f), 0.01f);
}

TEST_F(CapsuleTest, ALyingCapsuleFallsAndRestsOnItsSide) {
  Floor();
  engine::Object& log = Capsule("Log", {0, 4, 0}, {0, 0, 90}, {1, 1, 1});
  log.AddComponent<engine::RigidBody>().mass = 1;
  Run(3);
  EXPECT_NEAR(log.position.y, 0.5f, 0.05f);
}

}  // namespace
