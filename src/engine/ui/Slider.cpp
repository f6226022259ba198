/*
 * Maps a slider's value to a share of its range and back, and mirrors that share into an optional
 * fill image. The range may run backwards, with `minValue` above `maxValue`.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace engine {

float Slider::Fit(float v) const {
  // std::clamp needs its bounds in order, so a reversed range is sorted first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. From 10 down to 0, a value of 7.5 gives 0.25.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// With whole numbers from 0 to 10, a share of 0.26 gives 2.6, rounded to 3.
float Slider::ValueAt(float share) const {
  return Fit(minValue + std::clamp(share, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::SyncFill() {
  if (!fillImage) return;
  fillImage->fillAmount = normalizedValue();
  fillImage->fillVertical = vertical;
}

void Slider::OnBecomeLive() { SyncFill(); }

// Game code often writes `value` directly; the fill image catches up before the frame is drawn.
void Slider::OnLateFrame() { SyncFill(); }

void Slider::Describe(Describer<Slider>& d) {
  d.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("value", &Slider::value)
      .Field("interactable", &Slider::interactable)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("vertical", &Slider::vertical)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Field("backgroundColor", &Slider::backgroundColor)
      .Field("fillColor", &Slider::fillColor)
      .Field("shape", &Slider::shape)
      .Field("fillImage", &Slider::fillImage)
      .Operation("SetValue", &Slider::SetValue);
}

}  // namespace engine
