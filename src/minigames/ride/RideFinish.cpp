/*
 * Times a ride and shows the result at the gate. OnPhysicsStep adds up fixed steps from the first
 * one that sees the car move, and keeps counting if it stops; the car's first entry sets
 * _finished, which ends both the clock and further entries.
 */
#include "minigames/ride/RideFinish.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "minigames/ride/TouchHoldAccelerate.h"
#include "state/Keys.h"

std::string RideTimeText(float seconds) {
  // Rounding the whole time first lets the carry reach the minutes: 59.996 becomes 6000
  // hundredths, shown as "1:00.00".
  const auto hundredths = static_cast<long long>(std::lround(std::max(seconds, 0.0f) * 100));
  return fmt::format("{}:{:02}.{:02}", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
}

void RideFinish::OnPhysicsStep() {
  if (!car || _finished) return;
  _started = _started || car->move;
  if (_started) _time += static_cast<float>(world().time().fixedDeltaTime);
}

void RideFinish::OnTriggerEnter(engine::Object& other) {
  if (_finished || !car) return;
  // The entering object may be a child of the car, so its parents are searched too.
  const engine::Object* part = &other;
  while (part && part != &car->object()) part = part->parent();
  if (!part) return;  // not the car (a domino, a gem)
  _finished = true;
  engine::PrefStore& prefs = world().prefs();
  const float best = keys::rideBestTime.Get(prefs);
  // A stored best of 0 or less counts as none, so any time replaces it.
  if (!(best > 0) || _time < best) keys::rideBestTime.Set(prefs, _time);
  controls::SetText(timeText, RideTimeText(_time));
  controls::SetText(bestText, RideTimeText(keys::rideBestTime.Get(prefs)));
  controls::Show(panel, true);
  controls::PlayOnce(source, cheer);
}

void RideFinish::Describe(engine::Describer<RideFinish>& d) {
  d.Field("car", &RideFinish::car)
      .Field("panel", &RideFinish::panel)
      .Field("timeText", &RideFinish::timeText)
      .Field("bestText", &RideFinish::bestText)
      .Field("source", &RideFinish::source)
      .Field("cheer", &RideFinish::cheer);
}
