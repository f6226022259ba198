#pragma once
#include "engine/prefs/PrefStore.h"
#include "state/BigNum.h"

// Counts energy the player earned into the statistics: all time, and since the last
// modernization (which sets that one back to 0).
void CountEnergyEarned(engine::PrefStore& prefs, const BigNum& amount);
