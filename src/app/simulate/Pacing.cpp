#include "app/simulate/Pacing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/simulate/RunRecord.h"
#include "state/MTime.h"

namespace sim {

namespace {

std::string Time(double seconds) { return MTime::GetTime(std::llround(seconds)); }

// The longest span between two of `times` (and from `from` to the first, and from the last to
// `until`), counting only what lies before `until`.
double LongestGap(std::vector<double> times, double from, double until) {
  std::erase_if(times, [until](double t) { return t > until; });
  std::sort(times.begin(), times.end());
  double longest = 0, last = from;
  for (double t : times) {
    longest = std::max(longest, t - last);
    last = t;
  }
  return std::max(longest, until - last);
}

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
// A level-up every 10 minutes on average: the level table asks for more experience at every
// level while chests come at a steady rate, so the waits grow along the two hours.
constexpr double kLevelSpan = 2 * 3600;
constexpr int kLevelUpsInSpan = 12;
constexpr double kModernizationEarliest = 40 * 60;
constexpr double kModernizationLatest = 90 * 60;
constexpr int kTopLevel = 21;

}  // namespace

std::vector<PacingResult> JudgePacing(const RunRecord& record, double seconds) {
  std::vector<PacingResult> results;
  for (const ReachTarget& reach : kReachTargets) {
    const auto when = record.When(reach.milestone);
    if (!when && seconds < reach.atMost) continue;
    results.push_back({reach.target, when && *when <= reach.atMost, when ? Time(*when) : "not in this run"});
  }

  const double purchaseGap = LongestGap(record.purchases(), 0, seconds);
  results.push_back({"never 5 minutes without a purchase", purchaseGap <= kPurchaseGap,
                     fmt::format("longest wait {}", Time(purchaseGap))});

  std::vector<double> levelUps;
  for (int level = 2; level <= kTopLevel; ++level)
    if (const auto when = record.When(fmt::format("level {}", level)); when && *when <= kLevelSpan)
      levelUps.push_back(*when);
  const int count = static_cast<int>(levelUps.size());
  if (count >= kLevelUpsInSpan || seconds >= kLevelSpan) {
    const double levelUntil = count == kTopLevel - 1 ? levelUps.back() : std::min(seconds, kLevelSpan);
    results.push_back({"a level-up every 10 minutes on average in the first two hours (12 level-ups)",
                       count >= kLevelUpsInSpan,
                       fmt::format("{} level-ups, longest wait {}", count, Time(LongestGap(levelUps, 0, levelUntil)))});
  }

  const auto modernized = record.When("modernization 1");
  if (modernized || seconds >= kModernizationLatest)
    results.push_back({"first modernization after 40 to 90 minutes",
                       modernized && *modernized >= kModernizationEarliest && *modernized <= kModernizationLatest,
                       modernized ? Time(*modernized) : "not in this run"});
  return results;
}

}  // namespace sim
