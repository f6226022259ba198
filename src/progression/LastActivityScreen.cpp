#include "progression/LastActivityScreen.h"

#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "screens/NoticeQueue.h"
#include "state/BigNum.h"
#include "state/Keys.h"
#include "localisation/ShownText.h"
#include "state/ToKMB.h"

void LastActivityScreen::OnBecomeLive() {
  const auto& prefs = world().prefs();
  const int64_t now = world().clock().Now();
  // A stored time far from now must not wrap the difference.
  int64_t away = 0;
  if (__builtin_sub_overflow(now, keys::timeOfLastActivity.Get(prefs, now), &away))
    away = std::numeric_limits<int64_t>::max();
  if (away > awaySeconds && back) NoticeQueue::Show(world(), back);
  BigNum total;
  for (int32_t i = 0; i < countBuildings; ++i) {
    const std::string prefix = keys::BusinessPrefix(i);
    if (keys::business::built.For(prefix).Get(prefs) != 0) total = total + keys::business::total.For(prefix).Get(prefs);
  }
  controls::SetText(time, ShownDuration(away));
  controls::SetText(totalUI, ToKMB::GetNumber(total.ToString()));
}

void LastActivityScreen::Describe(engine::Describer<LastActivityScreen>& d) {
  d.Field("countBuildings", &LastActivityScreen::countBuildings)
      .Field("back", &LastActivityScreen::back)
      .Field("time", &LastActivityScreen::time)
      .Field("totalUI", &LastActivityScreen::totalUI);
}
