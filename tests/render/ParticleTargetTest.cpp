#include "RenderFixture.h"
#include "engine/fx/ParticleSystem.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr double kStep = 0.125;       // exact in binary, so a life of 0.5 ends on the fourth frame
constexpr double kStart = 1.0 / 256;  // a first frame short enough to show the launch

// A card in the scrolling world with a burst on it, a fixed header with an icon to fly to, and a
// camera and an icon that move every frame. The burst's arrival plays a long-lived counter emitter, so its
// particle count is the number of arrivals.
class ParticleTargetTest : public RenderTest {
 protected:
  ParticleTargetTest() {
    engine::Object& eye = world.CreateObject("Camera");
    camera = &eye.AddComponent<engine::Camera>();
    engine::Object& header = Place("Header", {}, {});
    header.AddComponent<engine::Canvas>().screenSpace = true;
    icon = &Place("Icon", {-465, 852}, {48, 48}, &header);
    icon->AddComponent<engine::Image>();
    card = &Place("Card", {0, -300}, {1040, 200});
    engine::Object& fx = Place("Burst", {100, 12}, {}, card);
    burst = &fx.AddComponent<engine::ParticleSystem>();
    burst->space = "canvas";
    burst->burst = 1;
    burst->rate = 0;
    burst->spread = 0;
    burst->speed = 400;
    burst->lifetime = 0.5f;
    burst->startSize = burst->endSize = 10;
    burst->endColor = {1, 1, 1, 1};
    arrivals = &Place("Arrivals", {}, {}).AddComponent<engine::ParticleSystem>();
    arrivals->burst = 1;
    arrivals->rate = 0;
    arrivals->lifetime = 100;
    burst->onArrive.push_back({&arrivals->object(), "ParticleSystem", "Play", {}});
    world.Frame(0);
  }

  void Step() {
    camera->object().position.y -= 40;  // the page scrolls under the fixed header
    icon->position.x += 20;             // and the target moves of its own
    world.Frame(kStep);
  }
  // Where the first item drawn for `source` stands on the canvas.
  Vec2 Drawn(const engine::Object& source) {
    const engine::DrawList list = engine::BuildDrawList(world);
    for (const auto& item : list.items)
      if (item.source == &source) return item.center;
    ADD_FAILURE() << "nothing drawn for " << source.name;
    return {};
  }

  engine::Camera* camera = nullptr;
  engine::Object* icon = nullptr;
  engine::Object* card = nullptr;
  engine::ParticleSystem* burst = nullptr;
  engine::ParticleSystem* arrivals = nullptr;
};

struct Placing {
  const char* name;
  bool cardOnScreen;  // the card in a screen-space canvas too
  bool iconOnScreen;
  float cardScale;
  float cardTurn;  // degrees
  float zoom;
};

