/*
 * Income is counted in seconds, apart from the visible cycle: CheckRes credits one second's income
 * at a time, while GetCoins moves the cycle each frame and at its end shows and stores the total.
 * Harvest pays the stored total into the player's energy and starts a new cycle. OnBecomeLive
 * takes up the stored total and has TimeContinue credit the time away; Load fills the card at the
 * first frame. A business that is not automated earns only while `_one` is set: the cycle end
 * clears it and Harvest sets it again.
 */
#include "business/N1.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "localisation/ShownText.h"
#include "business/ProgressText.h"
#include "business/StepIncome.h"
#include "business/UpgradeLevels.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/EnergyEarned.h"
#include "state/Keys.h"
#include "state/SecondsText.h"
#include "state/ToKMB.h"

namespace biz = keys::business;

namespace {
constexpr float kCycleEnd = 10;
constexpr float kMaxRate = 10;  // a cycle lasts at least one second
}  // namespace

N1::FrameKeys::FrameKeys(const std::string& prefix)
    : prefix(prefix),
      built(biz::built.Resolve(prefix)),
      peopleLevel(biz::peopleLevel.Resolve(prefix)),
      total(biz::total.Resolve(prefix)),
      progress(biz::progress.Resolve(prefix)),
      timeRecorded(biz::timeRecorded.Resolve(prefix)),
      lastActivity(keys::timeOfLastActivity.Resolve()),
      upgradePrice(biz::bafPrice.Resolve(prefix)),
      income(prefix),
      buyAmount(keys::buyAmount.Resolve()),
      energy(keys::energy.Resolve()),
      collections(keys::energyCollectionTimes.Resolve()),
      step(keys::step.Resolve()) {}

const N1::FrameKeys& N1::Keys() {
  if (!_keys || _keys->prefix != nName) {
    _keys.emplace(nName);
    _offerValid = false;  // planned from another business's keys
  }
  return *_keys;
}

// Works from `_count`, not from the stored base income, so `_count` must be loaded before a caller
// relies on the result.
const BigNum& N1::StepIncomeNow() { return _income.Of(world().prefs(), Keys().income, _count); }

void N1::OnBecomeLive() {
  const int64_t now = world().clock().Now();
  _currentTotal = _currentTotal + biz::total.For(nName).Get(world().prefs());
  ++_changes;
  TimeContinue(std::to_string(now));
  // Copied because a later TimeContinue, such as the one in TimeBoost, overwrites `_credited`.
  _awayCredit = _credited;
}

void N1::TimeContinue(const std::string& mTime) {
  auto& prefs = world().prefs();
  const int64_t t = ReadSeconds(mTime);
  // Must come before the credit below, which is paid only when `_x10` is set.
  IfX10();
  try {
    _n = ReadProgress(biz::progress.For(nName).Get(prefs));
  } catch (const std::exception& e) {
    // A progress that does not read leaves `_n` as it was; the credit for the time away still goes
    // ahead.
    world().log().Write(e.what());
  }
  const auto recorded = biz::timeRecorded.For(nName);
  const int64_t since = recorded.Get(prefs, t);
  int64_t elapsed = 0;
  if (__builtin_sub_overflow(t, since, &elapsed)) throw std::overflow_error("elapsed time out of range");
  // With no recorded time `since` equals `t`, and after the clock was set back it lies ahead of
  // it. Both count as one second: recorded 1000 and now 990 gives -10, which becomes 1.
  if (elapsed <= 0) {
    recorded.Set(prefs, t);
    elapsed = 1;
  }
  // Needed before AwayIncome, whose step income is worked out from it.
  _count = biz::bafIncome.For(nName).GetNonNegative(prefs, defaultCount);
  ++_changes;
  // Only an automated business earns for the time the game was closed, at the boost it closed
  // with only until that boost ended.
  _credited = _x10 ? AwayIncome(since, elapsed) : BigNum(0);
  _currentTotal += _credited;
  ++_changes;
  // The clock's time, not `t`, which TimeBoost sets ahead: with a record in the future the next
  // call could credit only one second.
  recorded.Set(prefs, world().clock().Now());
  biz::total.For(nName).Set(prefs, _currentTotal);
}

BigNum N1::AwayIncome(int64_t since, int64_t elapsed) {
  const BigNum& boosted = StepIncomeNow();
  const int32_t boost = keys::boost.Get(world().prefs());
  if (boost <= 1) return boosted * BigNum(elapsed);
  int64_t boostedSeconds = 0;
  // A missing end reads as `since`, and an end too far off to subtract counts as passed; both give
  // no boosted seconds.
  if (__builtin_sub_overflow(keys::timeBoost.Get(world().prefs(), since), since, &boostedSeconds)) boostedSeconds = 0;
  boostedSeconds = std::clamp<int64_t>(boostedSeconds, 0, elapsed);
  // The boost is a factor of the step income, so the plain income divides out exactly.
  const BigNum plain = boosted / BigNum(boost);
  // With boost 2, a boosted income of 10, 100 seconds away and a boost that ended after 30: 10 *
  // 30 + 5 * 70 = 650.
  return boosted * BigNum(boostedSeconds) + plain * BigNum(elapsed - boostedSeconds);
}

