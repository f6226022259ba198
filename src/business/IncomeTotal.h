#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "engine/task/Task.h"
#include "state/BigNum.h"

namespace engine {
class Text;
}

class N1;

// The header's total income: what the built businesses earn a second together, with the boost,
// the sum of the figures their cards show. Refreshed once a second.
class IncomeTotal : public engine::Component {
 public:
  engine::Text* text = nullptr;

  void OnFirstFrame() override;

  // The sum as of the last refresh.
  const BigNum& perSecond() const { return _perSecond; }
  // Sums again and shows the sum.
  void Refresh();

  // The same sum as of this moment, and the energy the built businesses have produced and not
  // yet handed over: what the time to afford a price is told from. Summed again only when the
  // store or a business changed since the last sum (every button asks in the same frame), valid
  // until the next call.
  const BigNum& PerSecondNow();
  const BigNum& WaitingNow();

  static void Describe(engine::Describer<IncomeTotal>& d);

 private:
  engine::Task Follow();
  // Every business of the scene, found at the first use.
  const std::vector<N1*>& Businesses();

  // What a sum was made from: the store's changes and the businesses' own.
  struct Inputs {
    uint64_t store = 0;
    uint64_t businesses = 0;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };
  Inputs InputsNow();

  // A sum over the businesses of one of their figures, kept with what it was made from.
  struct KeptSum {
    BigNum value;
    std::optional<Inputs> from;
  };
  const BigNum& SumNow(KeptSum& sum, const BigNum& (N1::*figure)());

  std::vector<N1*> _businesses;
  bool _found = false;
  BigNum _perSecond;
  KeptSum _perSecondNow, _waitingNow;
};
