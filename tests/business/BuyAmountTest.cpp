// Buying many upgrade levels in one press: the plan of levels and total, and its effects.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "BusinessWorld.h"
#include "business/UpgradePlan.h"

namespace business_test {
namespace {

namespace biz = keys::business;

// The plan's levels and total against the prices stepped one upgrade at a time.
TEST(UpgradePlan, LevelsAndTotalAreTheSumOfSinglePriceSteps) {
  const BigNum addend(15);
  // The slow reference: it pays the current price and then raises it, so the first level costs the
  // starting price. It returns the sum paid and the price of the level after the last.
  auto singleSteps = [&](const BigNum& price, int levels) {
    BigNum p = price, sum(0), scratch;
    for (int i = 0; i < levels; ++i) {
      sum += p;
      RaiseOnce(p, 12, addend, scratch);
    }
    return std::pair{sum, p};
  };
  struct Case {
    const char* name;
    BuyAmountChoice choice;
    const char* price;
    std::string balance;
    int levels;
    bool affordable;
  };
  // A one with 300 zeros, far beyond any built-in integer. Written twice in a row it makes a
  // balance of 602 digits, so that in the last row the press's limit ends the plan and not the
  // money.
  const std::string late = "1" + std::string(300, '0');
  // From price 4 the first three levels cost 4, 31 and 58, 93 in all, so a balance of 92 pays for
  // two. Ten levels at that even step of 27 would cost 1255; the 1267 here shows that the step
  // itself grows along the way. A fixed choice keeps its number of levels when the balance is
  // short and is only marked as not affordable, while max shrinks to what can be paid, down to one
  // level shown but not affordable.
  const Case cases[] = {
      {"one", BuyAmountChoice::one, "4", "0", 1, false},
      {"ten, paid", BuyAmountChoice::ten, "4", "1267", 10, true},
      {"ten, one short", BuyAmountChoice::ten, "4", "1266", 10, false},
      {"a hundred", BuyAmountChoice::hundred, "4", late, 100, true},
      {"max, exactly three", BuyAmountChoice::max, "4", "93", 3, true},  // 4 + 31 + 58
      {"max, one short of three", BuyAmountChoice::max, "4", "92", 2, true},
      {"max, none paid: the next one shown", BuyAmountChoice::max, "4", "3", 1, false},
      {"max, late game", BuyAmountChoice::max, "1000000", late, 5954, true},
      {"max stops at the press's limit", BuyAmountChoice::max, "0", late + late, kMaxLevelsPerPress, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UpgradePlan plan = PlanUpgrades(c.choice, BigNum(c.price), BigNum(c.balance), 12, addend);
    EXPECT_EQ(plan.levels, c.levels);
    EXPECT_EQ(plan.affordable, c.affordable);
    // Stepped by the plan's own number of levels, so total and next price are judged separately
    // from the level count checked above.
    const auto [sum, next] = singleSteps(BigNum(c.price), plan.levels);
    EXPECT_EQ(plan.total, sum);
    EXPECT_EQ(plan.nextPrice, next);
    // Max must leave no payable level behind: with 92 the two levels cost 35, and 35 + 58 = 93 is
    // more than the balance. Plans that cannot be paid, or that stop at the limit, are exempt
    // because money does not decide where they end.
    if (c.choice == BuyAmountChoice::max && c.affordable && plan.levels < kMaxLevelsPerPress) {
      EXPECT_GT(sum + next, BigNum(c.balance)) << "max left a level the balance pays for";
    }
  }
}

TEST(UpgradePlan, TheToggleCyclesAndReadsBadValuesAsOne) {
  EXPECT_EQ(NextBuyAmount(BuyAmountChoice::one), BuyAmountChoice::ten);
  EXPECT_EQ(NextBuyAmount(BuyAmountChoice::ten), BuyAmountChoice::hundred);
  EXPECT_EQ(NextBuyAmount(BuyAmountChoice::hundred), BuyAmountChoice::max);
  EXPECT_EQ(NextBuyAmount(BuyAmountChoice::max), BuyAmountChoice::one);
  // The choice is stored as a plain number, so values outside the enum can be read back; they fall
  // to the smallest purchase.
  for (int bad : {-1, 4, 1000}) EXPECT_EQ(BuyAmountOf(bad), BuyAmountChoice::one) << bad;
}

using N1BuyAmount = BusinessWorld;

// One press of many levels leaves the store as that many single presses do: prices, incomes,
// counter, every level-up passed (multiplier, level bar, automation, experience), the bubble
// collected, the statistics' count and the energy spent.
TEST_F(N1BuyAmount, OnePressOfManyLevelsActsAsThatManySinglePresses) {
  struct Case {
    const char* name;
    BuyAmountChoice choice;
    // The stored progress before the press: upgrades bought, level, and the counts at which that
    // level starts and ends. With counter 1 and end 10, ten more levels reach 11 and pass one
    // level-up; from 15 they stop exactly on 25. At the final level start and end are both 1000.
    int counter, level, levelStart, levelEnd;
    const char* energy;
    const char* bubble;
  };
  const Case cases[] = {
      {"ten from the start, over the first level-up", BuyAmountChoice::ten, 1, 1, 0, 10, "100000", "7"},
      {"ten ending on a level-up", BuyAmountChoice::ten, 15, 2, 10, 25, "100000000", "0"},
      {"a hundred over several level-ups", BuyAmountChoice::hundred, 1, 1, 0, 10, "1000000000000", "7"},
      {"max over several level-ups", BuyAmountChoice::max, 20, 2, 10, 25, "5000000", "0"},
      {"ten at the final level", BuyAmountChoice::ten, 1000, 11, 1000, 1000, "1" "000000000000000000000000000000000000000000000000000000000000", "3"},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case takes two new numbers, 1 and 2, then 3 and 4, so no card starts from keys an
    // earlier case left in the store.
    const std::string singlePrefix = keys::BusinessPrefix(++number), bulkPrefix = keys::BusinessPrefix(++number);
    for (const std::string& prefix : {singlePrefix, bulkPrefix}) {
      // Cards past the first level start automated, because automation is among the things a
      // level-up brings.
      StoreBuilt(prefix, c.level > 1);
      biz::bafTotal.For(prefix).Set(prefs, c.counter);
      biz::bafLevel.For(prefix).Set(prefs, c.level);
      biz::bafTotalPrev.For(prefix).Set(prefs, c.levelStart);
      biz::bafNextLevelCount.For(prefix).Set(prefs, c.levelEnd);
      biz::total.For(prefix).Set(prefs, BigNum(c.bubble));
    }
    Card single = MakeCard(singlePrefix), bulk = MakeCard(bulkPrefix);
    engine::Text& count = bulk.object->AddChild("BafCount").AddComponent<engine::Text>();
    bulk.business->bafCount = &count;
    world.ActivatePending();

    // The single presses: as many as the bulk press will buy.
    keys::energy.Set(prefs, BigNum(c.energy));
    keys::buyAmount.Set(prefs, StoredBuyAmount(c.choice));
    // Asked while the balance is still whole, since the number of levels under max depends on it.
    // The choice then goes back to one, so that each press in the loop buys a single level.
    const UpgradePlan offered = bulk.business->Offer();
    keys::buyAmount.Set(prefs, StoredBuyAmount(BuyAmountChoice::one));
    // These two counters carry no business prefix and are shared by both cards, so only the growth
    // on each side can be compared.
    const int exp0 = GetInt("exp"), upgrades0 = GetInt("pumpingObjectsCount");
    for (int i = 0; i < offered.levels; ++i) single.business->Upgrade();
    const std::string energyAfterSingles = Get("energy");
    const int expSingles = GetInt("exp") - exp0, upgradesSingles = GetInt("pumpingObjectsCount") - upgrades0;
    const float fillSingles = single.levelBar->fillAmount;

    // The single presses spent from the same balance; it is restored so that the bulk press starts
    // from equal money.
    keys::energy.Set(prefs, BigNum(c.energy));
    keys::buyAmount.Set(prefs, StoredBuyAmount(c.choice));
    // A frame runs between storing the choice and reading the card's count and price.
    Frame(0.01);
    EXPECT_EQ(count.text, "\u00d7" + std::to_string(offered.levels));
    EXPECT_EQ(bulk.business->UpgradePrice(), offered.total.ToString());
    const int exp1 = GetInt("exp"), upgrades1 = GetInt("pumpingObjectsCount");
    bulk.business->Upgrade();
    EXPECT_EQ(Get("energy"), energyAfterSingles);
    EXPECT_EQ(GetInt("exp") - exp1, expSingles);
    EXPECT_EQ(GetInt("pumpingObjectsCount") - upgrades1, upgradesSingles);
    EXPECT_EQ(upgradesSingles, offered.levels);
    EXPECT_FLOAT_EQ(bulk.levelBar->fillAmount, fillSingles);
    EXPECT_EQ(bulk.bafTotal->text, single.bafTotal->text);
    EXPECT_EQ(bulk.bafLevel->text, single.bafLevel->text);
    EXPECT_EQ(bulk.bafIncome->text, single.bafIncome->text);
    std::map<std::string, engine::PrefValue> singleKeys, bulkKeys;
    for (const auto& [key, value] : prefs.All()) {
      // A prefix such as "N1" also begins "N10" and "N11", so keys that go on with 0 or 1 are
      // taken for another business. Cutting the prefix off turns "N1BafTotal" and "N2BafTotal"
      // into the same name, ready to compare.
      if (key.starts_with(singlePrefix) && !key.starts_with(singlePrefix + "0") && !key.starts_with(singlePrefix + "1")) {
        singleKeys[key.substr(singlePrefix.size())] = value;
      }
      if (key.starts_with(bulkPrefix) && !key.starts_with(bulkPrefix + "0") && !key.starts_with(bulkPrefix + "1")) {
        bulkKeys[key.substr(bulkPrefix.size())] = value;
      }
    }
    // Left out because the frame above moved the clock between the two sides' presses.
    singleKeys.erase("TimeRecorded");
    bulkKeys.erase("TimeRecorded");
    // Compares names as well as values, so a key that only one way of buying writes fails here
    // too.
    EXPECT_EQ(bulkKeys, singleKeys);
    // Both cards go before the next case, so they take no part in its frames.
    world.DestroyNow(*single.object);
    world.DestroyNow(*bulk.object);
  }
}

// A press the balance does not cover buys nothing, whatever the choice.
TEST_F(N1BuyAmount, APressShortOfTheTotalBuysNothing) {
  StoreBuilt("N1", false);
  Card card = MakeCard("N1");
  world.ActivatePending();
  // One short of the price: a choice of ten is not cut down to the levels the balance would cover.
  keys::energy.Set(prefs, BigNum(1266));  // ten levels cost 1267
  keys::buyAmount.Set(prefs, StoredBuyAmount(BuyAmountChoice::ten));
  card.business->Upgrade();
  EXPECT_EQ(Get("energy"), "1266");
  // The fallback is the starting count, so an unwritten key and an unchanged 1 both pass.
  EXPECT_EQ(GetInt("N1BafTotal", 1), 1);
  EXPECT_EQ(GetInt("pumpingObjectsCount"), 0);
}

}  // namespace
}  // namespace business_test
