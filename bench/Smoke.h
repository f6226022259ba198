#pragma once
#include <cstdlib>

namespace bench {

// ctest runs every benchmark for a moment (ENERGY_IDLE_BENCH_SMOKE set) to show that it still
// builds and runs; a benchmark with a fixed number of iterations asks here how many to run.
inline int Iterations(int wanted) {
  const char* smoke = std::getenv("ENERGY_IDLE_BENCH_SMOKE");
  return smoke && *smoke ? 3 : wanted;
}

}  // namespace bench
