/*
 * Tests the SQLite store against real files: what it reads back, how it paces its writes and what
 * it does with damaged saves. Sets change memory, Commit() closes a batch for writing, and three
 * counters follow the batches: Committed(), Saved() once in the file and Durable() once synced.
 * The timing tests sample these counters, and the syncs seen by the faulty VFS, over a few seconds
 * of frames. The damage tests prepare a file with SQL, raw bytes or a cut, then open the store on
 * it and look at its notice and values.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <set>
#include <thread>

#include "engine/prefs/PrefDatabase.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "prefs/SaveFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::SqlitePrefOptions;
using engine::SqlitePrefStore;
using prefs_test::FaultyVfs;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;

// Runs SQL on a file with plain SQLite, to make files the store did not write.
void RunSql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // SQLite allocates the error text, so it goes back through sqlite3_free(), which accepts null
  // when there was no error.
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

using SqlitePrefStoreTest = prefs_test::SaveTest;

TEST_F(SqlitePrefStoreTest, ReopenSeesEveryCommittedValueWithItsKind) {
  // The length 3 keeps the zero byte inside. The text serves as key and as value, so neither may
  // be cut as a C string would be.
  const std::string withNul("a\0b", 3);
  const std::string big(200000, 'x');
  // Neither folder below the temporary one exists yet; the store has to make both.
  const fs::path nested = folder.path / "data" / "energy-idle" / "save.db";
  {
    SqlitePrefStore store(nested, log);
    store.SetInt("min", std::numeric_limits<int32_t>::min());
    store.SetInt("max", std::numeric_limits<int32_t>::max());
    store.SetFloat("volume", 0.3f);
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    // SQLite turns a NaN stored as a REAL into NULL, so a float bound plainly would not come back
    // here.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("empty", "");
    store.SetString("utf8", "énergie ⚡");
    store.SetString(withNul, withNul);
    store.SetString("big", big);
    store.SetInt("gone", 1);
    store.Commit();
    store.DeleteKey("gone");
    store.SetInt("min", std::numeric_limits<int32_t>::min());  // same value again: no change
    store.Commit();
    // Never committed by a frame: the flush at exit saves it.
    store.SetString("energy", "123456789012345678901234567890");
    EXPECT_EQ(store.Notice(), "");
  }
  SqlitePrefStore again(nested, log);
  EXPECT_EQ(again.GetInt("min", 0), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(again.GetInt("max", 0), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(again.GetFloat("volume", 0), 0.3f);
  EXPECT_EQ(again.GetFloat("inf", 0), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(again.GetFloat("nan", 0)));
  EXPECT_EQ(again.GetString("empty", "none"), "");
  EXPECT_EQ(again.GetString("utf8", ""), "énergie ⚡");
  EXPECT_EQ(again.GetString(withNul, ""), withNul);
  EXPECT_EQ(again.GetString("big", ""), big);
  EXPECT_EQ(again.GetString("energy", "0"), "123456789012345678901234567890");
  EXPECT_FALSE(again.HasKey("gone"));
  // Reading a key as another kind gives the default back, with no conversion.
  EXPECT_EQ(again.GetFloat("max", -1), -1);  // kinds survive the file
  EXPECT_EQ(again.GetInt("volume", -1), -1);
  // Eleven different keys were set and one of them deleted.
  EXPECT_EQ(again.All().size(), 10u);
  EXPECT_EQ(again.Notice(), "");
  EXPECT_TRUE(log.Lines().empty());
}

int PageSize(const fs::path& path) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &statement, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW);
  const int size = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return size;
}

// New saves take small pages, which long amounts overflow; a save made with larger pages is
// written on in place, its pages and keys as they were.
TEST_F(SqlitePrefStoreTest, ASaveKeepsThePageSizeItWasMadeWith) {
  const std::string amount(400, '9');
  const fs::path older = folder.path / "older.db";
  {
    SqlitePrefStore store(older, log);
    store.SetString("N1Amount", amount);
    store.Commit();
  }
  // SQLite cannot change the page size of a database in WAL mode, so the journal mode is switched
  // first. VACUUM then rebuilds the file with pages of 1024 bytes, and WAL mode is put back.
  RunSql(older, "PRAGMA journal_mode=DELETE; PRAGMA page_size=1024; VACUUM; PRAGMA journal_mode=WAL;");
  ASSERT_EQ(PageSize(older), 1024);
  // The second path has no file yet, so the same writes run on the older save and on a new one. 21
  // TimeRecorded keys and N1Amount make the 22 expected below.
  for (const fs::path& save : {older, path}) {
    {
      SqlitePrefStore store(save, log);
      for (int business = 1; business <= 21; ++business)
        store.SetString(fmt::format("N{}TimeRecorded", business), fmt::format("{}", business * 1000));
      store.SetString("N1Amount", amount + "1");
      store.Commit();
    }
    SqlitePrefStore again(save, log);
    EXPECT_EQ(again.GetString("N1Amount", ""), amount + "1") << save;
    EXPECT_EQ(again.GetString("N21TimeRecorded", ""), "21000") << save;
    EXPECT_EQ(again.All().size(), 22u) << save;
  }
  EXPECT_EQ(PageSize(older), 1024);
  EXPECT_EQ(PageSize(path), 512);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqlitePrefStoreTest, SetsAndReadsMakeNoFileSystemCall) {
  SqlitePrefOptions options;
  options.vfs = FaultyVfs::kName;
  SqlitePrefStore store(path, log, options);
  store.SetInt("level", 1);
  store.Flush();  // the writer is idle and everything synced from here on
  const uint64_t before = FaultyVfs::Calls();
  // There is no Commit() in the loop, so sets, deletes and reads must stay in memory. The counter
  // covers the whole VFS, so a call by the writer thread would show as well.
  for (int i = 0; i < 1000; ++i) {
    store.SetInt("k" + std::to_string(i), i);
    store.SetString("energy", std::to_string(i));
    store.DeleteKey("level");
    EXPECT_EQ(store.GetInt("k" + std::to_string(i), -1), i);
    EXPECT_FALSE(store.HasKey("level"));
  }
  EXPECT_EQ(FaultyVfs::Calls(), before);
  // Shows that the counter does move once there is something to write, without which the equality
  // above would prove little.
  store.Commit();
  ASSERT_TRUE(store.WaitSaved(store.Committed(), 5s));
  EXPECT_GT(FaultyVfs::Calls(), before);
}

TEST_F(SqlitePrefStoreTest, MakesADurablePointWhileTheGameRunsAndSoonAfterItStops) {
  SqlitePrefOptions options;
  options.vfs = FaultyVfs::kName;
  SqlitePrefStore store(path, log, options);
  // Two and a half seconds of frames at 60 a second: the syncs keep coming, not only at exit.
  std::set<uint64_t> durable;
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; std::chrono::steady_clock::now() - start < 2500ms; ++frame) {
    store.SetInt("frame", frame);
    store.Commit();
    // Each new value of Durable() stands for a sync. At about one a second, 2.5 s give two beyond
    // the starting value, hence at least 3.
    durable.insert(store.Durable());
    std::this_thread::sleep_for(16ms);
  }
  EXPECT_GE(durable.size(), 3u);

  // One more write, then nothing: it is synced within a second without any further commit.
  store.SetInt("frame", -1);
  store.Commit();
  ASSERT_TRUE(store.WaitSaved(store.Committed(), 5s));
  // Taken when the write is in the file but may not be synced yet. A last sync later than this
  // shows that the idle writer made it without being called.
  const auto saved = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(store.Durable(), store.Committed());
  const auto syncs = FaultyVfs::Syncs();
  ASSERT_FALSE(syncs.empty());
  EXPECT_GT(syncs.back(), saved);
}

// Where no thread can run, the frames themselves write: each Commit() writes what is due, with
// the same pacing as the thread (merged commits, a sync about once a second), and the flush at
// exit leaves everything in the file.
TEST_F(SqlitePrefStoreTest, WithoutAWriterThreadTheFramesWriteWhatIsDue) {
  SqlitePrefOptions options;
  options.vfs = FaultyVfs::kName;
  // Writing now happens inside the calls made on this thread, so the counters read after each
  // Commit() already include what it wrote.
  options.writerThread = false;
  {
    SqlitePrefStore store(path, log, options);
    // Leaves out any syncs made while the store was opened.
    const size_t syncsBefore = FaultyVfs::Syncs().size();
    std::set<uint64_t> saved, durable;
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    for (; std::chrono::steady_clock::now() - start < 2500ms; ++frames) {
      store.SetInt("frame", frames);
      store.Commit();
      saved.insert(store.Saved());
      durable.insert(store.Durable());
      std::this_thread::sleep_for(16ms);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Written while the game runs, in merged transactions, not one per frame and not only at exit.
    EXPECT_GE(saved.size(), 10u);
    // One transaction an interval at most; the 2 allow for the starting value and for an interval
    // only partly inside the measured time.
    EXPECT_LE(saved.size(), seconds / std::chrono::duration<double>(options.commitEvery).count() + 2);
    EXPECT_GE(durable.size(), 3u);
    // Allows two sync calls a second, with one second to spare: 2.5 s give a limit of 7.
    EXPECT_LE(FaultyVfs::Syncs().size() - syncsBefore, 2 * (seconds + 1));
    // Nothing left behind for the frames: Saved() trails Committed() by the last interval only.
    EXPECT_GE(store.Saved() + 3, store.Committed());
    // Set after the last Commit(), so Flush() has to close this batch itself, then write and sync
    // it.
    store.SetString("last", "at exit");
    store.Flush();
    EXPECT_EQ(store.Durable(), store.Committed());
  }
  SqlitePrefStore again(path, log);
  EXPECT_EQ(again.GetString("last", ""), "at exit");
  EXPECT_GT(again.GetInt("frame", 0), 60);
  EXPECT_TRUE(log.Lines().empty());
}

// A game at 60 frames a second, each frame a change: the writer merges the frames of each
// interval into one transaction, and syncs about once a second rather than at every commit.
TEST_F(SqlitePrefStoreTest, FramesOfAnIntervalShareOneCommitAndSyncsComeOnceASecond) {
  SqlitePrefOptions options;
  options.vfs = FaultyVfs::kName;
  SqlitePrefStore store(path, log, options);
  store.SetInt("frame", 0);
  // Brings the first write and its sync to an end before counting starts, so only the frames below
  // are measured.
  store.Flush();
  const size_t syncsBefore = FaultyVfs::Syncs().size();
  std::set<uint64_t> saved;
  const auto start = std::chrono::steady_clock::now();
  int frames = 0;
  for (; std::chrono::steady_clock::now() - start < 2s; ++frames) {
    store.SetInt("frame", frames);
    store.Commit();
    saved.insert(store.Saved());
    std::this_thread::sleep_for(16ms);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(frames, 60);
  // Each value of Saved() is one transaction's last batch.
  EXPECT_LE(saved.size(), seconds / std::chrono::duration<double>(options.commitEvery).count() + 2);
  EXPECT_LE(FaultyVfs::Syncs().size() - syncsBefore, 2 * (seconds + 1));
  // The last frame's change is in the file within an interval or so, with no further commit.
  EXPECT_TRUE(store.WaitSaved(store.Committed(), 1s));
}

TEST_F(SqlitePrefStoreTest, FramesGoOnWhileTheWriterIsStuckInASync) {
  SqlitePrefOptions options;
  options.vfs = FaultyVfs::kName;
  SqlitePrefStore store(path, log, options);
  // From here on a sync blocks inside the VFS until Heal(), which catches the writer in the middle
  // of its work.
  FaultyVfs::HoldSyncs();
  store.SetInt("frame", 0);
  store.Commit();
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (FaultyVfs::HeldSyncs() == 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
  ASSERT_GT(FaultyVfs::HeldSyncs(), 0) << "the writer never synced";

  // A frame that waited on the writer would never end here, so the frames run aside.
  auto frames = std::async(std::launch::async, [&] {
    for (int frame = 1; frame <= 100; ++frame) {
      store.SetInt("frame", frame);
      store.SetString("energy", std::to_string(frame));
      store.Commit();
    }
  });
  // Limits the wait: if a commit did hang on the held sync, the check below fails after 10 s
  // instead of the test standing still.
  const bool framesEnded = frames.wait_for(10s) == std::future_status::ready;
  EXPECT_TRUE(framesEnded) << "a commit waited for the disk";
  EXPECT_LT(store.Saved(), store.Committed());
  // Must come before frames.wait(), since a commit stuck behind the sync could finish only once
  // the sync is let go.
  FaultyVfs::Heal();
  frames.wait();
  EXPECT_EQ(store.GetInt("frame", -1), 100);
  ASSERT_TRUE(store.WaitSaved(store.Committed(), 5s));
}

struct DamagedCase {
  const char* name;
  // Puts the file in place before the tested store is opened on that path.
  std::function<void(const fs::path&)> make;
  // True when the store should move the file aside and start empty, false when it should open it
  // with no notice.
  bool damaged;
  int level = 1;  // what a sound file holds under "level"
};

void PrintTo(const DamagedCase& file, std::ostream* out) { *out << file.name; }

class DamagedSaveTest : public SqlitePrefStoreTest, public testing::WithParamInterface<DamagedCase> {};

// SQL that stamps the store's own application id on a file, so a case gets past that check to a
// later one. kDamagedRows is built from it, and these strings are initialised in the order they
// stand, so this one must come first.
const std::string kOurs = "PRAGMA application_id=" + std::to_string(engine::PrefDatabase::kApplicationId) + ";";

TEST_P(DamagedSaveTest, IsMovedAsideWholeAndANewSaveStarts) {
  GetParam().make(path);
  // Read before the store touches the file, to compare byte for byte with the one moved aside.
  const std::string original = ReadBytes(path);
  {
    SqlitePrefStore store(path, log);
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(folder.path))
      if (entry.path().filename().string().starts_with("save.db.damaged-")) aside.push_back(entry.path());
    if (!GetParam().damaged) {
      EXPECT_EQ(store.Notice(), "");
      EXPECT_TRUE(aside.empty());
      EXPECT_EQ(store.GetInt("level", 1), GetParam().level);
      // A sound save ends here; the rest is about files that were moved.
      return;
    }
    EXPECT_NE(store.Notice().find("damaged"), std::string::npos) << store.Notice();
    EXPECT_NE(store.Notice().find(path.string()), std::string::npos) << store.Notice();
    EXPECT_TRUE(log.Contains(store.Notice()));
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside.front()) == original) << "the moved file differs from the damaged one";
    EXPECT_TRUE(store.All().empty());
    // The new save must take writes at once, and the reopening below shows that the notice is not
    // repeated.
    store.SetInt("level", 2);
  }
  SqlitePrefStore again(path, log);
  EXPECT_EQ(again.GetInt("level", 1), 2);
  EXPECT_EQ(again.Notice(), "");
}

// SQLite itself takes an empty file for a new database and opens the foreign and newer ones
// without complaint, so those cases rest on the store's own checks.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSaveTest,
    testing::Values(
        DamagedCase{"Garbage",
                    [](const fs::path& path) {
                      std::string bytes;
                      // A fixed pattern rather than random bytes, so each run sees the same file.
                      // It starts with a zero byte, which is not how an SQLite file begins.
                      for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 7919 % 251);
                      WriteBytes(path, bytes);
                    },
                    true},
        DamagedCase{"Truncated",
                    [](const fs::path& path) {
                      {
                        // A log of its own keeps the messages of this preparing store out of the
                        // log the test looks at.
                        engine::Log quiet;
                        quiet.Capture();
                        SqlitePrefStore store(path, quiet);
                        for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'e'));
                      }
                      // The start of the file stays sound while the second half is gone, so a look
                      // at the header alone would not find this damage.
                      fs::resize_file(path, fs::file_size(path) / 2);
                    },
                    true},
        DamagedCase{"ForeignSqlite",
                    [](const fs::path& path) { RunSql(path, "CREATE TABLE notes(x); INSERT INTO notes VALUES(1);"); },
                    true},
        DamagedCase{"OurIdOtherTable",
                    [](const fs::path& path) {
                      // Id and version are right here, but the value column is called val and
                      // there is no kind, so only a look at the table itself tells.
                      RunSql(path, kOurs + "PRAGMA user_version=1; CREATE TABLE prefs(key TEXT, val);");
                    },
                    true},
        DamagedCase{
            "NewerLayout",
            [](const fs::path& path) {
              // This table has the same columns as the readable one in kDamagedRows; the version 2
              // instead of 1 is what makes the store turn it away.
              RunSql(path,
                     kOurs + "PRAGMA user_version=2; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value);");
            },
            true},
        DamagedCase{"EmptyFile", [](const fs::path& path) { WriteBytes(path, ""); }, true},
        DamagedCase{"OneByte", [](const fs::path& path) { WriteBytes(path, "S"); }, true},
        DamagedCase{"GarbageJournalBesideASoundSave",
                    [](const fs::path& path) {
                      {
                        engine::Log quiet;
                        quiet.Capture();
                        SqlitePrefStore store(path, quiet);
                        store.SetInt("level", 4);
                      }
                      fs::path wal = path;
                      // SQLite ignores a journal whose header does not check out, so the save
                      // beside it is read as it stands, with level 4.
                      WriteBytes(wal += "-wal", std::string(4096, 'w'));
                    },
                    false, 4}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

// Rows the game could not have written, beside sound ones (a blob key sorts last).
const std::string kDamagedRows =
    kOurs +
    "PRAGMA user_version=1; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value);"
    "INSERT INTO prefs VALUES('energy', 2, '5000'), ('level', 0, 4),"
    "('rubies', 0, 'abc'), ('exp', 0, 1.5), ('chest1', 0, 4294967296), ('boost', 7, 1), ('step', NULL, 1),"
    "(x'6b6579', 0, 3);";

TEST_F(SqlitePrefStoreTest, ADamagedRowCostsItsKeyAndIsKeptAside) {
  // Two of the eight rows are sound, energy and level. The others each break one rule: a text or
  // 1.5 where kind 0 wants an integer, 4294967296, which is 2^32 and past int32_t, an unknown kind
  // 7, a NULL kind, and a blob as key.
  RunSql(path, kDamagedRows);
  {
    SqlitePrefStore store(path, log);
    EXPECT_EQ(store.GetString("energy", "0"), "5000");
    EXPECT_EQ(store.GetInt("level", 1), 4);
    EXPECT_EQ(store.All().size(), 2u);
    for (const char* key : {"\"rubies\"", "\"exp\"", "\"chest1\"", "\"boost\"", "\"step\"", "\"key\""})
      EXPECT_NE(store.Notice().find(key), std::string::npos) << key << " in " << store.Notice();
    EXPECT_NE(store.Notice().find(path.string()), std::string::npos) << store.Notice();
    EXPECT_TRUE(log.Contains(store.Notice()));
    // Gives a damaged key a sound value, which must survive beside the old one kept in
    // damaged_prefs.
    store.SetInt("rubies", 3);
  }
  SqlitePrefStore again(path, log);
  // An empty notice shows that the bad rows have left prefs; otherwise they would be reported at
  // each start.
  EXPECT_EQ(again.Notice(), "");
  EXPECT_EQ(again.GetInt("rubies", 0), 3);
  EXPECT_EQ(again.GetString("energy", "0"), "5000");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* rows = nullptr;
  // SQLite sorts blobs after all text, which puts the blob key last instead of between exp and
  // rubies.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM damaged_prefs ORDER BY key", -1, &rows, nullptr), SQLITE_OK);
  std::vector<std::string> kept;
  while (sqlite3_step(rows) == SQLITE_ROW)
    kept.push_back(fmt::format("{}={}", reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                               reinterpret_cast<const char*>(sqlite3_column_text(rows, 1))));
  sqlite3_finalize(rows);
  sqlite3_close(db);
  EXPECT_EQ(kept,
            (std::vector<std::string>{"boost=1", "chest1=4294967296", "exp=1.5", "rubies=abc", "step=1", "key=3"}));
}

TEST_F(SqlitePrefStoreTest, ADamagedRowInASaveThatCanOnlyBeReadCostsItsKeyToo) {
  RunSql(path, kDamagedRows);
  FaultyVfs::FailOpens(0);
  // With writes refused the bad rows cannot be moved to another table, so they are left out in
  // memory only and the log has to name them.
  FaultyVfs::FailWrites(SQLITE_READONLY);
  SqlitePrefOptions options;
  options.vfs = FaultyVfs::kName;
  // Closing the store tries to flush and cannot, so the short limit keeps the test from waiting
  // long.
  options.flushTimeout = 100ms;
  SqlitePrefStore store(path, log, options);
  EXPECT_EQ(store.GetString("energy", "0"), "5000");
  EXPECT_FALSE(store.HasKey("rubies"));
  EXPECT_TRUE(log.Contains("\"rubies\""));
}

}  // namespace
