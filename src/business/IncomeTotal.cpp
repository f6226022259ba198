#include "business/IncomeTotal.h"

#include "business/N1.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"

void IncomeTotal::OnFirstFrame() {
  _businesses.clear();
  world().root().CollectComponents(_businesses);
  StartTask("Follow", Follow());
}

void IncomeTotal::Refresh() {
  _perSecond = BigNum(0);
  for (N1* business : _businesses) _perSecond += business->IncomePerSecond();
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
