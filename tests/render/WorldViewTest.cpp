#include <algorithm>
#include <cmath>
#include <numbers>

#include "RenderFixture.h"
#include "engine/core/Quat.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/WorldShape.h"

namespace {

using engine::DrawKind;
using engine::Vec2;
using engine::Vec3;

class WorldViewTest : public RenderTest {
 protected:
  // The camera is returned by reference, and its object stays within reach through
  // camera.object(), so a test can still rotate or destroy it. The zoom of 100 shows in the
  // orthographic results; the perspective size checked below comes from the view angle alone.
  engine::Camera& Eye(Vec3 at, bool perspective) {
    engine::Object& o = world.CreateObject("Camera");
    o.position = at;
    auto& camera = o.AddComponent<engine::Camera>();
    camera.perspective = perspective;
    camera.zoom = 100;
    return camera;
  }
  engine::WorldShape& Shape(const std::string& name, const std::string& kind, Vec3 at, Vec3 size = {1, 1, 1}) {
    engine::Object& o = world.CreateObject(name);
    o.position = at;
    auto& shape = o.AddComponent<engine::WorldShape>();
    shape.shape = kind;
    shape.size = size;
    return shape;
  }
  // Gives one name for each draw item, not for each object, so a box with three visible faces
  // appears three times. An item without a source gives an empty name.
  std::vector<std::string> Sources(const engine::DrawList& list) {
    std::vector<std::string> names;
    for (const auto& item : list.items) names.push_back(item.source ? item.source->name : "");
    return names;
  }
};

TEST_F(WorldViewTest, TheWorldIsDrawnUnderTheControlsFarthestFirstAndOnlyWhatFacesTheCameraOnTheScreen) {
  Eye({0, 0, -10}, true);
  Shape("Ahead", "box", {0, 0, 0});
  Shape("Aside", "box", {3, 3, 0});  // across the right edge of the screen
  // At depth 10 the screen reaches about 3.25 units to each side and 5.8 up and down. Beyond
  // starts at x 7.5 and Below ends at y -7.5, so both are culled, while Aside straddles the edge
  // and stays.
  Shape("Beyond", "quad", {8, 0, 0});
  Shape("Below", "sphere", {0, -8, 0});
  Shape("Far", "sphere", {0, 0, 20}, {2, 2, 2});
  Shape("Behind", "box", {0, 0, -20});
  engine::Object& hud = Place("Hud", {0, 0}, {1080, 1920});
  hud.AddComponent<engine::Canvas>().screenSpace = true;
  Rect("Button", {0, 0}, {100, 100}, {1, 0, 0, 1}, &hud);
  world.Frame(0);
  // Faces are sorted one by one, so a box can be split by another. Aside's left and bottom faces
  // are centred at depth 10 and come before Ahead's front at 9.5. Aside's own front is also at
  // 9.5, and that tie keeps creation order: Ahead, then Aside.
  const engine::DrawList list = engine::BuildDrawList(world);
  // Ahead shows its front only; Aside, up and to the right, also its left and bottom faces.
  EXPECT_THAT(Sources(list), testing::ElementsAre("Far", "Aside", "Aside", "Ahead", "Aside", "Button"));
  EXPECT_EQ(list.points.size(), 4u * 4u);  // the four faces drawn hold every point; none of Beyond's
  EXPECT_EQ(list.items[0].kind, DrawKind::Shape);
  EXPECT_EQ(list.items[0].shape, engine::ImageShape::Circle);
  const engine::DrawItem& front = list.items[3];
  EXPECT_EQ(front.kind, DrawKind::Polygon);
  EXPECT_EQ(front.pointCount, 4u);
  EXPECT_NEAR(front.center.x, 540, 1e-2f);
  EXPECT_NEAR(front.center.y, 960, 1e-2f);
  // One unit at 9.5 units away, with a 60-degree view 1920 canvas units high.
  EXPECT_NEAR(front.size.y, 1920 / (2 * std::tan(3.14159265f / 6)) / 9.5f, 0.1f);
}

TEST_F(WorldViewTest, CanvasPointsAndWorldRaysMeetAtTheSamePlaceInBothProjections) {
  for (bool perspective : {false, true}) {
    SCOPED_TRACE(perspective ? "perspective" : "orthographic");
    engine::Camera& camera = Eye({1, 2, -10}, perspective);
    camera.object().rotation = {10, -20, 0};
    const Vec3 point{2, 3, 4};
    const Vec3 canvas = camera.WorldToCanvas(point);
    // Only x and y go back in, so the depth is lost and the ray can be checked just for passing
    // through the point, not for ending there.
    const engine::Ray ray = camera.ScreenPointToRay({canvas.x, canvas.y});
    // The ray passes through the point.
    const Vec3 d = ray.direction * (1.0f / ray.direction.Length());
    const Vec3 to = point - ray.origin;
    // Taking away the part of `to` that runs along the ray leaves the sideways miss distance. This
    // needs `d` to be of unit length.
    const Vec3 off = to - d * engine::Dot(to, d);
    EXPECT_LT(off.Length(), 1e-3f);
    // Each pass removes its camera so that the next one starts without it. The `camera` reference
    // must not be used after this.
    world.DestroyNow(camera.object());
  }
  engine::Camera& flat = Eye({0, 0, -5}, false);
  // From the centre (540, 960), one unit right adds 100 to x and one unit down takes 100 from y,
  // because canvas y grows upwards.
  EXPECT_NEAR(flat.WorldToCanvas({1, -1, 0}).x, 640, 1e-3f);  // 100 canvas units a unit
  EXPECT_NEAR(flat.WorldToCanvas({1, -1, 0}).y, 860, 1e-3f);
}

TEST_F(WorldViewTest, ParticlesBurstLiveTheirTimeAndAreDrawnInTheirSpace) {
  Eye({0, 0, -10}, true);
  engine::Object& fx = world.CreateObject("Sparks");
  auto& sparks = fx.AddComponent<engine::ParticleSystem>();
  sparks.burst = 20;
  sparks.rate = 10;
  sparks.duration = 0.5f;
  sparks.lifetime = 1;
  sparks.destroyWhenDone = true;
  engine::Object& hud = Place("Hud", {0, 0}, {1080, 1920});
  hud.AddComponent<engine::Canvas>().screenSpace = true;
  engine::Object& coins = Place("Coins", {0, 0}, {0, 0}, &hud);
  auto& burst = coins.AddComponent<engine::ParticleSystem>();
  burst.space = "canvas";
  burst.burst = 5;
  burst.rate = 0;
  burst.startSize = 40;
  world.Frame(0);
  sparks.Play();
  burst.Play();
  // Play lets out the burst itself, before another frame runs.
  EXPECT_EQ(sparks.particles().size(), 20u);
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);  // half a second: five more, none gone
  EXPECT_EQ(sparks.particles().size(), 25u);
  // Playing ends with the emission time of 0.5 seconds, although 25 particles are still alive.
  EXPECT_FALSE(sparks.isPlaying());
  const engine::DrawList list = engine::BuildDrawList(world);
  const std::vector<std::string> drawn = Sources(list);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "Sparks"), 25);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "Coins"), 5);
  EXPECT_EQ(list.items.back().source->name, "Coins");  // with the controls, over the world
  // In all 110 frames, about 1.83 seconds, have run. The last spark came out by 0.5 and lived 1
  // second, so it was gone by about 1.5. The `sparks` reference is dead by then, so the object is
  // looked up by name.
  for (int i = 0; i < 80; ++i) world.Frame(1.0 / 60);
  EXPECT_EQ(world.Find("Sparks"), nullptr);  // all out: the one-off effect took its object away
}

