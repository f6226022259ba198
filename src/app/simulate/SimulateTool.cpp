/*
 * Carries one simulation request from the run to an exit code. SimulateTool plays the whole run
 * first, then writes the files asked for, draws the plot from a CSV, and last hands the record to
 * PrintSummary, whose verdict on the pacing targets can still make the result a failure. An
 * exception from any of these steps ends as one line on `err`.
 */
#include "app/simulate/SimulateTool.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cmath>
#include <ostream>

#include "app/StopSignals.h"
#include "app/Version.h"
#include "app/simulate/Pacing.h"
#include "app/simulate/Plot.h"
#include "state/MTime.h"
#include "state/ToKMB.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// Returns whether every target judged was met.
bool PrintSummary(const SimulateRequest& request, const RunRecord& record, std::ostream& out) {
  const SimulationOptions& run = request.run;
  // back() needs at least one sample: Simulate adds one after its loop, so even a run stopped at
  // once has it.
  const Sample& last = record.samples().back();
  // What was played: less than asked when the run ended at its `until` milestone.
  const double played = last.seconds;
  out << fmt::format("{} player, {} of game time, seed {}\n", run.strategy, MTime::GetTime(std::llround(played)),
                     run.seed);
  out << fmt::format("end: energy {}, income {} / sec, {} businesses, level {}, {} rubies, {} modernizations\n",
                     ToKMB::GetNumber(last.energy.ToString()), ToKMB::GetNumber(last.incomePerSecond.ToString()),
                     last.businesses, last.level, last.rubies, last.modernizations);
  out << fmt::format("videos watched: {}, chests opened: {}, staff levels raised: {}, lives tapped: {}\n",
                     record.videos().size(), record.chestsOpened(), record.staffRaised(), record.livesTapped());
  out << "milestones:\n";
  for (const Milestone& m : record.milestones())
    out << fmt::format("  {:>8}  {}\n", MTime::GetTime(std::llround(m.seconds)), m.what);
  if (!record.failures().empty()) {
    out << fmt::format("the game logged {} failures, the first: {}\n", record.failures().size(),
                       record.failures().front());
  }
  out << "pacing (the targets are set for the greedy player):\n";
  // Stays true when no target is judged, so a run too short for any of them does not fail.
  bool allMet = true;
  // Judged on the time played: if 7200 s were asked for and `until` came at 63 s, the targets are
  // judged on 63 s.
  for (const PacingResult& result : JudgePacing(record, played, run.play.videoEvery > 0)) {
    out << fmt::format("  {:<6} {}: {}\n", result.met ? "met" : "MISSED", result.target, result.detail);
    allMet = allMet && result.met;
  }
  return allMet;
}

}  // namespace

int SimulateTool(const SimulateRequest& request, std::ostream& out, std::ostream& err) {
  try {
    const RunRecord record = Simulate(request.run, err);
    if (request.csv) record.WriteCsv(*request.csv);
    if (request.milestones) record.WriteMilestones(*request.milestones);
    if (request.plot) {
      // gnuplot reads the CSV: without --csv it goes to a file of its own for the time of the plot.
      const fs::path csv =
          request.csv.value_or(fs::temp_directory_path() / fmt::format("energy-idle-plot-{}.csv", getpid()));
      // With a CSV path in the request the file was already written above. The process id in the
      // temporary name keeps simulations running side by side apart.
      if (!request.csv) record.WriteCsv(csv);
      PlotRun(csv, *request.plot, fmt::format("{} player, seed {}", request.run.strategy, request.run.seed));
      if (!request.csv) fs::remove(csv);
    }
    const bool allMet = PrintSummary(request, record, out);
    // Checked before the targets, so a stopped run returns its stop code even if it also missed a
    // required target; 0 lets the normal result through.
    if (const int stopped = app::StopExitCode()) return stopped;  // a run cut short still writes what it played
    if (request.requireTargets && !allMet) {
      err << app::kGameName << " simulate: a pacing target was missed\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    err << app::kGameName << " simulate: " << e.what() << '\n';
    return 2;
  }
}

}  // namespace sim