void N1::OnFirstFrame() {
  Load();
  StartTask("CheckRes", CheckRes());
  StartTask("PointerReset", PointerReset());
}

void N1::Load() {
  auto& prefs = world().prefs();
  CheckPay();
  _boxIsOpen = biz::boxIsOpen.For(nName).Get(prefs) == 1;
  BoxIsOpen();
  _count = biz::bafIncome.For(nName).GetNonNegative(prefs, defaultCount);
  ++_changes;
  ShowTotal();
  ShowCoefficient();
  const int counter = biz::bafTotal.For(nName).Get(prefs);
  controls::SetText(bafTotal, std::to_string(counter));
  controls::SetFill(bafNextLevelCount, LevelFill(counter, biz::bafTotalPrev.For(nName).Get(prefs),
                                                 biz::bafNextLevelCount.For(nName).Get(prefs)));
  ShowUpgradeOffer();
  ShowIncome(StepIncomeNow());
  // Harvest pays from the store, so what CheckRes has added in memory is written there too.
  biz::total.For(nName).Set(prefs, _currentTotal);
  _boxIsOpen = biz::boxIsOpen.For(nName).Get(prefs) == 1;
  CheckPay();
}

engine::Task N1::CheckRes() {
  for (;;) {
    // After a cycle end a business run by hand earns nothing more until Harvest sets `_one`.
    if (_x10 || _one) {
      _currentTotal += StepIncomeNow();
      ++_changes;
      // Marks this second as paid, so that TimeContinue does not credit it again.
      Keys().timeRecorded.Set(world().prefs(), world().clock().Now());
    }
    co_await engine::Wait(1);
  }
}

void N1::OnFrame() {
  LongClick();
  if (!_boxIsOpenCheck) BoxIsOpen();
  GetCoins();
  // The offer follows the buy amount toggle and, beyond one level, the balance.
  if (_boxIsOpen) {
    Offer();
    if (!_offerShown) ShowUpgradeOffer();
  }
}

void N1::GetCoins() {
  auto& prefs = world().prefs();
  const FrameKeys& keys = Keys();
  if (keys.built.Get(prefs) == 0) return;
  // A cycle is 10 units long: speed 0.5 at staff level 4 gives 2 a second, so five seconds. Staff
  // level 0 stands still.
  const float rate = std::min(speed * static_cast<float>(keys.peopleLevel.Get(prefs)), kMaxRate);
  _n += static_cast<float>(world().time().deltaTime) * rate;
  controls::SetValue(slider, _n);
  // A cycle that ends with nothing earned yet stays past the end and finishes on a later frame,
  // once CheckRes has credited something.
  if (_n > kCycleEnd && (_x10 || _one) && _currentTotal.Sign() > 0) {
    controls::Play(anim, "show");
    controls::Play(anim, "N");
    _one = false;
    // One run by hand keeps `_n` past the end until it is collected.
    if (_x10) _n = 0;
    controls::Show(bgTotal, true);
    ShowTotal();
    // The bubble's amount has to be in the store, because that is where Harvest takes it from.
    keys.total.Set(prefs, _currentTotal);
    // Written after the reset: an automated business resumes from 0, while one run by hand reloads
    // past the end and so shows its uncollected bubble again.
    keys.progress.Set(prefs, WriteProgress(_n));
  }
  keys.lastActivity.Set(prefs, world().clock().Now());
}

void N1::Harvest() {
  auto& prefs = world().prefs();
  const FrameKeys& keys = Keys();
  // Views of stored texts: each holds until its own key is written.
  const std::string_view stored = keys.total.View(prefs);
  // A second press finds the zero written at the end of this method and stops before it counts as
  // a collection or plays a sound.
  if (stored == "0") return;
  const int collections = keys.collections.Get(prefs);
  keys.collections.Add(prefs, 1);
  const int step = keys.step.Get(prefs);
  // `collections` was read before the count went up, so the second collection is the first that
  // can move step 1 to 2.
  if (collections >= 1 && step == 1) keys.step.Set(prefs, 2);
  controls::Show(bgTotal, false);
  controls::PlayOnce(fx, coins);
  const BigNum amount(stored);
  BigNum energyNow(keys.energy.View(prefs));
  energyNow += amount;
  keys.energy.Set(prefs, energyNow);
  CountEnergyEarned(prefs, keys.earned, amount);
  const std::string_view after = keys.energy.View(prefs);
  // Compares the length of the text: a balance of 100 passes, 99 does not.
  if (step == 6 && after.size() >= 3) keys.step.Set(prefs, 7);
  ShowEnergy(after);
  controls::SetText(total, "");
  controls::Play(anim, "one");
  controls::Play(animEnergy, "Energy");
  // Together with `_one`, lets a business run by hand earn and finish a cycle again.
  _n = 0;
  _one = true;
  _currentTotal = BigNum(0);
  ++_changes;
  keys.total.Set(prefs, BigNum(0));
}

