#include "app/demo/DemoCounter.h"

#include <algorithm>
#include <cstdint>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "state/Key.h"

namespace app {

namespace {
// The demo's own key. It is not part of the game's save, so it stays out of the game's key
// catalogue.
constexpr IntKey kDemoCount{"demoCount", 0};
}  // namespace

void DemoCounter::Describe(engine::Describer<DemoCounter>& d) {
  d.Field("display", &DemoCounter::display)
      .Field("feedback", &DemoCounter::feedback)
      .Field("feedbackClip", &DemoCounter::feedbackClip)
      .Operation("Add", &DemoCounter::Add)
      .Operation("AddMany", &DemoCounter::AddMany)
      .Operation("Reset", &DemoCounter::Reset);
}

void DemoCounter::OnBecomeLive() { Show(); }

void DemoCounter::Add() { AddMany(1); }

void DemoCounter::AddMany(int count) {
  // Held within an int, the kind the count is stored as.
  const int64_t sum = int64_t{kDemoCount.Get(world().prefs())} + count;
  kDemoCount.Set(world().prefs(), static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
  Show();
  if (feedback && !feedbackClip.empty()) feedback->Play(feedbackClip);
}

void DemoCounter::Reset() {
  kDemoCount.Delete(world().prefs());
  Show();
}

void DemoCounter::Show() {
  if (display) display->text = std::to_string(kDemoCount.Get(world().prefs()));
}

}  // namespace app
