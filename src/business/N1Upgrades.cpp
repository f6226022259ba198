// Purchase, upgrades and upgrade levels of a business.
#include "business/N1.h"
#include "business/StepIncome.h"
#include "business/UpgradeLevels.h"
#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "state/Keys.h"
#include "state/ToKMB.h"

namespace biz = keys::business;

namespace {
constexpr int kExpPerPurchase = 4;
constexpr int kExpPerLevel = 1;
constexpr double kUpgradeSoundGap = 0.1;  // seconds
}  // namespace

void N1::Pay() {
  auto& prefs = world().prefs();
  const BigNum energyNow = keys::energy.Get(prefs);
  const BigNum price(cost);
  if (energyNow < price) return;
  controls::Show(bgTotal, false);
  keys::energy.Set(prefs, energyNow - price);
  ShowEnergy(keys::energy.Text(prefs));
  biz::built.For(nName).Set(prefs, 1);
  CheckPay();
  controls::Play(expAnim, "Exp");
  keys::exp.Add(prefs, kExpPerPurchase);
  controls::PlayOnce(fx, up);
  biz::total.For(nName).Set(prefs, BigNum(0));
  controls::SetText(total, "");
  _n = 0;
  _one = true;
  _currentTotal = BigNum(0);
  controls::Play(anim, "hide");
}

void N1::Upgrade() {
  auto& prefs = world().prefs();
  const BigNum energyNow = keys::energy.Get(prefs);
  const auto priceKey = biz::bafPrice.For(nName);
  const auto incomeKey = biz::bafIncome.For(nName);
  // A negative price would pay the player for the upgrade.
  const BigNum price = priceKey.GetNonNegative(prefs, defaultBuffPrice);
  const BigNum income = incomeKey.GetNonNegative(prefs, defaultBuffIncome);
  if (energyNow >= price) {
    keys::pumpingObjectsCount.Add(prefs, 1);
    keys::energy.Set(prefs, energyNow - price);
    ShowEnergy(keys::energy.Text(prefs));
    priceKey.Set(prefs, Summ(price, percentagePumping));
    controls::SetText(bafPrice, ToKMB::GetNumber(priceKey.Text(prefs, defaultBuffPrice)));
    BafUp();
    const BigNum raised = Summ(income, percentageProfit);
    incomeKey.Set(prefs, raised);
    ShowIncome(StepIncome(prefs, nName, raised));
    if (_checkAudio) {
      _checkAudio = false;
      controls::PlayOnce(fx, up);
      StartTask("CheckAudio", CheckAudio());
    }
  }
  _count = incomeKey.GetNonNegative(prefs, defaultCount);
}

BigNum N1::UpgradedIncome() const {
  return Summ(biz::bafIncome.For(nName).Get(world().prefs(), defaultBuffIncome), percentageProfit);
}

BigNum N1::Summ(const BigNum& count, int percent) const {
  return BigNum::Max(count / BigNum(100), BigNum(1)) * BigNum(percent) + count + BigNum(buffIncomeMIN);
}

void N1::BafUp() {
  auto& prefs = world().prefs();
  Harvest();  // the bubble is collected before the upgrade counts
  const auto counterKey = biz::bafTotal.For(nName);
  const int counter = counterKey.Add(prefs, 1);
  controls::SetText(bafTotal, std::to_string(counter));
  const int levelEnd = biz::bafNextLevelCount.For(nName).Get(prefs);
  if (const auto level = UpgradeLevelOf(biz::bafLevel.For(nName).Get(prefs)); level && counter >= level->reachedAt) {
    BafLevelUp(level->nextLevelCount);
    if (level->coefficient) biz::coefficient.For(nName).Set(prefs, *level->coefficient);
  }
  ShowCoefficient();
  controls::SetFill(bafNextLevelCount, LevelFill(counter, biz::bafTotalPrev.For(nName).Get(prefs), levelEnd));
}

void N1::BafLevelUp(int count) {
  auto& prefs = world().prefs();
  const auto levelEnd = biz::bafNextLevelCount.For(nName);
  biz::bafTotalPrev.For(nName).Set(prefs, levelEnd.Get(prefs));
  levelEnd.Set(prefs, count);
  const auto level = biz::bafLevel.For(nName);
  level.Add(prefs, 1);
  controls::PlayOnce(fx, up);
  controls::Play(expAnim, "Exp");
  keys::exp.Add(prefs, kExpPerLevel);
  biz::x10.For(nName).Set(prefs, 1);
  IfX10();
}

engine::Task N1::CheckAudio() {
  co_await engine::Wait(kUpgradeSoundGap);
  _checkAudio = true;
}