void N1::ShowEnergy(std::string_view energyText) { controls::SetText(energy, ToKMB::GetNumber(energyText)); }

void N1::ShowTotal() {
  _currentTotal.Print(_text);
  controls::SetText(total, ToKMB::GetNumber(_text));
}

std::string N1::IncomeText(const BigNum& perSecond) { return ToKMB::GetNumber(perSecond.ToString()) + ShownText("common.perSecond", " / sec"); }

void N1::ShowIncome(const BigNum& perSecond) { controls::SetText(bafIncome, IncomeText(perSecond)); }

namespace {
// The two methods below return references, so their zero must outlive the call.
const BigNum kNothing;
}  // namespace

const BigNum& N1::IncomePerSecond() {
  if (Keys().built.Get(world().prefs()) == 0) return kNothing;
  return StepIncomeNow();
}

const BigNum& N1::Waiting() {
  if (Keys().built.Get(world().prefs()) == 0) return kNothing;
  return _currentTotal;
}

void N1::ShowCoefficient() {
  controls::SetText(bafLevel, "X" + std::to_string(biz::coefficient.For(nName).Get(world().prefs())));
}

void N1::CheckPay() {
  const bool built = biz::built.For(nName).Get(world().prefs()) != 0;
  _status = !built;
  controls::Show(harvest, built);
  controls::Show(popUpBuild, !built);
  controls::Show(isPay, !built);
}

void N1::IfX10() { _x10 = biz::x10.For(nName).Get(world().prefs()) == 1; }

void N1::TimeBoost(const std::string& sec) {
  int64_t t = 0;
  if (__builtin_add_overflow(world().clock().Now(), ReadSeconds(sec), &t)) {
    throw std::overflow_error("time skip of " + sec + " seconds is out of range");
  }
  // Credits from the last recorded second up to the skipped-to time: a skip of 3600 with a record
  // one second old pays 3601 seconds, and only if the business is automated.
  TimeContinue(std::to_string(t));
  ShowTotal();
  // Set after TimeContinue, which reloads `_n` from the store. GetCoins ends a cycle only beyond
  // 10, so its own step for this frame has to carry `_n` over.
  _n = kCycleEnd;
  GetCoins();
}

// `clickDuration` is not registered, so it keeps its one value from the header for every business.
void N1::Describe(engine::Describer<N1>& d) {
  d.Field("popUpBuild", &N1::popUpBuild)
      .Field("harvest", &N1::harvest)
      .Field("harvestBlock", &N1::harvestBlock)
      .Field("upgradeBlock", &N1::upgradeBlock)
      .Field("box", &N1::box)
      .Field("isPay", &N1::isPay)
      .Field("built", &N1::built)
      .Field("up", &N1::up)
      .Field("coins", &N1::coins)
      .Field("fx", &N1::fx)
      .Field("expAnim", &N1::expAnim)
      .Field("total", &N1::total)
      .Field("energy", &N1::energy)
      .Field("bgTotal", &N1::bgTotal)
      .Field("bafTotal", &N1::bafTotal)
      .Field("bafIncome", &N1::bafIncome)
      .Field("bafPrice", &N1::bafPrice)
      .Field("bafCount", &N1::bafCount)
      .Field("bafLevel", &N1::bafLevel)
      .Field("bafNextLevelCount", &N1::bafNextLevelCount)
      .Field("slider", &N1::slider)
      .Field("nName", &N1::nName)
      .Field("speed", &N1::speed)
      .Field("defaultCount", &N1::defaultCount)
      .Field("percentageProfit", &N1::percentageProfit)
      .Field("percentagePumping", &N1::percentagePumping)
      .Field("defaultBuffPrice", &N1::defaultBuffPrice)
      .Field("defaultBuffIncome", &N1::defaultBuffIncome)
      .Field("buffIncomeMIN", &N1::buffIncomeMIN)
      .Field("cost", &N1::cost)
      .Field("anim", &N1::anim)
      .Field("animEnergy", &N1::animEnergy)
      .Operation("TimeContinue", &N1::TimeContinue)
      .Operation("Load", &N1::Load)
      .Operation("Harvest", &N1::Harvest)
      .Operation("Pay", &N1::Pay)
      .Operation("Upgrade", &N1::Upgrade)
      .Operation("BoxOpen", &N1::BoxOpen)
      .Operation("TouchOn", &N1::TouchOn)
      .Operation("TouchOff", &N1::TouchOff)
      .Operation("TimeBoost", &N1::TimeBoost);
}
