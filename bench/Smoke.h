#pragma once
#include <cstdlib>

namespace bench {

// ctest runs every benchmark for a moment (ENERGY_IDLE_BENCH_SMOKE set) to show that it still
// builds and runs; a benchmark of a fixed length asks here.
inline bool SmokeRun() {
  const char* smoke = std::getenv("ENERGY_IDLE_BENCH_SMOKE");
  return smoke && *smoke;
}

inline int Iterations(int wanted) { return SmokeRun() ? 3 : wanted; }

}  // namespace bench
