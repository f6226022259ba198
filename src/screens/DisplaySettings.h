#pragma once
#include "state/ToKMB.h"

namespace engine {
class PrefStore;
}

// The player's display settings, as stored: the number notation of every amount and the size of
// every text. A stored value out of range reads as the default (letters, normal).
namespace display {

// How much larger the large text size asks every text to be.
inline constexpr float largeTextScale = 1.25f;

ToKMB::Notation StoredNotation(const engine::PrefStore& prefs);
float StoredTextScale(const engine::PrefStore& prefs);

// Puts the stored settings in force for everything drawn or written from now on.
void Apply(const engine::PrefStore& prefs);

}  // namespace display
