#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefBatch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One connection to the save file: checks that it is a sound store of ours, reads it, applies
// batches as single transactions and makes the durable points. One thread at a time uses it.
// Layout: one table prefs(key TEXT PRIMARY KEY, kind INTEGER, value), kind 0 int, 1 float,
// 2 text; the file carries our application id so that a foreign SQLite file is never read as
// a save. Rows that the game could not have written are moved to the table damaged_prefs.
class PrefDatabase {
 public:
  static constexpr int32_t kApplicationId = 0x45495053;
  static constexpr int32_t kLayoutVersion = 1;
  static constexpr const char* kDamagedTable = "damaged_prefs";

  enum class Access { readWrite, readOnly };

  // Opens the file, creating it (and its folder) when missing, checks it and reads it.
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
  // True once the file at the path is no longer the one opened (removed or replaced).
  bool HasMoved() const;

  // One transaction: all of the batch or none of it.
  void Apply(const PrefBatch& batch);
  // Syncs every committed transaction to the device (a WAL checkpoint syncs the WAL first).
  void Checkpoint();
  // The same with one sync: the journal alone, which holds every commit since the last
  // checkpoint (SQLite checkpoints by itself as the journal grows).
  void SyncJournal();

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

  std::string _path;
  std::unique_ptr<sqlite3, CloseDb> _db;
  Statement _put;
  Statement _erase;
  Statement _clear;
  std::map<std::string, PrefValue> _loaded;
  std::vector<std::string> _damagedKeys;
  bool _created = false;
};

}  // namespace engine
