/*
 * Keeps the rolling copies with the folder as the only lasting record: List reads kind, time and
 * number back out of the file names. MakeDue adds up clock time that went forward, has Keep copy
 * what fell due, then has Prune cut a fresh List to its counts. Keep, Prune and the first look of
 * MakeDue rely on the order of List, last made first.
 */
#include "engine/prefs/SaveBackups.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/prefs/PrefDbError.h"
#include "engine/prefs/SaveFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
constexpr size_t kHourlyKept = 24;
constexpr size_t kDailyKept = 7;
constexpr size_t kKeptBeforeReplace = 10;
// These kinds begin the file names and are compared with what List parses, so under a changed word
// the copies already in the folder would be counted in the "before" group.
constexpr const char* kHourly = "hour";
constexpr const char* kDaily = "day";

// The number that ends `text` ("...-1700003600" or "...--5", a time before 1970), and where its
// dash is; nothing when `text` does not end so.
std::optional<std::pair<int64_t, size_t>> TrailingNumber(std::string_view text) {
  size_t dash = text.rfind('-');
  if (dash == std::string_view::npos || dash == 0) return std::nullopt;
  // "hour--5" has its last dash at 5; stepping back to 4 leaves "-5" to parse and "hour" before
  // it.
  if (text[dash - 1] == '-') --dash;  // a negative number
  int64_t value = 0;
  const char* first = text.data() + dash + 1;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return std::pair{value, dash};
}

// "hour-1700003600-12.db" -> {"hour", 1700003600, 12}; "hour-1700003600.db", as copies were named
// before they were numbered, -> {"hour", 1700003600, 0}; anything else is not ours.
std::optional<SaveBackups::Backup> BackupOf(const fs::path& file) {
  // A copy still being written ends in ".partial-<pid>", so it is not listed.
  if (file.extension() != ".db") return std::nullopt;
  const std::string stem = file.stem().string();
  const auto last = TrailingNumber(stem);
  if (!last) return std::nullopt;
  const std::string_view before = std::string_view(stem).substr(0, last->second);
  if (const auto time = TrailingNumber(before); time && last->first > 0)
    return SaveBackups::Backup{file, std::string(before.substr(0, time->second)), time->first, last->first};
  return SaveBackups::Backup{file, std::string(before), last->first, 0};
}

}  // namespace

SaveBackups::SaveBackups(fs::path save) : _save(std::move(save)) {
  _folder = _save;
  _folder += ".backups";
}

std::vector<SaveBackups::Backup> SaveBackups::List() const {
  std::vector<Backup> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(_folder, error))
    if (auto backup = BackupOf(entry.path())) found.push_back(std::move(*backup));
  // Unnumbered copies carry 0 and so sort last, among themselves by time and then by name.
  std::sort(found.begin(), found.end(), [](const Backup& a, const Backup& b) {
    if (a.number != b.number) return a.number > b.number;
    return a.madeAt != b.madeAt ? a.madeAt > b.madeAt : a.file > b.file;
  });
  return found;
}

std::optional<SaveBackups::Backup> SaveBackups::NewestGood() const {
  for (const Backup& backup : List()) {
    try {
      ReadWholeSave(backup.file);
      return backup;
    } catch (const PrefDbError&) {
      // a damaged backup is passed over; an older one may do
    }
  }
  return std::nullopt;
}

fs::path SaveBackups::Keep(const std::string& reason, int64_t now) {
  const std::vector<Backup> all = List();
  // The front holds the highest number: after 12 comes 13, and after unnumbered copies only, 1.
  int64_t number = all.empty() ? 1 : all.front().number + 1;
  fs::path file;
  std::error_code error;
  do file = _folder / fmt::format("{}-{}-{}.db", reason, now, number++);
  while (fs::exists(fs::symlink_status(file, error)));
  CopySave(_save, file);
  return file;
}

void SaveBackups::MakeDue(int64_t now, const std::function<void()>& beforeCopy) {
  std::error_code error;
  if (!fs::exists(_save, error)) return;
  const std::vector<Backup> all = List();
  const auto lastMade = [&](const char* kind) -> const Backup* {
    for (const Backup& backup : all)
      if (backup.kind == kind) return &backup;
    return nullptr;
  };
  // A kind without a copy starts at its full interval and is due at once; an hourly copy made 1800
  // seconds ago falls due after 1800 more.
  if (!_lastLook) {
    // From what the folder holds: the time since each kind's last copy, none when it lies ahead.
    const Backup* hourly = lastMade(kHourly);
    const Backup* daily = lastMade(kDaily);
    _sinceHourly = hourly ? std::max<int64_t>(0, now - hourly->madeAt) : kHour;
    _sinceDaily = daily ? std::max<int64_t>(0, now - daily->madeAt) : kDay;
  } else {
    const int64_t forward = std::max<int64_t>(0, now - *_lastLook);
    _sinceHourly += forward;
    _sinceDaily += forward;
  }
  // Set even when the clock went back, so counting resumes from there, and before the copies, so a
  // throwing Keep does not get the same stretch added twice.
  _lastLook = now;
  if ((_sinceHourly >= kHour || _sinceDaily >= kDay) && beforeCopy) beforeCopy();
  if (_sinceHourly >= kHour) {
    Keep(kHourly, now);
    // Reached only when the copy was made; after a failure it stays due for the next call. Three
    // hours away still give one copy.
    _sinceHourly = 0;
  }
  if (_sinceDaily >= kDay) {
    Keep(kDaily, now);
    _sinceDaily = 0;
  }
  Prune(List());
}

void SaveBackups::Prune(const std::vector<Backup>& newestFirst) const {
  std::map<std::string, size_t> seen;
  std::error_code error;
  for (const Backup& backup : newestFirst) {
    const size_t keep = backup.kind == kHourly ? kHourlyKept : backup.kind == kDaily ? kDailyKept : kKeptBeforeReplace;
    // The copies kept before a replace share one count, whatever replaced the save.
    const std::string group = backup.kind == kHourly || backup.kind == kDaily ? backup.kind : "before";
    // A file that cannot be removed is met again at the next prune.
    if (++seen[group] > keep) fs::remove(backup.file, error);
  }
}

}  // namespace engine
