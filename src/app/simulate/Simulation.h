#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/simulate/RunRecord.h"
#include "app/simulate/Strategy.h"

namespace sim {

struct SimulationOptions {
  std::filesystem::path assetsDir;
  std::string strategy = "greedy";
  StrategyOptions play;
  double seconds = 3 * 3600;  // game time to simulate
  uint64_t seed = 1;
  // Frames per second of game time. Cycles last a second or more, so 10 loses nothing of the
  // economy and runs six times faster than the window's 60.
  int fps = 10;
  double sampleEvery = 0;  // seconds between two samples; 0: about 1,000 samples a run
  // A milestone that ends the run early once reached ("business N21"); empty: none.
  std::string until;
};

// Plays the main scene, headless on a fresh save of its own, with one strategy for the given
// game time (less when the `until` milestone comes first or Ctrl-C stops it). Progress lines go to `progress` about every two seconds of real time.
RunRecord Simulate(const SimulationOptions& options, std::ostream& progress);

}  // namespace sim
