// A press of the upgrade control set to max with a balance for ten thousand levels: the plan
// of levels and total price stepped one price at a time, and the whole press that buys them
// (the plan, income raises, level-ups, the stored values).
#include <benchmark/benchmark.h>

#include <string>

#include "business/N1.h"
#include "business/UpgradePlan.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"
#include "state/Keys.h"

namespace {

// Far more than ten thousand levels cost, so that the press buys its limit of ten thousand.
const BigNum kBalance("1" + std::string(700, '0'));

void BM_PlanMax(benchmark::State& state) {
  const BigNum price(4), addend(15);
  int levels = 0;
  for (auto _ : state) {
    const UpgradePlan plan = PlanUpgrades(BuyAmountChoice::max, price, kBalance, 12, addend);
    levels = plan.levels;
    benchmark::DoNotOptimize(plan.total);
  }
  state.counters["levels"] = levels;
}
BENCHMARK(BM_PlanMax)->Unit(benchmark::kMicrosecond);

void BM_PressMax(benchmark::State& state) {
  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  log.Capture();
  engine::World world{prefs, clock, log};
  N1& business = world.CreateObject("N1").AddComponent<N1>();
  business.nName = "N1";
  world.ActivatePending();
  keys::business::built.For("N1").Set(prefs, 1);
  keys::buyAmount.Set(prefs, StoredBuyAmount(BuyAmountChoice::max));
  int levels = 0;
  bool odd = false;
  for (auto _ : state) {
    state.PauseTiming();
    for (const std::string_view suffix : keys::business::resetByModernization) prefs.DeleteKey("N1" + std::string(suffix));
    keys::business::built.For("N1").Set(prefs, 1);
    // A balance other than the last one, so that the press plans its levels again rather than
    // taking the plan its card made for the frame before.
    odd = !odd;
    keys::energy.Set(prefs, kBalance + BigNum(odd ? 1 : 0));
    const int before = keys::pumpingObjectsCount.Get(prefs);
    state.ResumeTiming();
    business.Upgrade();
    state.PauseTiming();
    levels = keys::pumpingObjectsCount.Get(prefs) - before;
    state.ResumeTiming();
  }
  state.counters["levels"] = levels;
  if (levels != kMaxLevelsPerPress) state.SkipWithError("the press did not buy its limit");
}
BENCHMARK(BM_PressMax)->Unit(benchmark::kMicrosecond);

}  // namespace
