#pragma once
#include "engine/prefs/PrefStore.h"
#include "state/BigNum.h"
#include "state/Key.h"

// The statistics' keys, looked up once by whoever counts into them.
struct EnergyEarnedKeys {
  EnergyEarnedKeys();
  BigNumKey::Resolved allTime;
  BigNumKey::Resolved thisModernization;
};

// Counts energy the player earned into the statistics: all time, and since the last
// modernization (which sets that one back to 0).
void CountEnergyEarned(engine::PrefStore& prefs, const EnergyEarnedKeys& keys, const BigNum& amount);
