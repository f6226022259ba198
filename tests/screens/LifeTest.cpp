/*
 * Drives a LifeSpawner through a real physics world and camera. A look flies as a child of an
 * animated carrier, a press casts a ray from the camera, and a hit takes the look and either pays
 * energy or opens an offer. Tests adjust the spawner's fields first, then call Live() to start it
 * and Seconds() to let time pass. Results are read from the preference keys, the carrier's
 * children and lastHit(). The last test covers LifeStagger, which switches spawners on one after
 * another.
 */
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "screens/LifeSpawner.h"
#include "screens/LifeStagger.h"
#include "services/AdsFree.h"
#include "services/ServicesWorld.h"
#include "state/Keys.h"

namespace services_test {
namespace {

// One spawner over an orthographic camera, with one look: a sphere named "Spirit" of radius 50.
class LifeTest : public ServicesWorld {
 protected:
  LifeTest() {
    // Physics is registered as a system and as a service before any collider exists in this world.
    world.AddSystem(physics);
    world.SetService<engine::PhysicsWorld>(&physics);
    camera = &Obj("Camera").AddComponent<engine::Camera>();
    offerPanel = &Obj("OfferPanel");
    // Hidden at the start, so finding it shown later means that an offer opened it.
    offerPanel->SetActive(false);
    auto& offerObject = Obj("Offer");
    offerObject.AddComponent<AdsFree>().ads = offerPanel;

    auto& spawner = Obj("Life1");
    life = &spawner.AddComponent<LifeSpawner>();
    life->lifeName = "Spirit";
    life->cam = camera;
    life->ads = &offerObject;
    life->wrap = &Obj("Wrap", &spawner);
    // A look of radius 50 at a scale below 2 reaches less than 100 towards the camera, so its near
    // side stays beyond z 100.
    life->wrap->position = {0, 0, 200};  // a ray starting inside a sphere misses it
    carrier = &life->wrap->AddComponent<engine::Animation>();
    // Makes 18 clips, named by side, page and path from x11 to b33. Each lasts 20 seconds, as long
    // as a flight.
    for (const char* side : {"x", "b"})
      for (int screen = 1; screen <= 3; ++screen)
        for (int path = 1; path <= 3; ++path) {
          auto clip = std::make_unique<engine::AnimationClip>();
          clip->name = side + std::to_string(screen) + std::to_string(path);
          clip->length = 20;
          // The carrier keeps a plain pointer, taken before the move; the clips member owns the
          // clip and has to outlive the carrier's use of it.
          carrier->clips.push_back(clip.get());
          clips.push_back(std::move(clip));
        }
    auto& looks = Obj("Looks", &spawner);
    // The original look stays under a hidden holder; what flies is a copy placed under Wrap.
    looks.SetActive(false);
    auto& look = Obj("Spirit", &looks);
    look.AddComponent<engine::SphereCollider>().radius = 50;
    life->lifeList = {&look};
  }

  // The colliders leave the physics before it goes.
  ~LifeTest() override {
    while (!world.root().children().empty()) world.DestroyNow(*world.root().children().back());
  }

  // A press at a canvas point, one frame.
  void PressAt(engine::Vec2 at) {
    clock.Advance(1.0 / 60);
    world.input().BeginFrame();
    world.input().PointerDown(at);
    world.Frame(1.0 / 60);
    // The release gets its own frame, so that the next PressAt is a new press and not a held one.
    world.input().BeginFrame();
    world.input().PointerUp(at);
    world.Frame(1.0 / 60);
  }
  // The canvas point over the carrier (the camera looks at the origin from the canvas centre).
  static constexpr engine::Vec2 kOverCarrier{540, 960};
  // Counts the looks in flight. A taken look is no longer a child of the carrier, even though its
  // copy is kept for later flights.
  size_t Flying() const { return life->wrap->children().size(); }

