// Purchase, upgrades, upgrade levels and their sounds.
#include <gtest/gtest.h>

#include <map>

#include "BusinessWorld.h"
#include "business/StepIncome.h"
#include "business/UpgradeLevels.h"
#include "state/ToKMB.h"

namespace business_test {
namespace {

namespace biz = keys::business;

using N1Upgrade = BusinessWorld;

// No frame runs between the upgrades, so no income accrues that Upgrade would collect into the
// energy. The nine payments are 4, 31, 58 and so on up to 220, 1008 in all, which leaves 98992.
TEST_F(N1Upgrade, PricesAndIncomesWithTheConstructorValues) {
  StoreBuilt("N1", false);
  keys::energy.Set(prefs, BigNum(100000));
  Card card = MakeCard("N1");
  world.ActivatePending();
  // Entry i is the price after upgrade i + 1. The steps are 27 up to 220, then 39. The income
  // starts at 2 and grows by 18 each time.
  const char* prices[] = {"31", "58", "85", "112", "139", "166", "193", "220", "259"};
  const char* incomes[] = {"20", "38", "56", "74", "92"};
  BigNum energy(100000);
  BigNum price(4);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i + 1);
    card.business->Upgrade();
    // The upgrade is paid at the price from before its own raise: the first one costs 4, not 31.
    energy = energy - price;
    price = BigNum(prices[i]);
    EXPECT_EQ(Get("N1BafPrice"), prices[i]);
    EXPECT_EQ(card.bafPrice->text, prices[i]);
    // Five incomes are listed for nine upgrades; without this test the index would run past the
    // array.
    if (i < 5) {
      EXPECT_EQ(Get("N1BafIncome"), incomes[i]);
    }
    EXPECT_EQ(Get("energy"), energy.ToString());
  }
  EXPECT_EQ(GetInt("pumpingObjectsCount"), 9);
}

TEST_F(N1Upgrade, RaiseRule) {
  struct Case {
    const char* price;
    const char* raised;
  };
  // Low prices rise by a flat 27, as 0 and 99 show, while higher ones rise by more: 39 at 220 and
  // 135 at 1000. A price of 0 therefore does not stay free.
  for (const Case& c : {Case{"1000", "1135"}, Case{"99", "126"}, Case{"220", "259"}, Case{"0", "27"}}) {
    SCOPED_TRACE(c.price);
    biz::bafPrice.For("N5").Set(prefs, BigNum(c.price));
    keys::energy.Set(prefs, BigNum(5000));
    auto& n = world.CreateObject("N5").AddComponent<N1>();
    n.nName = "N5";
    n.Upgrade();
    EXPECT_EQ(Get("N5BafPrice"), c.raised);
    // The next case creates another N5, so this one has to go first.
    world.DestroyNow(n.object());
  }
}

