/*
 * Reads, copies and replaces whole saves, with failures of SQLite and of the file system turned
 * into PrefDbError. Reading and replacing go through PrefDatabase, while CopySave works on plain
 * SQLite handles: it copies the pages, writes the change log's rows over them and renames the
 * result into place. ReadWholeSave is also the test a backup must pass before it is offered for a
 * restore.
 */
#include "engine/prefs/SaveFile.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "engine/prefs/ChangeLog.h"
#include "engine/prefs/PrefBatch.h"
#include "engine/prefs/PrefDatabase.h"
#include "engine/prefs/PrefDbError.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

// Takes the message from the connection's last error, so call it before anything else uses `db`;
// without a connection the code alone gives the text.
[[noreturn]] void Fail(sqlite3* db, int code, const std::string& doing) {
  throw PrefDbError(code, fmt::format("cannot {}: {}", doing, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

Db Open(const fs::path& path, int flags, const char* doing) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  // SQLite can hand back a handle even when opening fails; owned before the check, it is closed
  // when Fail throws, after its message was read.
  Db owned(db);
  if (opened != SQLITE_OK) Fail(db, opened, fmt::format("{} {}", doing, path.string()));
  sqlite3_busy_timeout(db, 2000);  // the game's writer may hold it for a moment
  return owned;
}

void Exec(sqlite3* db, const char* sql, const std::string& doing) {
  if (const int done = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); done != SQLITE_OK) Fail(db, done, doing);
}

}  // namespace

std::map<std::string, PrefValue> ReadWholeSave(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error))
    throw PrefDbError(SQLITE_CANTOPEN, fmt::format("{} is not a file", path.string()));
  std::unique_ptr<PrefDatabase> db;
  try {
    db = std::make_unique<PrefDatabase>(path, "", PrefDatabase::Access::readOnly);
  } catch (const PrefDbError& e) {
    // Thrown again to put the path in front; code and damage flag are carried over for callers
    // that tell the cases apart.
    throw PrefDbError(e.Code(), fmt::format("{}: {}", path.string(), e.what()), e.Damaged());
  }
  // One damaged row refuses the whole file, since a replacement lacking a key would lose it
  // silently.
  if (!db->DamagedKeys().empty())
    throw PrefDbError(SQLITE_CORRUPT,
                      fmt::format("{}: the value of \"{}\" is damaged", path.string(), db->DamagedKeys().front()),
                      true);
  auto values = db->TakeLoaded();
  // Nothing to go back to: an empty store is a new install, not a game.
  if (values.empty())
    throw PrefDbError(SQLITE_CORRUPT,
                      fmt::format("{}: it is not a save of this game (it holds no game)", path.string()), true);
  return values;
}

void CopySave(const fs::path& from, const fs::path& to) {
  if (to.has_parent_path()) {
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    if (error)
      throw PrefDbError(SQLITE_CANTOPEN,
                        fmt::format("cannot make the folder {}: {}", to.parent_path().string(), error.message()));
  }
  // Beside `to`, so the rename stays within one file system; the process id keeps two processes
  // from writing the same partial file.
  fs::path partial = to;
  partial += fmt::format(".partial-{}", getpid());
  std::error_code ignored;
  fs::remove(partial, ignored);
  try {
    Db source = Open(from, SQLITE_OPEN_READONLY, "read the save");
    Db copy = Open(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "write");
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source.get(), "main");
    if (!backup) Fail(copy.get(), sqlite3_errcode(copy.get()), "start the copy");
    int stepped = SQLITE_OK;
    do {
      // -1 asks for all remaining pages in one step; a busy or locked database is tried again
      // after 20 ms, and any other failure ends the loop.
      stepped = sqlite3_backup_step(backup, -1);
      if (stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED) sqlite3_sleep(20);
    } while (stepped == SQLITE_OK || stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED);
    // Finished before either result is checked, so the backup is released on failure too.
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) Fail(copy.get(), stepped, fmt::format("copy {}", from.string()));
    if (finished != SQLITE_OK) Fail(copy.get(), finished, fmt::format("copy {}", from.string()));
    // The copy holds what the save's change log holds over its file, as the game would read it.
    const ChangeLog::Replay logged = ChangeLog::Read(from);
    // The rows must follow the page copy, which would overwrite them; one transaction takes them
    // in together.
    if (!logged.changes.Empty()) {
      Exec(copy.get(), "BEGIN IMMEDIATE", "take the change log into the copy");
      PrefDatabase::WriteRows(copy.get(), logged.changes);
      Exec(copy.get(), "COMMIT", "take the change log into the copy");
    }
    // One file that travels alone: the copy keeps no write-ahead log.
    Exec(copy.get(), "PRAGMA journal_mode=DELETE", "finish the copy");
    // Closed before the rename, so SQLite is done with the file while it still has its temporary
    // name.
    copy.reset();
    fs::rename(partial, to);
  } catch (const fs::filesystem_error& e) {
    fs::remove(partial, ignored);
    throw PrefDbError(SQLITE_CANTOPEN, fmt::format("cannot write {}: {}", to.string(), e.code().message()));
  } catch (...) {
    // Both handles were closed as the try block was left, so the partial file can go; `to` has not
    // been touched.
    fs::remove(partial, ignored);
    throw;
  }
}

void ReplaceSave(const fs::path& path, const std::map<std::string, PrefValue>& values) {
  PrefDatabase db(path, "");
  PrefBatch batch;
  // Without this, keys missing from `values` would outlive the replacement.
  batch.replaceAll = true;
  for (const auto& [key, value] : values) batch.changes.emplace(key, value);
  db.Apply(batch);
  db.Checkpoint();
}

}  // namespace engine
