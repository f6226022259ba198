// The main scene as the game starts it: the business table, a new player's first minutes, and
// the boost bar.
#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "business/N1.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "prefs/TempFolder.h"
#include "state/Keys.h"

namespace {

constexpr int64_t kEpoch = 1'700'000'000;
constexpr double kFrame = 1.0 / 30;

class MainScene : public testing::Test {
 protected:
  MainScene() : game(Config()) {}

  app::GameConfig Config() const {
    app::GameConfig config;
    config.assetsDir = ENERGY_IDLE_ASSETS;
    config.savePath = temp.path / "save.db";
    config.freshSave = true;
    config.epoch = kEpoch;
    return config;
  }
  engine::World& world() { return game.world(); }
  engine::PrefStore& prefs() { return world().prefs(); }
  void Frame() {
    game.virtualClock()->Advance(kFrame);
    world().Frame(kFrame);
  }
  N1& Business(int number) {
    engine::Object* object = world().Find(keys::BusinessPrefix(number));
    EXPECT_NE(object, nullptr) << number;
    auto* business = object ? object->GetComponent<N1>() : nullptr;
    if (!business) throw std::runtime_error("no business " + std::to_string(number));
    return *business;
  }

  prefs_test::TempFolder temp;
  app::GameApp game;
};

TEST_F(MainScene, TwentyOneBusinessesEachDearerAndRicherThanTheOneBefore) {
  for (int number = 1; number <= 21; ++number) {
    SCOPED_TRACE(number);
    N1& business = Business(number);
    EXPECT_EQ(business.nName, keys::BusinessPrefix(number));
    EXPECT_EQ(business.TypeName(), keys::BusinessPrefix(number));
    EXPECT_EQ(business.defaultBuffIncome, business.defaultCount);
    if (number == 1) {
      EXPECT_EQ(business.cost, "0");
      continue;
    }
    const N1& before = Business(number - 1);
    EXPECT_GE(BigNum(business.cost), BigNum(before.cost) * BigNum(5));
    EXPECT_GE(BigNum(business.defaultCount), BigNum(before.defaultCount) * BigNum(3));
    EXPECT_GT(BigNum(business.defaultBuffPrice), BigNum(before.defaultBuffPrice));
  }
}

// A player who collects every bubble at once and buys the first business's upgrades whenever
// they can afford one owns the second business within three minutes.
TEST_F(MainScene, NewPlayerBuysTheSecondBusinessWithinMinutes) {
  N1& first = Business(1);
  N1& second = Business(2);
  Frame();
  first.Pay();
  first.BoxOpen();
  const BigNum secondCost(second.cost);
  double seconds = 0;
  for (; seconds < 180 && keys::business::built.For("N2").Get(prefs()) == 0; seconds += kFrame) {
    Frame();
    if (first.bgTotal->activeSelf()) first.Harvest();
    const BigNum energy = keys::energy.Get(prefs());
    if (energy >= secondCost) {
      second.Pay();
    } else if (energy >= keys::business::bafPrice.For("N1").Get(prefs(), first.defaultBuffPrice) &&
               energy < secondCost / BigNum(2)) {
      first.Upgrade();
    }
  }
  EXPECT_EQ(keys::business::built.For("N2").Get(prefs()), 1);
  EXPECT_GT(seconds, 20);  // and not at once: the first business is worth playing a while
  EXPECT_LT(seconds, 180);
}

TEST_F(MainScene, OneRewardOfBoostFillsAThirdOfTheBar) {
  // One reward with no boost running: the end moves to now + 4 hours.
  keys::timeBoost.Set(prefs(), world().clock().Now() + 14400);
  Frame();
  auto* bar = world().Find("Header/BoostPanel/BoostBack/BoostBar")->GetComponent<engine::Image>();
  auto* time = world().Find("BoostTime")->GetComponent<engine::Text>();
  EXPECT_NEAR(bar->fillAmount, 1.0f / 3, 1e-4);
  EXPECT_EQ(time->text, "4 h. 0 m. 0 s");
  EXPECT_EQ(keys::boost.Get(prefs()), 2);
}

}  // namespace
