#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Uniform draws that come out the same with every standard library, so that a seeded run
// replays alike on the desktop, a phone and in the browser: the engine is the fixed 64-bit
// Mersenne Twister, and the draws from it are our own (the standard's distributions differ
// from one library to the next). Range(lo, hi) includes lo and excludes hi; equal (or
// inverted) bounds give lo.
class Random {
 public:
  explicit Random(uint64_t seed = std::random_device{}()) : _engine(seed) {}
  void Seed(uint64_t seed) { _engine.seed(seed); }
  int Range(int lo, int hi);
  float Range(float lo, float hi);

 private:
  // A whole number in [0, count), without the bias of a plain modulo (Lemire's method).
  uint32_t Below(uint32_t count);

  std::mt19937_64 _engine;
};

}  // namespace engine
