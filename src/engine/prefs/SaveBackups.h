#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Rolling copies of the save in a folder beside it (`save.db` keeps them in `save.db.backups/`):
// one an hour, the last 24 of those, one a day, the last 7, and the last ten copies kept before
// the save was replaced (an import, a restore, a fresh start). Each copy is named
// `<kind>-<unix time>-<number>.db`: the number counts the copies in the order they were made,
// so no two share a name and rotation never goes by a clock that can be set back.
class SaveBackups {
 public:
  struct Backup {
    std::filesystem::path file;
    std::string kind;    // "hour", "day", or why it was kept ("before-import", ...)
    int64_t madeAt = 0;  // Unix seconds, by the clock of the time
    int64_t number = 0;  // order of making; 0 for a copy named before the copies were numbered
  };

  explicit SaveBackups(std::filesystem::path save);

  const std::filesystem::path& folder() const { return _folder; }
  // Makes the hourly and daily copies due at `now` and drops the oldest made beyond their
  // count. Nothing to do while the save does not exist. A copy falls due once an hour (a day)
  // of clock time has gone forward since the last one: time the clock went back is not
  // counted, so a clock set back neither makes copy after copy nor loses one. Throws
  // PrefDbError when a copy cannot be made. `beforeCopy` runs once before the first copy made.
  void MakeDue(int64_t now, const std::function<void()>& beforeCopy = {});
  // Copies the save now, before it is replaced for `reason` ("before-import"); the copy's file,
  // a name no other backup has had.
  std::filesystem::path Keep(const std::string& reason, int64_t now);
  // Every backup, the last made first.
  std::vector<Backup> List() const;
  // The last made backup that reads back whole, if any.
  std::optional<Backup> NewestGood() const;

 private:
  void Prune(const std::vector<Backup>& newestFirst) const;
  std::filesystem::path _save;
  std::filesystem::path _folder;
  // Clock time gone forward since the last hourly and daily copy, counted from the first look.
  std::optional<int64_t> _lastLook;
  int64_t _sinceHourly = 0;
  int64_t _sinceDaily = 0;
};

}  // namespace engine
