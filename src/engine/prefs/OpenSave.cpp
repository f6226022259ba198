#include "engine/prefs/OpenSave.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>

#include "engine/log/Log.h"
#include "engine/prefs/PrefDbError.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

bool Exists(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

// A database is at least one page of 512 bytes or more; anything shorter is no save, even
// an empty file (unless its journal holds the first pages).
bool TooShort(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error || size >= 512) return false;
  const auto walSize = fs::file_size(WithSuffix(path, "-wal"), error);
  return error || walSize == 0;
}

std::string Quoted(const std::vector<std::string>& keys) {
  std::string list;
  for (const auto& key : keys) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", key);
  return list;
}

}  // namespace

fs::path MoveSaveAside(const fs::path& path, const std::string& label) {
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path aside;
  for (int n = 0;; ++n) {
    aside = WithSuffix(path, fmt::format(".{}-{}{}", label, now, n ? fmt::format("-{}", n) : ""));
    if (!Exists(aside) && !Exists(WithSuffix(aside, "-wal"))) break;
  }
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = WithSuffix(path, suffix);
    if (!Exists(from)) continue;
    std::error_code error;
    fs::rename(from, WithSuffix(aside, suffix), error);
    if (error) throw PrefDbError(SQLITE_CANTOPEN, fmt::format("it cannot be moved aside: {}", error.message()));
  }
  return aside;
}

namespace {

OpenedSave Opened(std::unique_ptr<PrefDatabase> db, Log& log) {
  OpenedSave opened{nullptr, db->TakeLoaded(), {}, false};
  if (!db->DamagedKeys().empty()) {
    opened.notice = fmt::format(
        "The save {} holds damaged values for {}; those keys start again from their defaults and the rows are "
        "kept in its table {}.",
        db->Path(), Quoted(db->DamagedKeys()), PrefDatabase::kDamagedTable);
    log.Write(opened.notice);
  }
  opened.db = std::move(db);
  return opened;
}

// A new save is made whole under another name and then renamed into place, so a kill while
// it is made leaves no file that the next start would take for a damaged save.
void CreateSave(const fs::path& path, const std::string& vfs) {
  const fs::path fresh = WithSuffix(path, ".new");
  std::error_code error;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(WithSuffix(fresh, suffix), error);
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
  // A journal without its file would be replayed into the new store: it goes aside as well.
  if (!Exists(path) && Exists(WithSuffix(path, "-wal"))) {
    why = "its journal was left without it";
  } else if (Exists(path) && TooShort(path)) {
    why = "it is too short to be a save";
  } else {
    try {
      if (access == PrefDatabase::Access::readWrite && !Exists(path)) {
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
