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
    _rise = _to - _from;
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
  if (share >= 1) {
    _shown = _to;
    _counting = false;
    controls::SetText(text, ToKMB::GetNumber(_target));
    return;
  }
  _shown = _rise;
  _shown *= static_cast<int64_t>(1000 * eased);
  _shown /= _thousand;
  _shown += _from;
  _shown.Print(_digits);
  controls::SetText(text, ToKMB::GetNumber(_digits));
}

void CountUp::Describe(engine::Describer<CountUp>& d) {
  d.Field("text", &CountUp::text).Field("seconds", &CountUp::seconds);
}
