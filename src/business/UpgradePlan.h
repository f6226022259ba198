#pragma once
#include "state/BigNum.h"

// How many upgrade levels one press on a business's upgrade control buys: the player's choice
// on the main screen, stored as its index (0 to 3).
enum class BuyAmountChoice { one, ten, hundred, max };
inline constexpr int kBuyAmountChoices = 4;

// The stored index as a choice; anything out of range reads as one level.
BuyAmountChoice BuyAmountOf(int stored);
// The other way round, for storing.
int StoredBuyAmount(BuyAmountChoice choice);
// The choice a tap on the toggle moves to: one, ten, hundred, max, and one again.
BuyAmountChoice NextBuyAmount(BuyAmountChoice choice);

// A press buys at most this many levels, so that one frame stays short however large the
// balance; holding the control buys on.
inline constexpr int kMaxLevelsPerPress = 10000;

// One upgrade's raise of a price or an income: max(value / 100, 1) × percent + value + addend.
// In place; `scratch` keeps its storage from one call to the next.
void RaiseOnce(BigNum& value, int percent, const BigNum& addend, BigNum& scratch);

// What the control offers: `levels` upgrades for `total`, the sum of their prices step by step,
// after which the next upgrade costs `nextPrice`. For max the levels the balance pays for;
// when it pays for none, one level, so that the control shows what the next one costs.
struct UpgradePlan {
  int levels = 1;
  BigNum total;
  BigNum nextPrice;
  bool affordable = false;  // the balance planned with covers `total`
};

UpgradePlan PlanUpgrades(BuyAmountChoice choice, const BigNum& price, const BigNum& balance,
                         int percentagePumping, const BigNum& addend);
