/*
 * Sums one figure over the businesses through a kept sum, and a task copies the income sum and
 * shows it once a second. A kept sum is reused while the store's change count and the businesses'
 * added counts both stay the same.
 */
#include "business/IncomeTotal.h"

#include "business/N1.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"

void IncomeTotal::OnFirstFrame() { StartTask("Follow", Follow()); }

const std::vector<N1*>& IncomeTotal::Businesses() {
  // Collected once, so a business added to the scene later is not counted.
  if (!_found) world().root().CollectComponents(_businesses);
  _found = true;
  return _businesses;
}

namespace {
const BigNum kZero;
}  // namespace

// Each business's count only grows, so their sum changes whenever one of them does.
IncomeTotal::Inputs IncomeTotal::InputsNow() {
  Inputs inputs{world().prefs().changes(), 0};
  for (const N1* business : Businesses()) inputs.businesses += business->changes();
  return inputs;
}

const BigNum& IncomeTotal::SumNow(KeptSum& sum, const BigNum& (N1::*figure)()) {
  // Taken before the figures are read: if working them out changes an input, the kept inputs are
  // already out of date and the next call sums again.
  const Inputs inputs = InputsNow();
  if (sum.from == inputs) return sum.value;
  sum.value = kZero;
  for (N1* business : Businesses()) sum.value += (business->*figure)();
  sum.from = inputs;
  return sum.value;
}

const BigNum& IncomeTotal::PerSecondNow() { return SumNow(_perSecondNow, &N1::IncomePerSecond); }

const BigNum& IncomeTotal::WaitingNow() { return SumNow(_waitingNow, &N1::Waiting); }

void IncomeTotal::Refresh() {
  _perSecond = PerSecondNow();
  controls::SetText(text, N1::IncomeText(_perSecond));
}

engine::Task IncomeTotal::Follow() {
  for (;;) {
    Refresh();
    co_await engine::Wait(1);
  }
}

void IncomeTotal::Describe(engine::Describer<IncomeTotal>& d) {
  d.Field("text", &IncomeTotal::text).Operation("Refresh", &IncomeTotal::Refresh);
}