TEST_F(ParticleTargetTest, ParticlesLeaveOnTheirLaunchAndLandOnTheTargetWhereverBothAreDrawn) {
  const Placing placings[] = {
      {"a card in the scrolling page, the header fixed", false, true, 1, 0, 1},
      {"the same through a zoomed camera", false, true, 1, 0, 2},
      {"a shrunk and turned card", false, true, 0.5f, 30, 1},
      {"both fixed to the screen", true, true, 1, 0, 1},
      {"both moving with the camera", false, false, 1, 0, 1},
      {"a fixed emitter, its target in the page", true, false, 0.8f, -20, 1.5f},
  };
  for (const Placing& p : placings) {
    SCOPED_TRACE(p.name);
    if (p.cardOnScreen) card->AddComponent<engine::Canvas>().screenSpace = true;
    if (!p.iconOnScreen) icon->SetParent(world.root());
    card->scale = {p.cardScale, p.cardScale, 1};
    card->rotation.z = p.cardTurn;
    camera->zoom = p.zoom;
    burst->target = icon;
    arrivals->Clear();
    burst->Play();

    // Just out, it goes as launched (straight up), hardly bent yet.
    world.Frame(kStart);
    const Vec3 launched = burst->particles().at(0).position;
    EXPECT_NEAR(launched.x, 0, 400 * kStart * 0.25);
    EXPECT_NEAR(launched.y, 400 * kStart, 400 * kStart * 0.25);
    for (int frame = 1; frame <= 4; ++frame) {
      EXPECT_TRUE(arrivals->particles().empty()) << "frame " << frame;
      Step();
    }
    const Vec2 landed = Drawn(burst->object()), target = Drawn(*icon);
    EXPECT_NEAR(landed.x, target.x, 0.05f);
    EXPECT_NEAR(landed.y, target.y, 0.05f);
    EXPECT_EQ(arrivals->particles().size(), 1u);
    Step();
    EXPECT_TRUE(burst->particles().empty());
    EXPECT_EQ(arrivals->particles().size(), 1u);  // once a play

    if (p.cardOnScreen) card->GetComponent<engine::Canvas>()->enabled = false;
    if (!p.iconOnScreen) icon->SetParent(*world.Find("Header"));
  }
  EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

// Semi-implicit Euler, as the emitter has always moved its particles.
Vec3 FreePath(Vec3 velocity, Vec3 gravity, int frames) {
  Vec3 at;
  for (int i = 0; i < frames; ++i) {
    velocity = velocity + gravity * static_cast<float>(kStep);
    at = at + velocity * static_cast<float>(kStep);
  }
  return at;
}

TEST_F(ParticleTargetTest, WithoutATargetParticlesFlyTheirOwnPath) {
  burst->gravity = {0, -300, 0};
  burst->Play();
  for (int i = 0; i < 3; ++i) Step();
  const Vec3 expected = FreePath({0, 400, 0}, burst->gravity, 3);
  EXPECT_NEAR(burst->particles().at(0).position.x, expected.x, 1e-3f);
  EXPECT_NEAR(burst->particles().at(0).position.y, expected.y, 1e-3f);
  for (int i = 0; i < 2; ++i) Step();
  EXPECT_TRUE(burst->particles().empty());
  EXPECT_TRUE(arrivals->particles().empty());
  EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

TEST_F(ParticleTargetTest, AHiddenOrVanishedTargetLeavesTheParticlesOnTheirOwnAndTheLogSaysSo) {
  struct Case {
    const char* name;
    int framesBefore;  // frames of homing before the target goes
    bool destroy;
    const char* said;
  };
  const Case cases[] = {
      {"hidden before the play", 0, false, "hidden"},
      {"hidden in flight", 2, false, "hidden"},
      {"destroyed in flight", 2, true, "gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Object& mark = Place("Mark", {300, 800}, {10, 10});
    burst->target = &mark;
    arrivals->Clear();
    if (c.framesBefore == 0) mark.SetActive(false);
    burst->Play();
    for (int i = 0; i < c.framesBefore; ++i) Step();
    if (c.destroy) {
      world.Destroy(mark);
      world.Frame(0);  // gone at the end of that frame, its memory with it
    } else {
      mark.SetActive(false);
    }
    const engine::ParticleSystem::Particle before = burst->particles().at(0);
    Step();
    // On from where it was, as it was going.
    const Vec3 moved = burst->particles().at(0).position - before.position;
    EXPECT_NEAR(moved.x, before.velocity.x * kStep, 1e-2f);
    EXPECT_NEAR(moved.y, before.velocity.y * kStep, 1e-2f);
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_TRUE(burst->particles().empty());
    EXPECT_TRUE(arrivals->particles().empty());
    const std::vector<std::string> said = log.Take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_THAT(said[0], testing::HasSubstr("Card/Burst"));
    EXPECT_THAT(said[0], testing::HasSubstr("Mark"));
    EXPECT_THAT(said[0], testing::HasSubstr(c.said));
    if (!c.destroy) world.DestroyNow(mark);
  }
}

}  // namespace
