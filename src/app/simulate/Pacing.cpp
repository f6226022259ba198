/*
 * Judges a finished run against fixed pacing targets and returns one result for each target it
 * could decide: the target's text, whether it was met, and the measured value. Times are in
 * seconds from the start of the run. A target tied to an event is left out when the event is
 * absent and the run was too short to expect it, so short runs do not fail for what they never got
 * to.
 */
#include "app/simulate/Pacing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/simulate/RunRecord.h"
#include "state/MTime.h"

namespace sim {

namespace {

// Rounds to the nearest whole second for display only; the verdicts compare the unrounded times.
std::string Time(double seconds) { return MTime::GetTime(std::llround(seconds)); }

// The longest span between two of `times` (and from `from` to the first, and from the last to
// `until`), counting only what lies before `until`.
double LongestGap(std::vector<double> times, double from, double until) {
  // Works on its own copy, so filtering and sorting leave the caller's list alone. Times 100, 400
  // and 900 from 0 until 600 lose the 900 and leave gaps of 100, 300 and 200, so the answer is
  // 300.
  std::erase_if(times, [until](double t) { return t > until; });
  std::sort(times.begin(), times.end());
  double longest = 0, last = from;
  for (double t : times) {
    longest = std::max(longest, t - last);
    last = t;
  }
  // The wait after the last time counts too; with no times at all the result is the whole span.
  return std::max(longest, until - last);
}

// The limit is in seconds and inclusive.
struct ReachTarget {
  const char* target;
  const char* milestone;
  double atMost;
};

// The businesses that close each page, and when a player who buys what it can should have them.
constexpr ReachTarget kReachTargets[] = {
    {"first business at once", "business N1", 10},
    {"second business within 3 minutes", "business N2", 180},
    {"page 1 complete (N7) within 40 minutes", "business N7", 40 * 60},
    {"page 2 complete (N14) within 4 hours", "business N14", 4 * 3600},
    {"page 3 complete (N21) within 12 hours", "business N21", 12 * 3600},
};

constexpr double kPurchaseGap = 5 * 60;
constexpr double kFirstMinute = 60;
constexpr int kLevelUpsInFirstMinute = 3;
constexpr double kMissionWithin = 5 * 60;
// The longest wait for a level-up in the first two hours: experience from play carries the
// levels, and the chests of the videos speed them up.
constexpr double kLevelSpan = 2 * 3600;
// Play starts below level 2, so reaching this level takes 20 level-ups.
constexpr int kTopLevel = 21;

struct PlayerTargets {
  const char* levelTarget;
  double longestLevelWait;
  const char* modernizationTarget;
  double modernizationEarliest, modernizationLatest;
};

constexpr PlayerTargets kWithVideos{"a level-up at least every 10 minutes in the first two hours", 10 * 60,
                                    "first modernization after 45 to 75 minutes", 45 * 60, 75 * 60};
// An earliest time of 0 leaves the modernization without a lower bound.
constexpr PlayerTargets kWithoutVideos{"a level-up at least every 15 minutes in the first two hours", 15 * 60,
                                       "first modernization within 100 minutes", 0, 100 * 60};

// Takes the first match in the record's order, so it is the earliest claim only as long as
// milestones are listed by time.
std::optional<double> FirstClaim(const RunRecord& record) {
  for (const Milestone& milestone : record.milestones())
    if (milestone.what.starts_with("mission ")) return milestone.seconds;
  return std::nullopt;
}

}  // namespace

std::vector<PacingResult> JudgePacing(const RunRecord& record, double seconds, bool watchesVideos) {
  const PlayerTargets& player = watchesVideos ? kWithVideos : kWithoutVideos;
  std::vector<PacingResult> results;
  for (const ReachTarget& reach : kReachTargets) {
    const auto when = record.When(reach.milestone);
    // After a run of 10800 seconds, a missing N14 (14400) is skipped but a missing N7 (2400)
    // fails. A milestone that was reached is judged whatever the run's length.
    if (!when && seconds < reach.atMost) continue;
    results.push_back({reach.target, when && *when <= reach.atMost, when ? Time(*when) : "not in this run"});
  }

  // Judged for every run: one without purchases has a wait as long as itself.
  const double purchaseGap = LongestGap(record.purchases(), 0, seconds);
  results.push_back({"never 5 minutes without a purchase", purchaseGap <= kPurchaseGap,
                     fmt::format("longest wait {}", Time(purchaseGap))});

  if (const auto claimed = FirstClaim(record); claimed || seconds >= kMissionWithin)
    results.push_back({"a mission claimed within 5 minutes", claimed && *claimed <= kMissionWithin,
                       claimed ? Time(*claimed) : "none in this run"});

  std::vector<double> levelUps;
  // Level-ups after the first two hours are left out, so both level targets look at the same span.
  for (int level = 2; level <= kTopLevel; ++level)
    if (const auto when = record.When(fmt::format("level {}", level)); when && *when <= kLevelSpan)
      levelUps.push_back(*when);
  if (seconds >= kFirstMinute) {
    const auto early = std::count_if(levelUps.begin(), levelUps.end(), [](double t) { return t <= kFirstMinute; });
    results.push_back({"at most 3 level-ups in the first minute", early <= kLevelUpsInFirstMinute,
                       fmt::format("{} level-ups", early)});
  }
  const int count = static_cast<int>(levelUps.size());
  // Decided early if all 20 level-ups fell within the span; otherwise the run must have covered
  // the full two hours.
  if (count == kTopLevel - 1 || seconds >= kLevelSpan) {
    // Once the last level is reached there is nothing left to wait for.
    const double levelUntil = count == kTopLevel - 1 ? levelUps.back() : kLevelSpan;
    const double longest = LongestGap(levelUps, 0, levelUntil);
    results.push_back({player.levelTarget, longest <= player.longestLevelWait,
                       fmt::format("{} level-ups, longest wait {}", count, Time(longest))});
  }

  const auto modernized = record.When("modernization 1");
  // The limit depends on the player: 4500 seconds with videos, 6000 without. With videos, a
  // modernization at 2400 is judged and fails as too early.
  if (modernized || seconds >= player.modernizationLatest)
    results.push_back(
        {player.modernizationTarget,
         modernized && *modernized >= player.modernizationEarliest && *modernized <= player.modernizationLatest,
         modernized ? Time(*modernized) : "not in this run"});
  return results;
}

}  // namespace sim
