/*
 * Records the first time each event of a run happens and writes samples and milestones out as CSV.
 * A set answers whether a name was seen before, while a vector keeps the milestones in the order
 * they were reached. Both writers share the helpers below, which throw std::runtime_error when a
 * file cannot be written.
 */
#include "app/simulate/RunRecord.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace sim {

namespace {

std::ofstream OpenForWriting(const std::filesystem::path& file) {
  // A bare file name has no parent, and there is no folder to create for it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file);
  if (!out) throw std::runtime_error(fmt::format("cannot write {}", file.string()));
  return out;
}

// Output is buffered, so a full disk may only show when close() flushes; testing afterwards also
// catches errors from earlier writes.
void Close(std::ofstream& out, const std::filesystem::path& file) {
  out.close();
  if (!out) throw std::runtime_error(fmt::format("cannot write {}", file.string()));
}

long long Whole(double seconds) { return std::llround(seconds); }

}  // namespace

void RunRecord::Reach(double seconds, const std::string& what) {
  // insert() reports false for a known name, so later times are dropped.
  if (_reached.insert(what).second) _milestones.push_back({seconds, what});
}

std::optional<double> RunRecord::When(const std::string& what) const {
  for (const Milestone& milestone : _milestones)
    if (milestone.what == what) return milestone.seconds;
  return std::nullopt;
}

void RunRecord::WriteCsv(const std::filesystem::path& file) const {
  std::ofstream out = OpenForWriting(file);
  // PlotRun picks these columns by position.
  out << "seconds,energy,income_per_second,businesses,level,rubies,modernizations\n";
  for (const Sample& s : _samples)
    out << fmt::format("{},{},{},{},{},{},{}\n", Whole(s.seconds), s.energy.ToString(), s.incomePerSecond.ToString(),
                       s.businesses, s.level, s.rubies, s.modernizations);
  Close(out, file);
}

void RunRecord::WriteMilestones(const std::filesystem::path& file) const {
  std::ofstream out = OpenForWriting(file);
  out << "seconds,milestone\n";
  for (const Milestone& m : _milestones) out << fmt::format("{},{}\n", Whole(m.seconds), m.what);
  Close(out, file);
}

}  // namespace sim
