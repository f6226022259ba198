#include "progression/Level.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "progression/CountOf.h"
#include "screens/NoticeQueue.h"
#include "services/AnalyticsService.h"
#include "state/Keys.h"

using controls::SetFill;
using controls::SetText;

int32_t Level::ExpToLeave(int32_t level) {
  switch (level) {
    case 1:
      return 10;
    case 2:
      return 5;
    case 3:
      return 8;
    default:
      return level >= 4 && level <= maxLevel ? 25 + 20 * (level - 4) : 0;
  }
}

void Level::OnBecomeLive() {
  _analytics = world().service<AnalyticsService>();
  Report("GameOpen");
  StartTask("CheckLevel", CheckLevel());
  GrantStartupGiftIfDue();
}

// The gift has its own flag: "freeRubies" also holds the rubies of a pending life or ad offer,
// so testing it for 0 granted the gift again on every start without an offer. A save that has
// ever stored "freeRubies" comes from before the flag and has had its gift; one that holds
// "rubies" has had it too (the gift stores them), so a flag lost to a damaged row gives none.
void Level::GrantStartupGiftIfDue() {
  auto& prefs = world().prefs();
  if (keys::startupGiftGranted.Has(prefs) || keys::freeRubies.Has(prefs) || keys::rubies.Has(prefs)) return;
  keys::startupGiftGranted.Set(prefs, 1);
  keys::rubies.Add(prefs, startupGift);
}

engine::Task Level::CheckLevel() {
  for (;;) {
    // A stored value that does not read skips this step only; the watch recovers once it does.
    world().GuardEachStep(this, "CheckLevel", [this] { CheckExp(); });
    co_await engine::Wait(1);
  }
}

void Level::CheckExp() {
  auto& prefs = world().prefs();
  keys::energy.Read(prefs, _energy);
  if (_energy.Sign() < 0) {
    world().log().Write(fmt::format("stored \"energy\" was below zero ({}); it is set to 0", _energy.ToString()));
    keys::energy.Set(prefs, BigNum(0));
    Report("Энергия ушла в минус");
  }
  const int32_t level = keys::level.Get(prefs);
  const int32_t exp = keys::exp.Get(prefs);
  const int32_t target = _target.Get(prefs);
  SetText(levelUI, std::to_string(level));
  SetText(expCount, CountOf(exp, target));
  SetFill(nextLevelTotal, static_cast<float>(exp) / static_cast<float>(target));
  // The fixed table decides, not the stored target; one level per step, the rest carries over.
  if (level >= 1 && level < maxLevel && exp >= ExpToLeave(level)) LevelUp(ExpToLeave(level + 1));
}

void Level::LevelUp(int32_t count) {
  auto& prefs = world().prefs();
  keys::exp.Add(prefs, -static_cast<int64_t>(keys::nextLevelCountExp.Get(prefs)));
  keys::nextLevelCountExp.Set(prefs, count);
  keys::level.Add(prefs, 1);
  keys::rubies.Add(prefs, rubiesPerLevel);
  if (levelUpUI) NoticeQueue::Show(world(), levelUpUI);
  SetText(nextLevelUI, std::to_string(keys::level.Get(prefs)));
  SendReportEvent();
}

void Level::SendReportEvent() {
  if (_analytics) _analytics->Report("LevelUp", std::to_string(keys::level.Get(world().prefs())), "Good");
}

void Level::Report(const char* event) {
  if (_analytics) _analytics->Report(event);
}

void Level::Describe(engine::Describer<Level>& d) {
  d.Field("levelUI", &Level::levelUI)
      .Field("nextLevelUI", &Level::nextLevelUI)
      .Field("expCount", &Level::expCount)
      .Field("nextLevelTotal", &Level::nextLevelTotal)
      .Field("levelUpUI", &Level::levelUpUI)
      .Operation("CheckExp", &Level::CheckExp)
      .Operation("LevelUp", &Level::LevelUp)
      .Operation("SendReportEvent", &Level::SendReportEvent);
}