// Counter, level, bounds, multiplier and automation along a thousand cheap upgrades.
TEST_F(N1Upgrade, UpgradeLevels) {
  StoreBuilt("N1", false);
  keys::energy.Set(prefs, BigNum(1000000));
  biz::bafPrice.For("N1").Set(prefs, BigNum(1));
  Card card = MakeCard("N1");
  // With this and the minimum below at zero the price never rises, and the energy easily covers
  // the 1099 upgrades of the loop.
  card.business->percentagePumping = 0;
  card.business->buffIncomeMIN = "0";  // every upgrade costs 1
  world.ActivatePending();

  struct Expect {
    int level, coefficient, start, end, automated;
    float fill;
  };
  // Maps a counter to the state right after reaching it. Between level-ups the fill is the share
  // of the current span: at 24 it is (24 - 10) / (25 - 10) = 14 / 15.
  const std::map<int, Expect> table{
      {9, {1, 1, 0, 10, 0, 0.9f}},
      {10, {2, 1, 10, 25, 1, 1.0f}},  // the level-up itself has no span: shown complete
      {11, {2, 1, 10, 25, 1, 1.0f / 15}},
      {24, {2, 1, 10, 25, 1, 14.0f / 15}},
      {25, {3, 2, 25, 50, 1, 1.0f}},
      {50, {4, 4, 50, 100, 1, 1.0f}},
      {100, {5, 8, 100, 150, 1, 1.0f}},
      {150, {6, 16, 150, 250, 1, 1.0f}},
      {250, {7, 128, 250, 400, 1, 1.0f}},
      {400, {8, 3840, 400, 600, 1, 1.0f}},
      {600, {9, 115200, 600, 800, 1, 1.0f}},
      {799, {9, 115200, 600, 800, 1, 199.0f / 200}},
      {800, {10, 230400, 800, 1000, 1, 1.0f}},
      {1000, {11, 460800, 1000, 1000, 1, 1.0f}},
      {1001, {11, 460800, 1000, 1000, 1, 1.0f}},  // final: no span, no more levels
      {1100, {11, 460800, 1000, 1000, 1, 1.0f}},
  };
  int expNow = 0;
  // Starts at 2 because a new business already counts as 1.
  for (int counter = 2; counter <= 1100; ++counter) {
    card.business->Upgrade();
    // Stops the test at once if an upgrade is refused, since the counter would then no longer
    // match the table's rows.
    ASSERT_EQ(GetInt("N1BafTotal"), counter);
    auto it = table.find(counter);
    if (it == table.end()) continue;
    SCOPED_TRACE(counter);
    const Expect& e = it->second;
    // The second argument is the value of a business that has not stored the key yet, so rows
    // before the first level-up can be compared too.
    EXPECT_EQ(GetInt("N1BafLevel", 1), e.level);
    EXPECT_EQ(GetInt("N1Coefficient", 1), e.coefficient);
    EXPECT_EQ(card.bafLevel->text, "X" + std::to_string(e.coefficient));
    EXPECT_EQ(GetInt("N1BafTotalPrev", 0), e.start);
    EXPECT_EQ(GetInt("N1BafNextLevelCount", 10), e.end);
    EXPECT_EQ(GetInt("N1X10"), e.automated);
    EXPECT_EQ(card.bafTotal->text, std::to_string(counter));
    EXPECT_NEAR(card.levelBar->fillAmount, e.fill, 1e-6);
    // The income shown is the raised one, with the multiplier the level step just wrote.
    EXPECT_EQ(card.bafIncome->text,
              ToKMB::GetNumber(StepIncome(prefs, "N1", BigNum(Get("N1BafIncome"))).ToString()) + " / sec");
    if (counter < 25) {
      EXPECT_FALSE(prefs.HasKey("N1Coefficient"));  // the first level-up keeps 1
    }
    expNow = GetInt("exp");
  }
  EXPECT_EQ(expNow, 10);  // one per level-up, ten level-ups
}

TEST_F(N1Upgrade, UpgradeCollectsTheBubbleAfterPaying) {
  struct Case {
    const char* energy;
    const char* pending;
    const char* energyAfter;
    const char* pendingAfter;
  };
  const Case cases[] = {
      {"10", "50", "56", "0"},  // 10 - 4 + 50
      {"3", "50", "3", "50"},   // not affordable, even though the bubble would cover it
      {"4", "0", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.energy);
    keys::energy.Set(prefs, BigNum(c.energy));
    biz::total.For("N6").Set(prefs, BigNum(c.pending));
    // The case before may have raised the price to 31. With the key gone, the price is the default
    // of 4 again.
    biz::bafPrice.For("N6").Delete(prefs);
    auto& n = world.CreateObject("N6").AddComponent<N1>();
    n.nName = "N6";
    n.Upgrade();
    EXPECT_EQ(Get("energy"), c.energyAfter);
    EXPECT_EQ(Get("N6Total"), c.pendingAfter);
    world.DestroyNow(n.object());
  }
}

// The game only stores prices and incomes of zero or more; a negative one is damaged and the
// upgrade is refused, naming the key, instead of paying the player.
TEST_F(N1Upgrade, ANegativePriceOrIncomeRefusesTheUpgrade) {
  // The two keys are damaged one at a time, so each refusal can be traced to its own key.
  for (const char* key : {"N6BafPrice", "N6BafIncome"}) {
    SCOPED_TRACE(key);
    // 10 covers the default price of 4, so the refusal cannot come from lack of energy.
    keys::energy.Set(prefs, BigNum(10));
    prefs.SetString(key, "-1000");
    auto& n = world.CreateObject("N6").AddComponent<N1>();
    n.nName = "N6";
    EXPECT_FALSE(world.Guard(&n, "Upgrade", [&] { n.Upgrade(); }));
    // In the round with the damaged income the price itself is fine, so unchanged energy shows
    // that the income is checked before anything is paid.
    EXPECT_EQ(Get("energy"), "10");
    EXPECT_TRUE(log.Contains(std::string("stored \"") + key + "\": cannot read \"-1000\""));
    prefs.DeleteKey(key);
    world.DestroyNow(n.object());
  }
}

TEST_F(N1Upgrade, IncomeTextUsesEveryMultiplier) {
  StoreBuilt("N1", false);
  keys::energy.Set(prefs, BigNum(100));
  biz::coefficient.For("N1").Set(prefs, 2);
  keys::boost.Set(prefs, 2);
  Card card = MakeCard("N1");
  world.ActivatePending();
  card.business->Upgrade();
  // The 20 is the starting income of 2 plus the raise of 18.
  EXPECT_EQ(card.bafIncome->text, "80 / sec");  // 20 x 2 x 1 x 1 x 2
}

