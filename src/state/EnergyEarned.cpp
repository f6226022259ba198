/*
 * Adds one amount to two stored totals, each read and written back as a BigNum.
 */
#include "state/EnergyEarned.h"

#include "state/Keys.h"

void CountEnergyEarned(engine::PrefStore& prefs, const BigNum& amount) {
  keys::statsEnergyEarned.Set(prefs, keys::statsEnergyEarned.Get(prefs) + amount);
  keys::statsEnergyThisModernization.Set(prefs, keys::statsEnergyThisModernization.Get(prefs) + amount);
}
