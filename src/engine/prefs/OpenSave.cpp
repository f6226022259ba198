#include "engine/prefs/OpenSave.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>

#include "engine/log/Log.h"
#include "engine/prefs/PrefDbError.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A database is at least one page of 512 bytes or more; anything shorter is no save, even
// an empty file (unless its journal holds the first pages).
bool TooShort(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error || size >= 512) return false;
  const auto walSize = fs::file_size(WithSuffix(path, "-wal"), error);
  return error || walSize == 0;
}

bool HoldsBytes(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  return !error && size > 0;
}

std::string Quoted(const std::vector<std::string>& keys) {
  std::string list;
  for (const auto& key : keys) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", key);
  return list;
}

OpenedSave Opened(std::unique_ptr<PrefDatabase> db, Log& log) {
  OpenedSave opened{nullptr, db->TakeLoaded(), {}, false};
  if (!db->DamagedKeys().empty()) {
    opened.notice = fmt::format(
        "The save {} holds damaged values for {}; those keys start again from their defaults and the rows are "
        "kept in its table {}.",
        db->Path(), Quoted(db->DamagedKeys()), PrefDatabase::kDamagedTable);
    log.Write(opened.notice);
  }
  const PrefDatabase::LogFound& found = db->FoundInLog();
  if (found.damaged > 0) {
    std::string said = fmt::format(
        "The change log of the save {} is damaged; the game was read as it stood before the damage (records "
        "left out: {}), and the log was kept as {}.",
        db->Path(), found.damaged, found.keptAside.string());
    log.Write(said);
    opened.notice = opened.notice.empty() ? said : opened.notice + " " + said;
  }
  opened.db = std::move(db);
  return opened;
}

// A new save is made whole under another name and then renamed into place, so a kill while
// it is made leaves no file that the next start would take for a damaged save.
void CreateSave(const fs::path& path, const std::string& vfs) {
  const fs::path fresh = WithSuffix(path, ".new");
  std::error_code error;
  for (const char* suffix : kSaveFileSuffixes) fs::remove(WithSuffix(fresh, suffix), error);
  {
    PrefDatabase db(fresh, vfs);
    db.Checkpoint();  // everything in the file itself, whatever becomes of its journal
  }
  fs::rename(fresh, path, error);
  if (error) throw PrefDbError(SQLITE_CANTOPEN, fmt::format("cannot create {}: {}", path.string(), error.message()));
}

}  // namespace

OpenedSave OpenSave(const fs::path& path, const std::string& vfs, Log& log, PrefDatabase::Access access) {
  std::string why;
  // A journal or a change log without its file would be replayed into the new store: it goes
  // aside as well.
  if (!AnythingAt(path) && (AnythingAt(WithSuffix(path, "-wal")) || HoldsBytes(ChangeLog::PathFor(path)))) {
    why = "its journal was left without it";
  } else if (AnythingAt(path) && TooShort(path)) {
    why = "it is too short to be a save";
  } else {
    try {
      if (access == PrefDatabase::Access::readWrite && !AnythingAt(path)) {
        CreateSave(path, vfs);
        OpenedSave opened = Opened(std::make_unique<PrefDatabase>(path, vfs), log);
        opened.created = true;
        return opened;
      }
      return Opened(std::make_unique<PrefDatabase>(path, vfs, access), log);
    } catch (const PrefDbError& error) {
      if (!error.Damaged() || access == PrefDatabase::Access::readOnly) throw;
      why = error.what();
    }
  }
  if (access == PrefDatabase::Access::readOnly) throw PrefDbError(SQLITE_CORRUPT, why, true);
  const fs::path aside = MoveSaveAside(path, "damaged");
  OpenedSave opened;
  opened.notice = fmt::format("The save {} is damaged ({}); it was moved aside to {} and a new save was started.",
                              path.string(), why, aside.string());
  log.Write(opened.notice);
  CreateSave(path, vfs);
  opened.db = std::make_unique<PrefDatabase>(path, vfs);
  opened.created = true;
  return opened;
}

}  // namespace engine
