#include "engine/prefs/PrefDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cctype>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/prefs/PrefDbError.h"
#include "engine/prefs/SaveFiles.h"

namespace engine {

namespace {

constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindText = 2;

// The checks of our own report a damaged file with SQLite's code for one.
[[noreturn]] void Damaged(const std::string& why) { throw PrefDbError(SQLITE_CORRUPT, why, true); }

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// A row the game could have written: a text key and a value of the kind the row names. Any
// other row is damaged; it costs that key only.
constexpr const char* kSoundRow =
    "(typeof(key) = 'text' AND typeof(kind) = 'integer' AND ("
    "(kind = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR "
    "(kind = 1 AND typeof(value) IN ('real', 'null')) OR "
    "(kind = 2 AND typeof(value) = 'text')))";

// The value of a sound row.
PrefValue RowValue(sqlite3_stmt* row) {
  switch (sqlite3_column_int(row, 1)) {
    case kKindInt:
      return static_cast<int32_t>(sqlite3_column_int64(row, 2));
    case kKindFloat:
      // SQLite keeps a NaN as NULL.
      if (sqlite3_column_type(row, 2) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
      return static_cast<float>(sqlite3_column_double(row, 2));
    default:
      return ColumnText(row, 2);
  }
}

constexpr uintmax_t kWalHeaderBytes = 32;

// True when a -wal beside the save holds at least one frame (more than its header): an empty
// one, or a header alone (left by an open that failed on a full disk), holds nothing to read.
bool JournalHoldsFrames(const std::filesystem::path& path) {
  std::error_code error;
  const auto walSize = std::filesystem::file_size(WithSuffix(path, "-wal"), error);
  return !error && walSize > kWalHeaderBytes;
}

// SQLite cannot read a WAL file in a folder it cannot write, unless told that nothing will
// change it; that holds, and the read is complete, when the -wal holds no frame.
std::string ReadOnlyUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (const unsigned char c : path.string()) {
    if (std::isalnum(c) || (c != 0 && std::strchr("/-._~", c)))
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  return uri + (JournalHoldsFrames(path) ? "?mode=ro" : "?immutable=1");
}

// A save whose -wal holds frames, with no -shm beside it, in a folder that cannot be written:
// SQLite needs to make the -shm to read the journal. The two files are read from a copy in a
// private temporary folder instead, which goes when the save has been read.
class JournalCopy {
 public:
  explicit JournalCopy(const std::filesystem::path& path) {
    std::error_code error;
    if (!JournalHoldsFrames(path) || std::filesystem::exists(WithSuffix(path, "-shm"), error)) return;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (access(folder.c_str(), W_OK) == 0) return;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "energy-idle-read-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) return;  // then SQLite says why it cannot read
    _folder = pattern;
    const std::filesystem::path copy = _folder / "save.db";
    std::filesystem::copy_file(path, copy, error);
    if (!error) std::filesystem::copy_file(WithSuffix(path, "-wal"), WithSuffix(copy, "-wal"), error);
    if (!error) _copy = copy;
  }
  ~JournalCopy() {
    std::error_code ignored;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
  }
  JournalCopy(const JournalCopy&) = delete;
  JournalCopy& operator=(const JournalCopy&) = delete;

  // What to open: the copy, or the save itself.
  const std::filesystem::path& Or(const std::filesystem::path& path) const { return _copy.empty() ? path : _copy; }

 private:
  std::filesystem::path _folder;
  std::filesystem::path _copy;
};

}  // namespace

void PrefDatabase::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void PrefDatabase::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PrefDatabase::PrefDatabase(const std::filesystem::path& path, const std::string& vfs, Access access)
    : _path(path.string()) {
  const bool writing = access == Access::readWrite;
  std::error_code error;
  if (writing && path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (error)
    throw PrefDbError(SQLITE_CANTOPEN,
                      fmt::format("cannot create the folder {}: {}", path.parent_path().string(), error.message()));
  sqlite3* db = nullptr;
  const int flags = writing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  std::optional<JournalCopy> copy;
  if (!writing) copy.emplace(path);
  const std::string name = writing ? _path : ReadOnlyUri(copy->Or(path));
  const int opened = sqlite3_open_v2(name.c_str(), &db, flags, vfs.empty() ? nullptr : vfs.c_str());
  _db.reset(db);
  if (opened != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
    throw PrefDbError(db ? sqlite3_extended_errcode(db) : opened, "cannot open: " + message);
  }
  sqlite3_extended_result_codes(db, 1);
  // Another copy of the game may hold the file for a moment; the writer thread can wait.
  sqlite3_busy_timeout(db, 1000);

  // Everything is checked before the first write, so a foreign or damaged file is moved aside
  // exactly as it was found.
  CheckLayout();
  if (!_created) Load();
  if (writing) {
    // A new save takes the smallest pages: a commit appends each page it changed whole to the
    // journal, and a frame changes a few keys. A save made with larger pages keeps them, since
    // changing the size means rewriting the whole file.
    if (_created) Exec("PRAGMA page_size=512");
    Texts("PRAGMA journal_mode=WAL");
    // In WAL mode a commit is atomic without a sync; the writer makes the durable points.
    Exec("PRAGMA synchronous=NORMAL");
    if (_created) Create();
    if (!_damagedKeys.empty()) SetDamagedRowsAside();
  }
  _writing = writing;
  _vfs = vfs;
  _foldedAt = std::chrono::steady_clock::now();
  // A new file has no log of its own yet (one left without its file went aside with it).
  if (!_created) ReadLog(ChangeLog::Read(path));
}

void PrefDatabase::ReadLog(ChangeLog::Replay replay) {
  _foundInLog = LogFound{replay.records, replay.damaged, {}};
  _nextRound = replay.round + 1;
  if (replay.changes.replaceAll) _loaded.clear();
  for (const auto& [key, value] : replay.changes.changes) {
    if (value)
      _loaded.insert_or_assign(key, *value);
    else
      _loaded.erase(key);
  }
  if (!_writing || replay.bytes == 0) return;
  // The file takes the log now, so that this session's log holds this session's batches only.
  _unfolded.Merge(replay.changes);
  Fold(true);
  // A log with damaged records is kept as it was, for whoever wants to look, and a new one
  // starts; any other is written over by this session's rounds.
  if (replay.damaged > 0) _foundInLog.keptAside = MoveSaveAside(ChangeLog::PathFor(_path), "damaged");
}

PrefDatabase::~PrefDatabase() {
  const bool logTaken = _writing && _unfolded.Empty() && (!_changes || _changes->Size() == 0);
  _changes.reset();
  _db.reset();
  // The last connection to close takes the journal away (SQLite) and the emptied change log
  // with it; while another connection is open, both stay for it.
  std::error_code ignored;
  if (logTaken && !AnythingAt(WithSuffix(_path, "-wal"))) std::filesystem::remove(ChangeLog::PathFor(_path), ignored);
}

void PrefDatabase::Apply(const PrefBatch& batch) {
  if (!_writing) throw PrefDbError(SQLITE_READONLY, "cannot write: the save was opened only to be read");
  Changes().Append(batch);
  if (batch.replaceAll) {
    _unfolded.Clear();
    _unfolded.replaceAll = true;
  }
  for (const auto& [key, value] : batch.changes) _unfolded.Note(key, value ? &*value : nullptr);
}

void PrefDatabase::WriteRows(sqlite3* db, const PrefBatch& batch) {
  const auto fail = [&](const char* doing) {
    throw PrefDbError(sqlite3_extended_errcode(db), fmt::format("cannot {}: {}", doing, sqlite3_errmsg(db)));
  };
  const auto prepare = [&](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) fail("write the store");
    return Statement(statement);
  };
  const auto step = [&](sqlite3_stmt* statement, const char* doing) {
    const int stepped = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (stepped != SQLITE_DONE) fail(doing);
  };
  if (batch.replaceAll) step(prepare("DELETE FROM prefs").get(), "clear the store");
  const Statement put = prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
  const Statement erase = prepare("DELETE FROM prefs WHERE key = ?1");
  for (const auto& [key, value] : batch.changes) {
    sqlite3_stmt* statement = value ? put.get() : erase.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) {
              sqlite3_bind_int(statement, 2, kKindInt);
              sqlite3_bind_int(statement, 3, v);
            } else if constexpr (std::is_same_v<T, float>) {
              sqlite3_bind_int(statement, 2, kKindFloat);
              sqlite3_bind_double(statement, 3, v);
            } else {
              sqlite3_bind_int(statement, 2, kKindText);
              sqlite3_bind_text(statement, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
            }
          },
          *value);
    }
    step(statement, "write a key");
  }
}