  engine::PhysicsWorld physics;
  engine::Camera* camera = nullptr;
  engine::Object* offerPanel = nullptr;
  LifeSpawner* life = nullptr;
  engine::Animation* carrier = nullptr;
  std::vector<std::unique_ptr<engine::AnimationClip>> clips;
};

TEST_F(LifeTest, TheBonusSumWithNoDataIsTwentyOneTimesTwoTimesTheFactor) {
  // Each of the 21 businesses adds 2 by default, which makes 42, and the factor multiplies that: 9
  // gives 378.
  for (int factor : {1, 9, 60, 299}) EXPECT_EQ(life->BonusSum(factor), BigNum(42 * factor));
  keys::modernizationLevelCoefficient.Set(prefs, 3);
  keys::boost.Set(prefs, 2);
  // The coefficient of 3 and the boost of 2 multiply the whole sum by 6, so factor 5 gives 42 * 5
  // * 6 = 1260.
  EXPECT_EQ(life->BonusSum(5), BigNum(42 * 5 * 6));
  // N5 earning 100 at coefficient 2 with staff x3; the other twenty keep the defaults.
  keys::business::bafIncome.For("N5").Set(prefs, BigNum(100));
  keys::business::coefficient.For("N5").Set(prefs, 2);
  keys::business::peopleLevelCoefficient.For("N5").Set(prefs, BigNum(3));
  // Twenty defaults add 40 and N5 adds 600; 640 times 6 is 3840.
  EXPECT_EQ(life->BonusSum(1), BigNum((20 * 2 + 100 * 2 * 3) * 6));
  keys::business::bafIncome.For("N0").Set(prefs, BigNum(1000000));
  EXPECT_EQ(life->BonusSum(1), BigNum((20 * 2 + 100 * 2 * 3) * 6)) << "N0 is no business of the game";
}

// Every tap first withdraws the offer standing; then it pays 42 to 378 energy at once, or makes
// a new offer of energy (60 to 299 times 42) or of 20 to 29 rubies, never both.
TEST_F(LifeTest, EachTapWithdrawsTheStandingOfferThenPaysOrOffers) {
  life->xp = 2;
  Live();
  int immediate = 0, energyOffers = 0, rubyOffers = 0;
  for (int tap = 0; tap < 400; ++tap) {
    // Both kinds of offer are planted before each tap, so a zero afterwards proves that the tap
    // withdrew them.
    keys::freeRubies.Set(prefs, 25);
    keys::freeEnergy.Set(prefs, BigNum(900));
    // Cleared each time, so that its value after GetCoins tells whether this very tap made an
    // offer.
    life->on = false;
    const BigNum before = keys::energy.Get(prefs);
    const int xpBefore = keys::exp.Get(prefs);
    life->GetCoins();
    EXPECT_EQ(keys::exp.Get(prefs) - xpBefore, life->on ? 0 : 2) << "the experience comes with the energy at once";
    const BigNum gained = keys::energy.Get(prefs) - before;
    const int rubies = keys::freeRubies.Get(prefs);
    const BigNum energy = keys::freeEnergy.Get(prefs);
    if (!life->on) {
      ++immediate;
      // The payment is the bonus sum of 42 times a factor from 1 to 9.
      EXPECT_GE(gained, BigNum(42));
      EXPECT_LE(gained, BigNum(378));
      EXPECT_EQ(gained / BigNum(42) * BigNum(42), gained);
      EXPECT_EQ(rubies, 0);
      EXPECT_EQ(energy, BigNum(0));
    } else if (rubies != 0) {
      ++rubyOffers;
      EXPECT_GE(rubies, 20);
      EXPECT_LE(rubies, 29);
      EXPECT_EQ(energy, BigNum(0));
      EXPECT_EQ(gained, BigNum(0));
    } else {
      ++energyOffers;
      // The range is 2520 to 12558. The offer only fills freeEnergy, so the player's own energy
      // must not move.
      EXPECT_GE(energy, BigNum(42 * 60));
      EXPECT_LE(energy, BigNum(42 * 299));
      EXPECT_EQ(gained, BigNum(0));
    }
    if (life->on) {
      EXPECT_TRUE(offerPanel->activeSelf()) << "the offer panel shows it";
    }
  }
  // The kinds are drawn by chance. Three in four of 400 taps would be about 300, and the lower
  // bounds leave room for an uneven run.
  EXPECT_GT(immediate, 250) << "about three taps in four pay at once";
  EXPECT_GT(energyOffers, 20);
  EXPECT_GT(rubyOffers, 10);
}

TEST_F(LifeTest, AFlightPlaysTheClipOfItsPageAndItsLookGoesAfterTwentySeconds) {
  // Set before Live(), because the first flight starts then and picks its clip by this page.
  life->screen = 3;
  Live();
  ASSERT_EQ(Flying(), 1u);
  const std::string clip = carrier->currentClip();
  EXPECT_TRUE(clip == "x31" || clip == "x32" || clip == "x33" || clip == "b31" || clip == "b32" || clip == "b33")
      << clip;
  EXPECT_EQ(life->wrap->scale.x < 0, clip[0] == 'b') << "the b paths fly mirrored";
  // The sign of the x scale carries the mirroring and its magnitude the size, so the size is read
  // through abs.
  EXPECT_GE(std::abs(life->wrap->scale.x), 1.0f);
  EXPECT_LT(std::abs(life->wrap->scale.x), 2.0f);
  // Together with the next step this makes 20.5 s, just past the end of the first flight.
  Seconds(19.5);
  EXPECT_EQ(Flying(), 1u);
  Seconds(1);
  EXPECT_EQ(Flying(), 1u) << "the old look went and the next flight brought a new one";
}

TEST_F(LifeTest, ATapOnTheFlyingLookTakesItAndGrants) {
  Live();
  // Read before the press, while the flight's scale still stands. At 1.5, for example, the ray
  // meets the look at z = 200 - 75 = 125.
  const float size = std::abs(life->wrap->scale.x);  // the flight's scale, 1 to 2
  PressAt(kOverCarrier);
  ASSERT_TRUE(life->lastHit());
  EXPECT_NEAR(life->lastHit()->point.z, 200 - 50 * size, 1) << "the near side of the look, sized for its flight";
  EXPECT_EQ(Flying(), 0u) << "a tapped look goes at once";
  EXPECT_FALSE(carrier->isPlaying());
  // The tap's outcome is random, so either energy paid or an open offer is accepted.
  EXPECT_TRUE(keys::energy.Get(prefs) > BigNum(0) || life->on);
}

// A look is copied once: a later flight brings the same copy, with the body the physics kept,
// sized for that flight, and as easy to tap as the first.
TEST_F(LifeTest, ATakenLookFliesAgainAsTheSameCopyWithItsBodySizedForTheNewFlight) {
  Live();
  const engine::Object* copy = life->wrap->children().at(0).get();
  // Counted before the tap, so that a second body made for the later flight would show as a
  // difference.
  const size_t bodies = physics.bodyCount();
  PressAt(kOverCarrier);
  ASSERT_EQ(Flying(), 0u);
  // An offer left open would make the second press go unheard.
  life->SetOn(false);  // an offer the tap may have opened
  Seconds(20);
  ASSERT_EQ(Flying(), 1u);
  EXPECT_EQ(life->wrap->children()[0].get(), copy);
  EXPECT_EQ(physics.bodyCount(), bodies);
  // Stopped so that the clip can't move the carrier away during the press.
  carrier->Stop();
  life->wrap->position.x = 0;  // back over the page, as a flight clip moves it: across, not in depth
  life->wrap->position.y = 0;
  const float size = std::abs(life->wrap->scale.x);
  PressAt(kOverCarrier);
  ASSERT_TRUE(life->lastHit());
  EXPECT_NEAR(life->lastHit()->point.z, 200 - 50 * size, 1);
}

TEST_F(LifeTest, ATapOnAMirroredLookCounts) {
  Live();
  // Set by hand, because whether a flight is mirrored is left to chance. The hit has to work with
  // a negative x scale.
  life->wrap->scale = {-1.5f, 1.5f, 1};
  PressAt(kOverCarrier);
  EXPECT_EQ(Flying(), 0u);
}

TEST_F(LifeTest, ATapWhileAnOfferIsOpenCastsNoRayAndChangesNothing) {
  Live();
  life->on = true;
  // The whole store is compared, so a change to any key would fail the test.
  const auto before = prefs.All();
  PressAt(kOverCarrier);
  EXPECT_FALSE(life->lastHit());
  EXPECT_EQ(Flying(), 1u);
  EXPECT_EQ(prefs.All(), before);
  life->SetOn(false);
  PressAt(kOverCarrier);
  EXPECT_EQ(Flying(), 0u) << "SetOn(false) makes it hear taps again";
}

TEST_F(LifeTest, ATapOnAnotherColliderOrOnNothingChangesNothing) {
  auto& other = Obj("Rock");
  // One canvas unit is one world unit here, so the rock at x 300 lies under canvas x 840. The
  // flying look reaches less than 100 to either side and isn't hit by either press.
  other.position = {300, 0, 200};
  other.AddComponent<engine::SphereCollider>().radius = 50;
  Live();
  const auto before = prefs.All();
  PressAt({540 + 300, 960});
  ASSERT_TRUE(life->lastHit());
  EXPECT_EQ(life->lastHit()->object->name, "Rock");
  PressAt({540 - 300, 960});
  // lastHit() speaks of the latest press only: a miss clears the rock found before.
  EXPECT_FALSE(life->lastHit());
  EXPECT_EQ(Flying(), 1u);
  EXPECT_EQ(prefs.All(), before);
}

TEST_F(LifeTest, APressOnAControlDrawnOverTheLookIsThatControlsAlone) {
  engine::UiSystem ui(world);
  world.AddSystem(ui);
  world.SetService<engine::UiSystem>(&ui);
  auto& panel = Obj("Panel");
  panel.AddComponent<engine::Canvas>().screenSpace = true;
  auto& cover = Obj("Cover", &panel);
  cover.size = {400, 400};
  cover.AddComponent<engine::Image>();
  Live();
  PressAt(kOverCarrier);
  EXPECT_FALSE(life->lastHit()) << "no ray is cast";
  EXPECT_EQ(Flying(), 1u);
  // With the panel hidden, the same press reaches the look, so it was the cover that held it back.
  panel.SetActive(false);
  PressAt(kOverCarrier);
  EXPECT_EQ(Flying(), 0u);
  // The panel goes while the local ui still exists; the fixture's destructor would destroy it only
  // after ui is gone.
  world.DestroyNow(panel);
}

TEST_F(LifeTest, TheSpawnersComeOnFiveSecondsApart) {
  auto& holder = Obj("Lives");
  auto& create = holder.AddComponent<LifeStagger>();
  engine::Object* spawners[4];
  for (int i = 0; i < 4; ++i) {
    spawners[i] = &Obj("S" + std::to_string(i), &holder);
    // They start hidden, so that each one shown was switched on by LifeStagger.
    spawners[i]->SetActive(false);
  }
  create.life1 = spawners[0];
  create.life2 = spawners[1];
  create.life3 = spawners[2];
  create.life4 = spawners[3];
  Live();
  auto shown = [&] {
    int count = 0;
    for (auto* s : spawners) count += s->activeSelf();
    return count;
  };
  // The first comes on at once and the others at 5, 10 and 15 s. The checks at 5.05 and 15.05 s
  // fall just after a switch.
  EXPECT_EQ(shown(), 1);
  Seconds(5.05);
  EXPECT_EQ(shown(), 2);
  Seconds(10);
  EXPECT_EQ(shown(), 4);
}

}  // namespace
}  // namespace services_test
