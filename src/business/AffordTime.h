#pragma once
#include <cstdint>
#include <string>

#include "state/BigNum.h"

// How far the player is from paying a price in energy, at the income of the moment: what the
// buttons that cannot be paid yet tell the player.
struct AffordTime {
  enum class Kind {
    paid,      // the balance covers the price
    collect,   // the energy waiting in the businesses covers the rest: collect it
    in,        // `seconds` more of the income cover it
    far,       // `kFarSeconds` or more away
    noIncome,  // nothing earns, so no time can be told
  };
  // A day: further than that the player plans by days, not by the second, and the buttons
  // keep room for the longest time of a day only.
  static constexpr int64_t kFarSeconds = 24 * 3600;

  Kind kind = Kind::paid;
  int64_t seconds = 0;  // for `in`: whole seconds, rounded up, 1 at least

  friend bool operator==(const AffordTime&, const AffordTime&) = default;
};

// Works the time out. `balance` is the energy held, `waiting` what the built businesses have
// produced and not yet handed over, `perSecond` the income of all of them together. Each second
// of income lowers the time by one second, so it counts down while the businesses earn. Keeps
// its numbers' storage from one call to the next: the buttons ask every second.
class AffordTimer {
 public:
  AffordTime Of(const BigNum& price, const BigNum& balance, const BigNum& waiting, const BigNum& perSecond);

 private:
  BigNum _shortfall, _seconds;
  std::string _digits;
};
