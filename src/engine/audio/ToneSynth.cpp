/*
 * Fills a buffer with a sine, scaling each sample by a short rise and a long fade. A zero or
 * negative length gives an empty buffer.
 */
#include "engine/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::vector<int16_t> SynthesizeTone(const ToneShape& shape, int sampleRate) {
  const auto count = static_cast<size_t>(std::max(0.0f, shape.seconds) * static_cast<float>(sampleRate));
  std::vector<int16_t> samples(count);
  if (count == 0) return samples;
  // At 44100 Hz the rise takes 220.5 samples, but never more than a quarter of the tone: 100
  // samples for a tone of 400.
  const double attack = std::min<double>(0.005 * sampleRate, static_cast<double>(count) / 4);
  const double endHz = shape.endHz > 0 ? shape.endHz : shape.hz;
  const double peak = std::clamp(shape.peak, 0.0f, 1.0f) * 32767.0;
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(count);
    const double fade = (1 - u) * (1 - u);
    const double rise = attack > 0 ? std::min(1.0, static_cast<double>(i) / attack) : 1.0;
    samples[i] = static_cast<int16_t>(std::lround(peak * rise * fade * std::sin(phase)));
    // Adding up small steps keeps the wave unbroken while the pitch moves.
    phase += 2 * std::numbers::pi * (shape.hz + (endHz - shape.hz) * u) / sampleRate;
    if (phase > 2 * std::numbers::pi) phase -= 2 * std::numbers::pi;
  }
  return samples;
}

}  // namespace engine