TEST_F(N1Upgrade, Purchase) {
  struct Case {
    const char* energy;
    const char* cost;
    bool bought;
    const char* energyAfter;
  };
  // Energy equal to the cost is enough, one less is not, and a cost of 0 can be paid with nothing.
  const Case cases[] = {
      {"100", "100", true, "0"},
      {"99", "100", false, "99"},
      {"0", "0", true, "0"},
      {"5000", "1234", true, "3766"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.energy << " for " << c.cost);
    keys::energy.Set(prefs, BigNum(c.energy));
    keys::exp.Set(prefs, 3);
    // A purchase in the case before would otherwise leave the business built. The sounds are
    // cleared below for the same reason.
    biz::built.For("N2").Delete(prefs);
    biz::total.For("N2").Set(prefs, BigNum(9));
    audio.played.clear();
    Card card = MakeCard("N2");
    card.business->cost = c.cost;
    world.ActivatePending();
    Frame();
    // The bubble is switched on by hand so that the purchase has something to hide.
    card.bgTotal->SetActive(true);
    card.business->Pay();
    EXPECT_EQ(Get("energy"), c.energyAfter);
    EXPECT_EQ(GetInt("N2Built"), c.bought ? 1 : 0);
    EXPECT_EQ(GetInt("exp"), c.bought ? 7 : 3);
    EXPECT_EQ(card.harvest->activeSelf(), c.bought);
    EXPECT_EQ(card.popUpBuild->activeSelf(), !c.bought);
    EXPECT_EQ(card.bgTotal->activeSelf(), !c.bought);
    // The pending 9 is discarded, not paid out: 5000 - 1234 leaves exactly 3766.
    EXPECT_EQ(Get("N2Total"), c.bought ? "0" : "9");
    EXPECT_EQ(Played("build"), c.bought ? 1u : 0u);
    EXPECT_EQ(Played("up"), 0u);
    if (c.bought) {
      EXPECT_EQ(card.energy->text, ToKMB::GetNumber(c.energyAfter));
      EXPECT_EQ(card.business->currentTotal(), BigNum(0));
      EXPECT_TRUE(card.anim->IsPlaying("hide"));
    }
    world.DestroyNow(*card.object);
  }
}

// Two sounds share one clip: the upgrade's, held back until a tenth of a second has passed since
// it last played, and the level-up's, which ignores that limit. Several upgrades without a frame
// between them happen at the same moment.
TEST_F(N1Upgrade, UpgradeSoundAtMostEveryTenthOfASecondButEveryLevelUp) {
  StoreBuilt("N1", false);
  keys::energy.Set(prefs, BigNum(1000000));
  Card card = MakeCard("N1");
  world.ActivatePending();
  Frame(0.05);
  for (int i = 0; i < 5; ++i) card.business->Upgrade();  // counter 6
  EXPECT_EQ(Played("up"), 1u);
  Frame(0.05);
  card.business->Upgrade();
  EXPECT_EQ(Played("up"), 1u);
  // 0.05 + 0.06 = 0.11 seconds since the last sound, so the limit is over.
  Frame(0.06);
  card.business->Upgrade();  // counter 8
  EXPECT_EQ(Played("up"), 2u);
  Frame(0.11);
  card.business->Upgrade();
  card.business->Upgrade();  // counter 10: the level-up's own sound, and this upgrade's was spent
  EXPECT_EQ(Played("up"), 4u);
  Frame(0.11);
  for (int i = 0; i < 14; ++i) card.business->Upgrade();  // counter 24
  EXPECT_EQ(Played("up"), 5u);
  Frame(0.11);
  card.business->Upgrade();  // counter 25: the level-up's and the upgrade's sound together
  EXPECT_EQ(Played("up"), 7u);
}

TEST(UpgradeLevelFill, StaysBetweenZeroAndOne) {
  struct Case {
    int counter, start, end;
    float fill;
  };
  // The fill is (counter - start) / (end - start), held to 0..1: 20 / 15 becomes 1 and -5 / 15
  // becomes 0. An empty span, as on the final level, gives 1 and avoids dividing by zero.
  for (const Case& c : {Case{1, 0, 10, 0.1f}, Case{10, 10, 25, 0}, Case{10, 10, 10, 1}, Case{1500, 1000, 1000, 1},
                        Case{30, 10, 25, 1}, Case{5, 10, 25, 0}}) {
    SCOPED_TRACE(testing::Message() << c.counter << " in " << c.start << ".." << c.end);
    EXPECT_FLOAT_EQ(LevelFill(c.counter, c.start, c.end), c.fill);
  }
}

}  // namespace
}  // namespace business_test
