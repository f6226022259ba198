// Purchase, upgrades and upgrade levels of a business.
#include <algorithm>

#include "business/N1.h"
#include "business/StepIncome.h"
#include "business/UpgradeLevels.h"
#include "business/UpgradePlan.h"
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
  controls::PlayOnce(fx, built);
  biz::total.For(nName).Set(prefs, BigNum(0));
  controls::SetText(total, "");
  _n = 0;
  _one = true;
  _currentTotal = BigNum(0);
  ++_changes;
  controls::Play(anim, "hide");
}

// Buys the levels the control offers, with the effects of as many single upgrades: each one's
// price paid and raised, each income raise, the counter, every level-up passed on the way (its
// experience, sound and automation) and the statistics' upgrade count.
void N1::Upgrade() {
  auto& prefs = world().prefs();
  const UpgradePlan plan = Offer();
  const auto incomeKey = biz::bafIncome.For(nName);
  // A negative income would make the raises shrink it; read before anything is paid.
  BigNum raised = incomeKey.GetNonNegative(prefs, defaultBuffIncome);
  const BigNum energyNow = keys::energy.Get(prefs);
  if (energyNow >= plan.total) {
    keys::pumpingObjectsCount.Add(prefs, plan.levels);
    keys::energy.Set(prefs, energyNow - plan.total);
    ShowEnergy(keys::energy.Text(prefs));
    biz::bafPrice.For(nName).Set(prefs, plan.nextPrice);
    BafUp(plan.levels);
    BigNum scratch;
    const BigNum addend(buffIncomeMIN);
    for (int i = 0; i < plan.levels; ++i) RaiseOnce(raised, percentageProfit, addend, scratch);
    incomeKey.Set(prefs, raised);
    ShowIncome(StepIncome(prefs, nName, raised));
    // A single level's next offer shows at once; one of many levels is planned and shown at
    // the next frame, so that a press of max does not plan twice in one frame.
    if (BuyAmountOf(_offerChoice) == BuyAmountChoice::one) {
      ShowUpgradeOffer();
    } else {
      _offerShown = false;
    }
    if (_checkAudio) {
      _checkAudio = false;
      controls::PlayOnce(fx, up);
      StartTask("CheckAudio", CheckAudio());
    }
  }
  _count = incomeKey.GetNonNegative(prefs, defaultCount);
  ++_changes;
}

const UpgradePlan& N1::Offer() {
  const auto& prefs = world().prefs();
  const FrameKeys& frameKeys = Keys();
  // Everything it is planned from is stored: while nothing stored changed, the offer holds.
  if (_offerValid && prefs.changes() == _offerStoreChanges) return _offer;
  _offerStoreChanges = prefs.changes();
  const int choice = frameKeys.buyAmount.Get(prefs);
  const std::string_view balance = frameKeys.energy.View(prefs);
  const std::string_view price = frameKeys.upgradePrice.View(prefs, defaultBuffPrice);
  // A single level needs no balance; the others are planned again only when something changed.
  const bool balanceMatters = BuyAmountOf(choice) != BuyAmountChoice::one;
  if (_offerValid && choice == _offerChoice && price == _offerPrice && (!balanceMatters || balance == _offerBalance)) {
    return _offer;
  }
  _offerChoice = choice;
  _offerPrice.assign(price);
  _offerBalance.assign(balance);
  // A negative price would pay the player for the upgrade.
  const BigNum priceNow = biz::bafPrice.For(nName).GetNonNegative(prefs, defaultBuffPrice);
  _offer = PlanUpgrades(BuyAmountOf(choice), priceNow, keys::energy.Get(prefs), percentagePumping, BigNum(buffIncomeMIN));
  _offer.total.Print(_offerTotal);
  _offerValid = true;
  _offerShown = false;
  return _offer;
}

std::string_view N1::UpgradePrice() { return Offer(), _offerTotal; }

void N1::ShowUpgradeOffer() {
  const UpgradePlan& plan = Offer();
  controls::SetText(bafPrice, ToKMB::GetNumber(_offerTotal));
  controls::SetText(bafCount, "\u00d7" + std::to_string(plan.levels));
  _offerShown = true;
}

BigNum N1::UpgradedIncome() const {
  return Summ(biz::bafIncome.For(nName).Get(world().prefs(), defaultBuffIncome), percentageProfit);
}

BigNum N1::Summ(const BigNum& count, int percent) const {
  BigNum raised = count, scratch;
  RaiseOnce(raised, percent, BigNum(buffIncomeMIN), scratch);
  return raised;
}

void N1::BafUp(int levels) {
  auto& prefs = world().prefs();
  Harvest();  // the bubble is collected before the upgrades count
  const auto counterKey = biz::bafTotal.For(nName);
  const int first = counterKey.Get(prefs) + 1;  // the counter after the first of the levels
  const int counter = counterKey.Add(prefs, levels);
  controls::SetText(bafTotal, std::to_string(counter));
  // A single upgrade levels up at most once, when its counter has reached the level's end; here
  // each level-up falls on the first of the levels whose counter reaches it, and the next one
  // can come no earlier than the level after that.
  const auto endKey = biz::bafNextLevelCount.For(nName);
  int endBeforeLastStep = endKey.Get(prefs);  // the bar shows the last single upgrade's view
  int64_t step = 0;                          // index among the levels bought
  while (step < levels) {
    const auto level = UpgradeLevelOf(biz::bafLevel.For(nName).Get(prefs));
    if (!level) break;
    step = std::max<int64_t>(step, static_cast<int64_t>(level->reachedAt) - first);
    if (step >= levels) break;
    const int endBefore = endKey.Get(prefs);
    BafLevelUp(level->nextLevelCount);
    if (level->coefficient) biz::coefficient.For(nName).Set(prefs, *level->coefficient);
    endBeforeLastStep = step == levels - 1 ? endBefore : endKey.Get(prefs);
    ++step;
  }
  ShowCoefficient();
  controls::SetFill(bafNextLevelCount, LevelFill(counter, biz::bafTotalPrev.For(nName).Get(prefs), endBeforeLastStep));
}

void N1::BafLevelUp(int count) {
  auto& prefs = world().prefs();
  const auto levelEnd = biz::bafNextLevelCount.For(nName);
  // The old end becomes the start of the new level, so it has to be copied before `count` replaces
  // it.
  biz::bafTotalPrev.For(nName).Set(prefs, levelEnd.Get(prefs));
  levelEnd.Set(prefs, count);
  const auto level = biz::bafLevel.For(nName);
  level.Add(prefs, 1);
  controls::PlayOnce(fx, up);
  controls::Play(expAnim, "Exp");
  keys::exp.Add(prefs, kExpPerLevel);
  // Any level-up turns automation on, and the copy in `_x10` is refreshed at once so the running
  // tasks see it.
  biz::x10.For(nName).Set(prefs, 1);
  IfX10();
}

engine::Task N1::CheckAudio() {
  co_await engine::Wait(kUpgradeSoundGap);
  _checkAudio = true;
}
