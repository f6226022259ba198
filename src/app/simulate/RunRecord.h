#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "state/BigNum.h"

namespace sim {

// The state of the game at one moment of a run.
struct Sample {
  double seconds = 0;
  BigNum energy;
  BigNum incomePerSecond;
  int businesses = 0;
  int level = 1;
  int rubies = 0;
  int modernizations = 0;
};

// A first time: "business N2", "automation N1", "level 4", "modernization 1".
struct Milestone {
  double seconds = 0;
  std::string what;
};

// What a run saw: samples at regular times, each milestone the first time it happened, every
// purchase (a business or an upgrade) the player made, the videos it watched, the chests it
// opened, the staff levels it raised and the lives it tapped.
class RunRecord {
 public:
  void Add(Sample sample) { _samples.push_back(std::move(sample)); }
  // Kept only the first time `what` happens.
  void Reach(double seconds, const std::string& what);
  void Purchase(double seconds) { _purchases.push_back(seconds); }
  // A rewarded video watched to its end, chests opened, a staff level raised.
  void Video(double seconds) { _videos.push_back(seconds); }
  void ChestsOpened(int count) { _chestsOpened += count; }
  void StaffRaised() { ++_staffRaised; }
  void LivesTapped(int count) { _livesTapped += count; }
  // A failure the game logged during the run (an operation that threw).
  void Failure(std::string line) { _failures.push_back(std::move(line)); }

  const std::vector<Sample>& samples() const { return _samples; }
  const std::vector<Milestone>& milestones() const { return _milestones; }
  const std::vector<double>& purchases() const { return _purchases; }
  const std::vector<double>& videos() const { return _videos; }
  int chestsOpened() const { return _chestsOpened; }
  int staffRaised() const { return _staffRaised; }
  int livesTapped() const { return _livesTapped; }
  const std::vector<std::string>& failures() const { return _failures; }
  // When `what` first happened, if it did.
  std::optional<double> When(const std::string& what) const;

  // seconds,energy,income_per_second,businesses,level,rubies,modernizations
  void WriteCsv(const std::filesystem::path& file) const;
  // seconds,milestone
  void WriteMilestones(const std::filesystem::path& file) const;

 private:
  std::vector<Sample> _samples;
  std::vector<Milestone> _milestones;
  std::set<std::string> _reached;
  std::vector<double> _purchases;
  std::vector<double> _videos;
  int _chestsOpened = 0;
  int _staffRaised = 0;
  int _livesTapped = 0;
  std::vector<std::string> _failures;
};

}  // namespace sim
