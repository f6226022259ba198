#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Rolling copies of the save in a folder beside it (`save.db` keeps them in `save.db.backups/`):
// one an hour kept for a day, one a day kept for a week, and the copies kept before the save was
// replaced (an import, a restore, a fresh start), the last ten of those.
class SaveBackups {
 public:
  struct Backup {
    std::filesystem::path file;
    std::string kind;    // "hour", "day", or why it was kept ("before-import", ...)
    int64_t madeAt = 0;  // Unix seconds
  };

  explicit SaveBackups(std::filesystem::path save);

  const std::filesystem::path& folder() const { return _folder; }
  // Makes the hourly and daily copies due at `now` and drops those past their time. Nothing to
  // do while the save does not exist. Throws PrefDbError when a copy cannot be made.
  void MakeDue(int64_t now);
  // Copies the save now, before it is replaced for `reason` ("before-import"); the copy's file.
  std::filesystem::path Keep(const std::string& reason, int64_t now);
  // Every backup, the newest first.
  std::vector<Backup> List() const;
  // The newest backup that reads back whole, if any.
  std::optional<Backup> NewestGood() const;

 private:
  void Prune(const std::string& kind, int64_t now, int64_t keepFor, size_t keepAtMost);
  std::filesystem::path _save;
  std::filesystem::path _folder;
};

}  // namespace engine
