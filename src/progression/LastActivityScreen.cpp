/*
 * Works out the welcome-back figures each time it becomes live. The time away comes from the clock
 * and the stored last activity, the waiting total from stored business amounts, and the earnings
 * from the N1 components in the scene, whose credits SumUpTheAbsence copies into _earned and
 * _earnedSum for ShowSummary. The texts are filled even when the absence is too short for the
 * screen to be queued.
 */
#include "progression/LastActivityScreen.h"

#include <limits>

#include "business/N1.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "localisation/ShownText.h"
#include "screens/NoticeQueue.h"
#include "state/BigNum.h"
#include "state/Keys.h"
#include "state/ToKMB.h"

void LastActivityScreen::OnBecomeLive() {
  const auto& prefs = world().prefs();
  const int64_t now = world().clock().Now();
  // A stored time far from now must not wrap the difference.
  int64_t away = 0;
  // With nothing stored the default is now, which gives 0. The builtin returns true when the exact
  // difference does not fit, as with a hugely negative stored time, and that counts as the longest
  // absence.
  if (__builtin_sub_overflow(now, keys::timeOfLastActivity.Get(prefs, now), &away))
    away = std::numeric_limits<int64_t>::max();
  // Exactly 300 seconds is not enough, and a stored time in the future gives a negative value,
  // which queues nothing either.
  if (away > awaySeconds && back) NoticeQueue::Show(world(), back);
  BigNum total;
  for (int32_t i = 0; i < countBuildings; ++i) {
    const std::string prefix = keys::BusinessPrefix(i);
    if (keys::business::built.For(prefix).Get(prefs) != 0) total = total + keys::business::total.For(prefix).Get(prefs);
  }
  controls::SetText(time, ShownDuration(away));
  controls::SetText(totalUI, ToKMB::GetNumber(total.ToString()));
  SumUpTheAbsence();
  ShowSummary();
}

void LastActivityScreen::SumUpTheAbsence() {
  std::vector<N1*> businesses;
  world().root().CollectComponents(businesses);
  const auto& prefs = world().prefs();
  // Started afresh, so becoming live again does not count earlier credits twice.
  _earned.clear();
  _earnedSum = BigNum(0);
  for (int32_t i = 0; i < countBuildings; ++i) {
    const std::string prefix = keys::BusinessPrefix(i);
    if (keys::business::built.For(prefix).Get(prefs) == 0) continue;
    for (const N1* business : businesses) {
      if (business->nName != prefix || business->awayCredit().Sign() <= 0) continue;
      _earned.push_back({prefix, business->awayCredit()});
      _earnedSum += business->awayCredit();
    }
  }
}

void LastActivityScreen::ShowSummary() {
  controls::Show(earnedBlock, !_earned.empty());
  // With three earners and five rows, rows 0 to 2 are filled and 3 and 4 hidden.
  for (size_t i = 0; i < earnedRows.size(); ++i) {
    engine::Object* row = earnedRows[i];
    if (!row) continue;
    const bool used = i < _earned.size();
    controls::Show(row, used);
    if (!used) continue;
    const Earned& e = _earned[i];
    if (engine::Object* name = row->Find("Name"))
      controls::SetText(name->GetComponent<engine::Text>(), ShownText("business." + e.prefix, e.prefix));
    if (engine::Object* amount = row->Find("Amount"))
      controls::SetText(amount->GetComponent<engine::Text>(), "+" + ToKMB::GetNumber(e.amount.ToString()));
  }
  controls::SetText(earnedTotal, "+" + ToKMB::GetNumber(_earnedSum.ToString()));
}

void LastActivityScreen::Describe(engine::Describer<LastActivityScreen>& d) {
  d.Field("countBuildings", &LastActivityScreen::countBuildings)
      .Field("back", &LastActivityScreen::back)
      .Field("time", &LastActivityScreen::time)
      .Field("totalUI", &LastActivityScreen::totalUI)
      .Field("earnedRows", &LastActivityScreen::earnedRows)
      .Field("earnedTotal", &LastActivityScreen::earnedTotal)
      .Field("earnedBlock", &LastActivityScreen::earnedBlock);
}
