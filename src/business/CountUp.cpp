#include "business/CountUp.h"

#include <algorithm>

#include "business/SceneControls.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "state/Keys.h"
#include "state/ToKMB.h"

void CountUp::OnLateFrame() {
  const std::string_view stored = keys::energy.View(world().prefs());
  if (!_seen || stored != _target) {
    const BigNum next = BigNum::Parse(stored);
    _counting = _seen && next > _shown && seconds > 0;
    _from = _counting ? _shown : next;
    _to = next;
    _shown = _from;
    _target.assign(stored);
    _elapsed = 0;
    _seen = true;
  }
  if (!_counting) return;
  _elapsed += world().time().deltaTime;
  const double share = std::min(_elapsed / seconds, 1.0);
  // Eased out: quick at first, settling on the new balance.
  const double eased = 1 - (1 - share) * (1 - share);
  _shown = share >= 1 ? _to : _from + (_to - _from) * BigNum(static_cast<int64_t>(1000 * eased)) / BigNum(1000);
  if (share >= 1) _counting = false;
  controls::SetText(text, ToKMB::GetNumber(share >= 1 ? _target : _shown.ToString()));
}

void CountUp::Describe(engine::Describer<CountUp>& d) {
  d.Field("text", &CountUp::text).Field("seconds", &CountUp::seconds);
}
