/*
 * Prices a purchase of one or more levels by repeating the single raise: each level's price joins
 * a running sum before it is raised for the next, so the total matches buying the levels one by
 * one.
 */
#include "business/UpgradePlan.h"

#include <utility>

BuyAmountChoice BuyAmountOf(int stored) {
  if (stored < 0 || stored >= kBuyAmountChoices) return BuyAmountChoice::one;
  return static_cast<BuyAmountChoice>(stored);
}

int StoredBuyAmount(BuyAmountChoice choice) { return static_cast<int>(choice); }

BuyAmountChoice NextBuyAmount(BuyAmountChoice choice) {
  return BuyAmountOf((StoredBuyAmount(choice) + 1) % kBuyAmountChoices);
}

void RaiseOnce(BigNum& value, int percent, const BigNum& addend, BigNum& scratch) {
  value.AddShare(100, percent, scratch);
  value += addend;
}

namespace {

int WantedLevels(BuyAmountChoice choice) {
  switch (choice) {
    case BuyAmountChoice::one: return 1;
    case BuyAmountChoice::ten: return 10;
    case BuyAmountChoice::hundred: return 100;
    case BuyAmountChoice::max: break;
  }
  return kMaxLevelsPerPress;
}

}  // namespace

UpgradePlan PlanUpgrades(BuyAmountChoice choice, const BigNum& price, const BigNum& balance,
                         int percentagePumping, const BigNum& addend) {
  UpgradePlan plan;
  plan.nextPrice = price;
  BigNum scratch, sum(0);
  const bool max = choice == BuyAmountChoice::max;
  const int wanted = WantedLevels(choice);
  int levels = 0;
  // For max with balance 100, price 50, percent 10 and addend 5, the sum is 50 and the price
  // becomes 65; 115 is too much, so the sum returns to 50 and 65 stays as the next price.
  while (levels < wanted) {
    sum += plan.nextPrice;
    // Max stops before the first level the balance cannot pay.
    if (max && sum > balance) {
      sum = sum - plan.nextPrice;
      break;
    }
    RaiseOnce(plan.nextPrice, percentagePumping, addend, scratch);
    ++levels;
  }
  if (levels == 0) {  // max, and not even one level is paid for: show what the next costs
    sum = price;
    RaiseOnce(plan.nextPrice, percentagePumping, addend, scratch);
    levels = 1;
  }
  plan.levels = levels;
  plan.total = std::move(sum);
  // Compared with the plan's total because the sum has been moved from.
  plan.affordable = balance >= plan.total;
  return plan;
}
