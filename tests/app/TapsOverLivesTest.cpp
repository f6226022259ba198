// Taps on the businesses' upgrade buttons while the lives fly over them, in the main scene as
// it ships: each tap is answered once, by the button or by a life, never by none or both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiSystem.h"
#include "prefs/TempFolder.h"
#include "screens/Closable.h"
#include "state/BigNum.h"
#include "state/Keys.h"

namespace app {
namespace {

struct Rect {
  engine::Vec2 centre;
  engine::Vec2 half;
  bool Overlaps(const Rect& other) const {
    return std::abs(centre.x - other.centre.x) < half.x + other.half.x &&
           std::abs(centre.y - other.centre.y) < half.y + other.half.y;
  }
};

class TapsOverLivesTest : public ::testing::Test {
 protected:
  TapsOverLivesTest() {
    GameConfig config;
    config.assetsDir = ENERGY_IDLE_ASSETS;
    config.savePath = temp.path / "save.db";
    config.epoch = 1'700'000'000;
    game = std::make_unique<GameApp>(config);
    // Page 1's businesses bought, energy for every upgrade, the tutorial behind the player.
    for (int n = 1; n <= 7; ++n) {
      keys::business::built.For(keys::BusinessPrefix(n)).Set(game->store(), 1);
      keys::business::boxIsOpen.For(keys::BusinessPrefix(n)).Set(game->store(), 1);
    }
    keys::energy.Set(game->store(), BigNum("1" + std::string(80, '0')));
    keys::step.Set(game->store(), 100);
    keys::level.Set(game->store(), 99);  // past the last level: no level-up notice over the buttons
    keys::startupGiftGranted.Set(game->store(), 1);
    game->Restart();
    Seconds(16);  // every spawner is on
  }

  engine::World& world() { return game->world(); }

  void Frame(const std::function<void(engine::Input&)>& input = {}) {
    game->virtualClock()->Advance(1.0 / 60);
    world().input().BeginFrame();
    if (input) input(world().input());
    world().Frame(1.0 / 60);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) Frame();
  }
  void Tap(engine::Vec2 at) {
    Frame([at](engine::Input& input) { input.PointerDown(at); });
    Frame([at](engine::Input& input) { input.PointerUp(at); });
  }

  // The look flying now over page 1, with where its picture is drawn on the screen.
  std::optional<Rect> FlyingLook() {
    for (int n = 1; n <= 4; ++n) {
      engine::Object* wrap = world().Find("/Lives/Life" + std::to_string(n) + "/Wrap");
      if (!wrap || wrap->children().empty()) continue;
      const engine::Object& look = *wrap->children().front();
      const engine::Vec2 centre = game->ui().CenterOnCanvas(look);
      const float half = 75 * std::abs(wrap->scale.y);
      if (centre.y > -half && centre.y < 1920 + half) return Rect{centre, {half, half}};
    }
    return std::nullopt;
  }
  Rect Button(int n) {
    const engine::Object* button = world().Find("/Page1/N" + std::to_string(n) + "/UpgradeBlock/UpgradeButton");
    return {game->ui().CenterOnCanvas(*button), {button->size.x / 2, button->size.y / 2}};
  }
  int LivesTaken() {
    int taken = 0;
    for (int n = 1; n <= 4; ++n) {
      const engine::Object* wrap = world().Find("/Lives/Life" + std::to_string(n) + "/Wrap");
      taken += wrap->position.x == -100 ? 1 : 0;
    }
    return taken;
  }

  prefs_test::TempFolder temp;
  std::unique_ptr<GameApp> game;
};

TEST_F(TapsOverLivesTest, FourHundredTapsOnAButtonUnderFlyingLivesAreFourHundredAnswers) {
  int answered = 0, overLives = 0, twice = 0;
  std::vector<std::string> lost;
  for (int tap = 0; tap < 400; ++tap) {
    // Wait (half a second at most) for a look over a button, and aim at the part of the button
    // it covers, its edges too; else at the middle of the first button.
    engine::Vec2 at = Button(1).centre;
    for (int frame = 0; frame < 30; ++frame, Frame()) {
      const auto look = FlyingLook();
      const auto over = [&]() -> std::optional<Rect> {
        for (int n = 1; n <= 7 && look; ++n)
          if (Button(n).Overlaps(*look)) return Button(n);
        return std::nullopt;
      }();
      if (!over) continue;
      const float fx = static_cast<float>(tap % 7) / 6 * 2 - 1, fy = static_cast<float>(tap % 5) / 4 * 2 - 1;
      at = {std::clamp(look->centre.x + fx * look->half.x, over->centre.x - over->half.x, over->centre.x + over->half.x),
            std::clamp(look->centre.y + fy * look->half.y, over->centre.y - over->half.y, over->centre.y + over->half.y)};
      ++overLives;
      break;
    }
    const int upgradesBefore = keys::pumpingObjectsCount.Get(world().prefs());
    const int takenBefore = LivesTaken();
    Tap(at);
    const bool byButton = keys::pumpingObjectsCount.Get(world().prefs()) > upgradesBefore;
    const bool byLife = LivesTaken() > takenBefore;
    if (byButton || byLife) ++answered;
    if (byButton && byLife) ++twice;
    if (!byButton && !byLife) lost.push_back(std::to_string(at.x) + "," + std::to_string(at.y));
    // An offer a life opened is declined, so that the next tap finds the buttons again.
    if (engine::Object* offer = world().Find("/Offer/Panel"); offer && offer->activeInHierarchy())
      if (auto* closable = offer->GetComponent<Closable>()) closable->Close();
    Seconds(0.1);
  }
  EXPECT_GT(overLives, 40) << "the probe aims at the lives often enough to matter";
  EXPECT_EQ(answered, 400) << "lost taps at " << (lost.empty() ? "" : lost.front());
  EXPECT_EQ(twice, 0) << "a tap answered by a life and the button under it";
}

}  // namespace
}  // namespace app
