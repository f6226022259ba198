#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "app/simulate/Simulation.h"

namespace sim {

struct SimulateRequest {
  SimulationOptions run;
  std::optional<std::filesystem::path> csv, milestones, plot;
  bool requireTargets = false;  // a missed pacing target makes the run fail
};

// `energy-idle simulate`: runs the simulation, writes the files asked for, and prints a summary
// and the pacing targets to `out`; progress and errors go to `err`. Returns 0; 1 when targets
// are required and the run missed one; 2 when the run cannot be made or a file cannot be written.
int SimulateTool(const SimulateRequest& request, std::ostream& out, std::ostream& err);

}  // namespace sim