ChangeLog& PrefDatabase::Changes() {
  if (!_changes) _changes = std::make_unique<ChangeLog>(_path, _vfs, _nextRound);
  return *_changes;
}

void PrefDatabase::SyncJournal() {
  if (!_changes) return;
  _changes->Sync();
  const bool due = std::chrono::steady_clock::now() - _foldedAt >= kFoldEvery || _changes->Size() >= kFoldAtBytes;
  if (due) Fold(false);
}

void PrefDatabase::Checkpoint() { Fold(true); }

void PrefDatabase::Fold(bool checkpoint) {
  _foldedAt = std::chrono::steady_clock::now();
  const bool taken = !_unfolded.Empty();
  if (taken) InTransaction([&] { WriteRows(_db.get(), _unfolded); });
  // The file's transaction is on the device before the log that holds it goes.
  if (checkpoint)
    CheckpointWal();
  else if (taken)
    SyncWal();
  _unfolded.Clear();
  if (_changes && _changes->Size() > 0) _changes->StartAgain();
}

void PrefDatabase::CheckpointWal() {
  if (sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK)
    Fail("sync");
}

void PrefDatabase::SyncWal() {
  sqlite3_file* journal = nullptr;
  if (sqlite3_file_control(_db.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) != SQLITE_OK || !journal ||
      !journal->pMethods)
    return CheckpointWal();  // no journal open yet
  if (const int synced = journal->pMethods->xSync(journal, SQLITE_SYNC_NORMAL); synced != SQLITE_OK)
    throw PrefDbError(synced, fmt::format("cannot sync: {}", sqlite3_errstr(synced)));
}

