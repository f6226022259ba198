#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/ChangeLog.h"
#include "engine/prefs/PrefBatch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One connection to the save: checks that it is a sound store of ours, reads it with what its
// change log holds, appends batches to the log (ChangeLog) and makes the durable points; now
// and then the SQLite file takes the log's content in one transaction and the log starts
// again. One thread at a time uses it.
// Layout: one table prefs(key TEXT PRIMARY KEY, kind INTEGER, value), kind 0 int, 1 float,
// 2 text; the file carries our application id so that a foreign SQLite file is never read as
// a save. Rows that the game could not have written are moved to the table damaged_prefs.
class PrefDatabase {
 public:
  static constexpr int32_t kApplicationId = 0x45495053;
  static constexpr int32_t kLayoutVersion = 1;
  static constexpr const char* kDamagedTable = "damaged_prefs";

  enum class Access { readWrite, readOnly };

  // The log is taken into the file after this long, or once it holds this much, and at the
  // last durable point (exit).
  static constexpr std::chrono::seconds kFoldEvery{60};
  static constexpr uint64_t kFoldAtBytes = 512 * 1024;

  // What opening found in the change log beside the file.
  struct LogFound {
    size_t records = 0;
    size_t damaged = 0;
    // Where a log with damaged records was copied before the file took it (none: empty).
    std::filesystem::path keptAside;
  };

  // Opens the file, creating it (and its folder) when missing, checks it and reads it, with
  // what its change log holds over it; a writing connection takes the log into the file.
  // Throws PrefDbError: Damaged() when the file is not a sound store. A read-only connection
  // only reads, creates nothing, and works in a folder that cannot be written.
  PrefDatabase(const std::filesystem::path& path, const std::string& vfs, Access access = Access::readWrite);
  ~PrefDatabase();
  PrefDatabase(const PrefDatabase&) = delete;
  PrefDatabase& operator=(const PrefDatabase&) = delete;

  // What the file held when it was opened (taken once).
  std::map<std::string, PrefValue> TakeLoaded() { return std::move(_loaded); }
  // Keys whose rows were damaged: they were left out of what was read and, when writing, moved
  // to kDamagedTable.
  const std::vector<std::string>& DamagedKeys() const { return _damagedKeys; }
  const std::string& Path() const { return _path; }
  const LogFound& FoundInLog() const { return _foundInLog; }
  // True once the file at the path is no longer the one opened (removed or replaced).
  bool HasMoved() const;

  // One record of the change log: all of the batch or none of it, kept by a killed game.
  void Apply(const PrefBatch& batch);
  // Everything applied goes into the SQLite file, which is synced to the device and
  // checkpointed; the log starts again.
  void Checkpoint();
  // Syncs the change log, which holds every batch since the file last took it (one sync);
  // when that is due, the file takes the log (kFoldEvery, kFoldAtBytes).
  void SyncJournal();

  // Writes the batch's changes into the store's table of `db` (a transaction is the caller's).
  static void WriteRows(sqlite3* db, const PrefBatch& batch);

 private:
  struct CloseDb {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  [[noreturn]] void Fail(const std::string& doing) const;
  // Runs `body` between BEGIN and COMMIT; rolls back and rethrows if anything in it fails.
  void InTransaction(const std::function<void()>& body);
  void Exec(const char* sql);
  std::vector<std::string> Texts(const char* sql);
  int64_t Number(const char* sql);
  Statement Prepare(const char* sql);
  void Step(sqlite3_stmt* statement, const char* doing);
  void CheckLayout();
  void Create();
  void Load();
  void SetDamagedRowsAside();
  // Takes what the change log holds (read at open) over what the file held.
  void ReadLog(ChangeLog::Replay replay);
  // The file takes every batch since it last did, in one transaction, synced (`checkpoint`:
  // and copied from the journal into the file); then the log is emptied.
  void Fold(bool checkpoint);
  void SyncWal();
  void CheckpointWal();
  ChangeLog& Changes();

  std::string _path;
  std::unique_ptr<sqlite3, CloseDb> _db;
  std::string _vfs;
  bool _writing = false;
  std::unique_ptr<ChangeLog> _changes;  // opened at the first write
  // Every batch applied since the file last took the log, merged.
  PrefBatch _unfolded;
  uint64_t _nextRound = 1;
  std::chrono::steady_clock::time_point _foldedAt;
  LogFound _foundInLog;
  std::map<std::string, PrefValue> _loaded;
  std::vector<std::string> _damagedKeys;
  bool _created = false;
};

}  // namespace engine
