#include "business/IncomeTotal.h"

#include "business/N1.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"

void IncomeTotal::OnFirstFrame() { StartTask("Follow", Follow()); }

const std::vector<N1*>& IncomeTotal::Businesses() {
  if (!_found) world().root().CollectComponents(_businesses);
  _found = true;
  return _businesses;
}

namespace {
const BigNum kZero;
}  // namespace

const BigNum& IncomeTotal::PerSecondNow() {
  _perSecondNow = kZero;
  for (N1* business : Businesses()) _perSecondNow += business->IncomePerSecond();
  return _perSecondNow;
}

const BigNum& IncomeTotal::WaitingNow() {
  _waitingNow = kZero;
  for (N1* business : Businesses()) _waitingNow += business->Waiting();
  return _waitingNow;
}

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
