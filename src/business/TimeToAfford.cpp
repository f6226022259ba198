#include "business/TimeToAfford.h"

#include <utility>

#include "business/Affordable.h"
#include "business/IncomeTotal.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "localisation/ShownText.h"

std::string TimeToAfford::Told(const AffordTime& time) {
  using Kind = AffordTime::Kind;
  switch (time.kind) {
    case Kind::paid:
      return "";
    case Kind::collect:
      return ShownText("afford.collect", "collect to pay");
    case Kind::in:
      return FillIn(ShownText("afford.in", "in {time}"), {{"time", ShownDuration(time.seconds)}});
    case Kind::far:
      return ShownText("afford.far", "in over a day");
    case Kind::noIncome:
      return ShownText("afford.noIncome", "no income yet");
  }
  return "";
}

namespace {
const BigNum kNone;
}  // namespace

void TimeToAfford::Figure::Take(std::string_view seen) {
  if (read && seen == text) return;
  text.assign(seen);
  read = false;
}

void TimeToAfford::Figure::Read() {
  if (read) return;
  number.Assign(text);
  read = true;
}

// Allocates nothing while the time stays as told (the offers of a new game, paid controls); a
// time that counts down is written anew each second.
void TimeToAfford::Refresh() {
  if (!affordable || affordable->rubies || !object().activeInHierarchy()) return;
  _balance.Take(_energy.View(world().prefs()));
  _price.Take(affordable->Price());
  _balance.Read();
  _price.Read();
  const AffordTime time = _timer.Of(_price.number, _balance.number, income ? income->WaitingNow() : kNone,
                                    income ? income->PerSecondNow() : kNone);
  if (_told && time == _shown) return;
  _shown = time;
  _told = true;
  const bool telling = _shown.kind != AffordTime::Kind::paid;
  controls::SetText(text, Told(_shown));
  if (text) controls::Show(&text->object(), telling);
  controls::Show(hides, !telling);
}

void TimeToAfford::OnFirstFrame() { StartTask("Follow", Follow()); }

// Shown again (a card after a modernization): told at once rather than at the next second.
void TimeToAfford::OnShow() {
  if (_told) Refresh();
}

// A purchase or a collection changes the balance or the price: told again in that frame, so
// the time never stands beside a control that can be paid. The second's telling comes here too,
// after the frame's steps, so that every control tells from the same sums.
void TimeToAfford::OnLateFrame() {
  if (std::exchange(_due, false)) return Refresh();
  if (!_told || !affordable) return;
  // The balance and the price are stored or planned from what is stored: while nothing stored
  // changed since the last look, neither did.
  const auto& prefs = world().prefs();
  if (prefs.changes() == _lookedAt) return;
  _lookedAt = prefs.changes();
  if (_energy.View(prefs) != _balance.text || affordable->Price() != _price.text) Refresh();
}

engine::Task TimeToAfford::Follow() {
  for (;;) {
    _due = true;
    co_await engine::Wait(1);
  }
}

void TimeToAfford::Describe(engine::Describer<TimeToAfford>& d) {
  d.Field("affordable", &TimeToAfford::affordable)
      .Field("income", &TimeToAfford::income)
      .Field("text", &TimeToAfford::text)
      .Field("hides", &TimeToAfford::hides)
      .Operation("Refresh", &TimeToAfford::Refresh);
}
