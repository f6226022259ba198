#include "business/Boost.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "state/Keys.h"
#include "localisation/ShownText.h"
#include "state/ParseError.h"

namespace {
constexpr double kFullBar = 43200;  // 12 hours
}  // namespace

void Boost::OnFirstFrame() { StartTask("Init", Init()); }

engine::Task Boost::Init() {
  for (;;) {
    auto& prefs = world().prefs();
    const int64_t now = world().clock().Now();
    const int64_t end = BoostEnd(prefs, now);
    const bool running = now < end;
    keys::boost.Set(prefs, running ? 2 : 1);
    controls::Show(label, running);
    // Once the boost is over the bar and the text keep their last values.
    if (running) {
      // More than 12 hours left shows a full bar; the fill of an image ends at 1.
      controls::SetFill(slider, static_cast<float>(std::min(static_cast<double>(end - now) / kFullBar, 1.0)));
      controls::SetText(tText, ShownDuration(end - now));
    }
    co_await engine::Wait(1);
  }
}

int64_t BoostEnd(const engine::PrefStore& prefs, int64_t now) {
  try {
    return keys::timeBoost.Get(prefs, now);
  } catch (const ParseError& e) {
    prefs.Report(fmt::format("{}; the boost reads as over", e.what()));
    return now;
  }
}

void Boost::Describe(engine::Describer<Boost>& d) {
  d.Field("slider", &Boost::slider).Field("tText", &Boost::tText).Field("label", &Boost::label);
}
