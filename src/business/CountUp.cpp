#include "business/CountUp.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "state/Keys.h"
#include "state/ToKMB.h"

// A roll already under way starts again from what it shows, so it picks up from there at `Go`.
void CountUp::Wait() {
  _waitLeft = waitSeconds;
  if (!_counting) return;
  _from = _shown;
  _rise = _to - _from;
  _elapsed = 0;
}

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
  const double dt = world().time().deltaTime;
  if (_waitLeft > 0) {
    _waitLeft -= dt;
    if (_counting) ShowRoll();  // another writer may have put the new balance there meanwhile
    return;
  }
  if (!_counting) return;
  _elapsed += dt;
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
  ShowRoll();
}

void CountUp::ShowRoll() {
  _shown.Print(_digits);
  controls::SetText(text, ToKMB::GetNumber(_digits));
}

void CountUp::Describe(engine::Describer<CountUp>& d) {
  d.Field("text", &CountUp::text)
      .Field("seconds", &CountUp::seconds)
      .Field("waitSeconds", &CountUp::waitSeconds)
      .Operation("Wait", &CountUp::Wait)
      .Operation("Go", &CountUp::Go);
}
