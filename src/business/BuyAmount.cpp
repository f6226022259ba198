/*
 * Keeps the chosen buy amount in the store alone: each tap reads it, steps it and writes it back,
 * then redraws from the stored value, so no copy held here can go stale.
 */
#include "business/BuyAmount.h"

#include "business/UpgradePlan.h"
#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "state/Keys.h"

void BuyAmount::OnBecomeLive() { Show(); }

void BuyAmount::Next() {
  auto& prefs = world().prefs();
  keys::buyAmount.Set(prefs, StoredBuyAmount(NextBuyAmount(BuyAmountOf(keys::buyAmount.Get(prefs)))));
  Show();
}

void BuyAmount::Show() {
  const int chosen = StoredBuyAmount(BuyAmountOf(keys::buyAmount.Get(world().prefs())));
  for (size_t i = 0; i < looks.size(); ++i) controls::Show(looks[i], static_cast<int>(i) == chosen);
}

void BuyAmount::Describe(engine::Describer<BuyAmount>& d) {
  d.Field("looks", &BuyAmount::looks).Operation("Next", &BuyAmount::Next);
}
