/*
 * Keeps dated copies of a save in a folder beside it and thins them out by age and number. The
 * file names are the only record: Keep writes the kind and the time into the name, and List parses
 * them back from the folder on each call, so no list can go stale between calls. MakeDue copies
 * first and prunes afterwards; NewestGood tries the copies from the newest back until one reads
 * whole.
 */
#include "engine/prefs/SaveBackups.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/prefs/PrefDbError.h"
#include "engine/prefs/SaveFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
constexpr int64_t kWeek = 7 * kDay;
constexpr size_t kKeptBeforeReplace = 10;
constexpr const char* kHourly = "hour";
constexpr const char* kDaily = "day";

// "hour-1700003600.db" -> {"hour", 1700003600}; anything else is not ours.
std::optional<SaveBackups::Backup> BackupOf(const fs::path& file) {
  // A copy that CopySave has not finished ends in ".partial-" and a process id, so it is never
  // listed as a backup.
  if (file.extension() != ".db") return std::nullopt;
  const std::string stem = file.stem().string();
  // The last dash splits the name, so a reason may hold dashes itself: "before-import-1700003600"
  // gives the kind "before-import".
  const size_t dash = stem.rfind('-');
  if (dash == std::string::npos || dash == 0) return std::nullopt;
  int64_t madeAt = 0;
  const char* first = stem.data() + dash + 1;
  const char* last = stem.data() + stem.size();
  const auto [end, error] = std::from_chars(first, last, madeAt);
  if (error != std::errc() || end != last) return std::nullopt;
  return SaveBackups::Backup{file, stem.substr(0, dash), madeAt};
}

}  // namespace

SaveBackups::SaveBackups(fs::path save) : _save(std::move(save)) {
  _folder = _save;
  _folder += ".backups";
}

std::vector<SaveBackups::Backup> SaveBackups::List() const {
  std::vector<Backup> found;
  std::error_code error;
  // A folder that does not exist yet only sets `error`, and the list comes back empty.
  for (const auto& entry : fs::directory_iterator(_folder, error))
    if (auto backup = BackupOf(entry.path())) found.push_back(std::move(*backup));
  std::sort(found.begin(), found.end(), [](const Backup& a, const Backup& b) {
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
  const fs::path file = _folder / fmt::format("{}-{}.db", reason, now);
  CopySave(_save, file);
  return file;
}

void SaveBackups::MakeDue(int64_t now) {
  std::error_code error;
  if (!fs::exists(_save, error)) return;
  const std::vector<Backup> all = List();
  const auto newest = [&](const char* kind) -> std::optional<int64_t> {
    for (const Backup& backup : all)
      if (backup.kind == kind) return backup.madeAt;
    return std::nullopt;
  };
  // With the newest hourly copy at 1700000000, the next is due from 1700003600 on.
  for (const auto& [kind, every] : {std::pair{kHourly, kHour}, std::pair{kDaily, kDay}}) {
    const auto last = newest(kind);
    // A clock set back leaves the newest in the future: a copy is due then too.
    if (!last || now - *last >= every || *last > now) Keep(kind, now);
  }
  // Reached only when the copies due were made: a Keep that throws leaves the older backups in
  // place.
  Prune(kHourly, now, kDay, 24);
  Prune(kDaily, now, kWeek, 7);
  std::vector<Backup> before;
  for (const Backup& backup : List())
    if (backup.kind != kHourly && backup.kind != kDaily) before.push_back(backup);
  // List puts the newest first, so with twelve such copies the ones at 10 and 11, the oldest, are
  // removed.
  for (size_t i = kKeptBeforeReplace; i < before.size(); ++i) fs::remove(before[i].file, error);
}

void SaveBackups::Prune(const std::string& kind, int64_t now, int64_t keepFor, size_t keepAtMost) {
  size_t kept = 0;
  std::error_code error;
  for (const Backup& backup : List()) {
    if (backup.kind != kind) continue;
    // An hourly copy exactly 86400 seconds old is already past its time.
    if (kept < keepAtMost && now - backup.madeAt < keepFor) {
      ++kept;
      continue;
    }
    fs::remove(backup.file, error);
  }
}

}  // namespace engine
