/*
 * Adds an earned amount to two stored totals through keys resolved beforehand, reading each total
 * from the prefs before writing its sum.
 */
#include "state/EnergyEarned.h"

#include "state/Keys.h"

EnergyEarnedKeys::EnergyEarnedKeys()
    : allTime(keys::statsEnergyEarned.Resolve()), thisModernization(keys::statsEnergyThisModernization.Resolve()) {}

void CountEnergyEarned(engine::PrefStore& prefs, const EnergyEarnedKeys& keys, const BigNum& amount) {
  keys.allTime.Set(prefs, keys.allTime.Get(prefs) + amount);
  keys.thisModernization.Set(prefs, keys.thisModernization.Get(prefs) + amount);
}