void PrefDatabase::Fail(const std::string& doing) const {
  throw PrefDbError(sqlite3_extended_errcode(_db.get()),
                    fmt::format("cannot {}: {}", doing, sqlite3_errmsg(_db.get())));
}

void PrefDatabase::InTransaction(const std::function<void()>& body) {
  Exec("BEGIN IMMEDIATE");
  try {
    body();
    Exec("COMMIT");
  } catch (...) {
    // A failed COMMIT may already have rolled back on its own.
    if (!sqlite3_get_autocommit(_db.get())) sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void PrefDatabase::Exec(const char* sql) {
  if (sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("run " + std::string(sql));
}

std::vector<std::string> PrefDatabase::Texts(const char* sql) {
  Statement statement = Prepare(sql);
  std::vector<std::string> texts;
  for (;;) {
    const int stepped = sqlite3_step(statement.get());
    if (stepped == SQLITE_DONE) return texts;
    if (stepped != SQLITE_ROW) Fail("read the store");
    texts.push_back(ColumnText(statement.get(), 0));
  }
}

int64_t PrefDatabase::Number(const char* sql) {
  Statement statement = Prepare(sql);
  if (sqlite3_step(statement.get()) != SQLITE_ROW) Fail("read the store");
  return sqlite3_column_int64(statement.get(), 0);
}

PrefDatabase::Statement PrefDatabase::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(_db.get(), sql, -1, &statement, nullptr) != SQLITE_OK) Fail("read the store");
  return Statement(statement);
}

void PrefDatabase::Step(sqlite3_stmt* statement, const char* doing) {
  const int stepped = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (stepped != SQLITE_DONE) Fail(doing);
}

void PrefDatabase::CheckLayout() {
  const std::vector<std::string> integrity = Texts("PRAGMA integrity_check");
  if (integrity.empty() || integrity.front() != "ok")
    Damaged("it fails the integrity check: " + (integrity.empty() ? "no answer" : integrity.front()));
  const int64_t application = Number("PRAGMA application_id");
  const int64_t layout = Number("PRAGMA user_version");
  const std::vector<std::string> objects = Texts("SELECT name FROM sqlite_schema");
  if (objects.empty() && application == 0 && layout == 0) {
    _created = true;
    return;
  }
  if (application != kApplicationId) Damaged("it is not a save of this game");
  if (layout != kLayoutVersion) Damaged(fmt::format("it has an unknown layout version {}", layout));
  const std::vector<std::string> columns = Texts("SELECT name FROM pragma_table_info('prefs')");
  if (columns != std::vector<std::string>{"key", "kind", "value"})
    Damaged("its table of keys is missing or has other columns");
}

void PrefDatabase::Create() {
  // One transaction, so a crash leaves either no store or a complete empty one.
  InTransaction([&] {
    Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
    Exec(fmt::format("PRAGMA application_id={}", kApplicationId).c_str());
    Exec(fmt::format("PRAGMA user_version={}", kLayoutVersion).c_str());
  });
}

void PrefDatabase::Load() {
  Statement rows = Prepare(fmt::format("SELECT key, kind, value, {} FROM prefs", kSoundRow).c_str());
  for (;;) {
    const int stepped = sqlite3_step(rows.get());
    if (stepped == SQLITE_DONE) return;
    if (stepped != SQLITE_ROW) Fail("read the store");
    std::string key = ColumnText(rows.get(), 0);
    if (sqlite3_column_int(rows.get(), 3))
      _loaded.emplace(std::move(key), RowValue(rows.get()));
    else
      _damagedKeys.push_back(std::move(key));
  }
}

void PrefDatabase::SetDamagedRowsAside() {
  // Kept as they were found, with the time they were found, for whoever wants to look.
  InTransaction([&] {
    Exec(fmt::format("CREATE TABLE IF NOT EXISTS {}(key, kind, value, found INTEGER)", kDamagedTable).c_str());
    Exec(fmt::format("INSERT INTO {} SELECT key, kind, value, unixepoch() FROM prefs WHERE NOT {}", kDamagedTable,
                     kSoundRow)
             .c_str());
    Exec(fmt::format("DELETE FROM prefs WHERE NOT {}", kSoundRow).c_str());
  });
}

bool PrefDatabase::HasMoved() const {
  int moved = 0;
  return sqlite3_file_control(_db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved;
}

}  // namespace engine
