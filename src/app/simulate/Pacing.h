#pragma once
#include <string>
#include <vector>

namespace sim {

class RunRecord;

// One pacing target judged on a run of active play.
struct PacingResult {
  std::string target;  // "second business within 3 minutes"
  bool met = false;
  std::string detail;  // what the run showed: "63 s", "longest wait 4 m. 10 s"
};

// The pacing the scene values are chosen for, judged on a run of `seconds` of active play by a
// player who watches a rewarded video now and then or never (the level and modernization
// targets differ). A target that lies beyond the run is left out.
std::vector<PacingResult> JudgePacing(const RunRecord& record, double seconds, bool watchesVideos);

}  // namespace sim
