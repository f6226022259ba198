#include "business/Clock.h"

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/ui/SceneControls.h"

namespace {
constexpr double kShownFor = 5;  // seconds
}  // namespace

void Clock::On() {
  controls::Show(clockObject, true);
  if (clock) clock->Stop();
  controls::Play(clock, "Clock");
  // Each call hides on its own schedule, so an earlier call may hide the clock early.
  StartTask("HideLater", HideLater());
}

engine::Task Clock::HideLater() {
  co_await engine::Wait(kShownFor);
  controls::Show(clockObject, false);
}

void Clock::Describe(engine::Describer<Clock>& d) {
  d.Field("clockObject", &Clock::clockObject).Field("clock", &Clock::clock).Operation("On", &Clock::On);
}
