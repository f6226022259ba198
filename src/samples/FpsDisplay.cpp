/*
 * Adds up frames and their durations until `interval` is reached, writes the average rate and
 * starts the next window from zero.
 */
#include "samples/FpsDisplay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace {
#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif
}  // namespace

void FpsDisplay::OnBecomeLive() {
  if (!kDebugBuild) object().SetActive(false);
}

void FpsDisplay::OnFrame() {
  _time += world().time().deltaTime;
  ++_frames;
  // The second test prevents a division by zero when `interval` is 0 and no time has passed.
  if (_time < interval || _time <= 0) return;
  // 31 frames in 0.52 seconds make 59.6, shown as "60 FPS".
  if (text) text->text = fmt::format("{} FPS", std::lround(_frames / _time));
  _time = 0;
  _frames = 0;
}

void FpsDisplay::Describe(engine::Describer<FpsDisplay>& d) {
  d.Field("text", &FpsDisplay::text).Field("interval", &FpsDisplay::interval);
}
