#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Uniform draws. Range(lo, hi) includes lo and excludes hi; equal (or inverted) bounds give lo.
class Random {
 public:
  explicit Random(uint64_t seed = std::random_device{}()) : _engine(seed) {}
  void Seed(uint64_t seed) { _engine.seed(seed); }
  int Range(int lo, int hi);
  float Range(float lo, float hi);

 private:
  std::mt19937_64 _engine;
};

}  // namespace engine