// A capsule is drawn as its outline: two half circles joined by straight sides, every point
// one radius from the segment between the centres of its ends.
TEST_F(WorldViewTest, ACapsuleIsDrawnAsItsOutlineStandingOrTurned) {
  const struct {
    const char* what;
    float turn;  // degrees about z
    Vec2 size;   // of the outline in canvas units, at 100 a unit
  } cases[] = {{"standing", 0, {100, 300}}, {"lying", 90, {300, 100}}, {"leaning", 45, {0, 0}}};
  Eye({0, 0, -10}, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::WorldShape& capsule = Shape(c.what, "capsule", {0, 0, 0}, {1, 3, 1});
    capsule.object().rotation = {0, 0, c.turn};
    world.Frame(0);
    const engine::DrawList list = engine::BuildDrawList(world);
    ASSERT_EQ(list.items.size(), 1u);
    const engine::DrawItem& outline = list.items[0];
    EXPECT_EQ(outline.kind, DrawKind::Polygon);
    EXPECT_NEAR(outline.center.x, 540, 1e-2f);
    EXPECT_NEAR(outline.center.y, 960, 1e-2f);
    if (c.size.x > 0) {
      EXPECT_NEAR(outline.size.x, c.size.x, 1e-2f);
      EXPECT_NEAR(outline.size.y, c.size.y, 1e-2f);
    }
    const float radians = c.turn * std::numbers::pi_v<float> / 180;
    const Vec2 axis{-std::sin(radians), std::cos(radians)};  // local y on the canvas
    const Vec2 a = Vec2{540, 960} - axis * 100;  // the centre of the lower end
    ASSERT_GT(outline.pointCount, 8u);
    for (uint32_t i = outline.firstPoint; i < outline.firstPoint + outline.pointCount; ++i) {
      const Vec2 p = list.points[i];
      const Vec2 fromA = p - a;
      const float along = std::clamp(fromA.x * axis.x + fromA.y * axis.y, 0.0f, 200.0f);
      EXPECT_NEAR((p - (a + axis * along)).Length(), 50, 1e-2f) << i;
    }
    world.DestroyNow(capsule.object());
  }
}

// Many items of one canvas, or of the world at one depth, are drawn in the order of the tree.
TEST_F(WorldViewTest, ItemsOfOneLayerOrOfOneDepthKeepTheTreesOrder) {
  Eye({0, 0, -10}, false);
  std::vector<std::string> expected;
  // Forty equal depths give a sort that isn't stable room to show itself; a handful could keep
  // their order by luck. The x positions run from -2.5 to 2.375, all on the screen.
  for (int i = 0; i < 40; ++i) {
    expected.push_back("Ball" + std::to_string(i));
    Shape(expected.back(), "sphere", {static_cast<float>(i) / 8 - 2.5f, 0, 0}, {0.1f, 0.1f, 0.1f});
  }
  // Header is created before the cards, yet its sorting order of 1 must put Energy after them.
  engine::Object& header = Place("Header", {}, {});
  header.AddComponent<engine::Canvas>().sortingOrder = 1;
  Rect("Energy", {}, {10, 10}, {1, 1, 1, 1}, &header);
  for (int i = 0; i < 40; ++i) {
    expected.push_back("Card" + std::to_string(i));
    Rect(expected.back(), {0, static_cast<float>(i) * 20}, {10, 10}, {1, 1, 1, 1});
  }
  expected.push_back("Energy");
  world.Frame(0);
  EXPECT_EQ(Sources(engine::BuildDrawList(world)), expected);
}

}  // namespace
