#pragma once
#include <cstdint>
#include <vector>

namespace engine {

struct ToneShape {
  float hz = 440;
  float endHz = 0;  // 0: no glide
  float seconds = 0.1f;
  float peak = 0.5f;  // of full scale: leaves room for a few sounds at once
};

// A mono 16-bit sine with a few milliseconds of attack (no click) and a fade-out to silence
// over its whole length; the pitch glides linearly to `endHz` when that is set.
std::vector<int16_t> SynthesizeTone(const ToneShape& shape, int sampleRate);

}  // namespace engine
