/*
 * Tests the log of preference changes at three levels: parsing its bytes, opening a save that has
 * a log beside it, and moving the log into the SQLite file while a store runs. A few encoded
 * records are built once, then joined, cut or altered to imitate a killed game or a bad disk. The
 * parse tests hand those bytes to `ChangeLog::Parse`, while the `LeftLogTest` cases write them
 * next to a closed save and read the result through the store. The last test reads the file with
 * plain SQLite, so that it can tell a value in the file from one still waiting in the log.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/ChangeLog.h"
#include "engine/prefs/PrefDatabase.h"
#include "engine/prefs/SaveFile.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "prefs/SaveFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::ChangeLog;
using engine::PrefBatch;
using engine::PrefValue;
using engine::SqlitePrefStore;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;

// One record of `round` that sets (or, with no value, deletes) the given keys.
std::string Record(const std::vector<std::pair<std::string, std::optional<PrefValue>>>& changes,
                   uint64_t round = 1, bool wholeStore = false) {
  PrefBatch batch;
  batch.replaceAll = wholeStore;
  // A null pointer notes a deletion; otherwise the pointer aims into the `changes` element, which
  // outlives the `Encode` call below.
  for (const auto& [key, value] : changes) batch.Note(key, value ? &*value : nullptr);
  return ChangeLog::Encode(batch, round);
}

// A key the replay has no entry for gives nullopt, so a test can tell "not logged" from a logged
// value.
std::optional<PrefValue> Logged(const ChangeLog::Replay& replay, const std::string& key) {
  const auto found = replay.changes.changes.find(key);
  if (found == replay.changes.changes.end()) return std::nullopt;
  return found->second;
}

// Played in order, the three round 1 records end with level 4, rubies 9, volume 0.5 and energy
// deleted. Their values differ on purpose: level 3 shows that the second record was not applied,
// and missing rubies that the third was not.
const std::string kFirst = Record({{"level", int32_t{3}}, {"energy", std::string("100")}, {"volume", 0.5f}});
const std::string kSecond = Record({{"level", int32_t{4}}, {"energy", std::nullopt}});
const std::string kThird = Record({{"rubies", int32_t{9}}});
// A round after the three above, written over the start of them.
const std::string kNextRound = Record({{"level", int32_t{8}}}, 2);

// The log bytes and what parsing them must give. `level` and `rubies` are nullopt when the replay
// must hold no such key. `round` may be set although no record was read: a damaged first record
// followed by a whole one expects 0 records and round 1.
struct LogCase {
  const char* name;
  std::string bytes;
  size_t records;
  size_t damaged;
  uint64_t round;
  std::optional<int32_t> level;
  std::optional<int32_t> rubies;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of a dump of the struct's bytes.
void PrintTo(const LogCase& logCase, std::ostream* out) { *out << logCase.name; }

// Works on its own copy, so the shared records stay whole. The XOR inverts one bit, so the result
// differs from the input whatever the byte was: 'x' (0x78) becomes 'X' (0x58). `at` must be below
// the size.
std::string Flipped(std::string bytes, size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
  return bytes;
}

class ChangeLogParseTest : public testing::TestWithParam<LogCase> {};

TEST_P(ChangeLogParseTest, WholeRecordsAreReadInOrderUpToTheFirstDamage) {
  const LogCase& logCase = GetParam();
  const ChangeLog::Replay replay = ChangeLog::Parse(logCase.bytes);
  EXPECT_EQ(replay.records, logCase.records);
  EXPECT_EQ(replay.damaged, logCase.damaged);
  EXPECT_EQ(replay.round, logCase.round);
  const auto level = Logged(replay, "level");
  // Both sides are optionals, so a missing key compares as nullopt instead of being dereferenced.
  // A level logged as another kind would make `std::get` throw and fail the test.
  EXPECT_EQ(level ? std::optional(std::get<int32_t>(*level)) : std::nullopt, logCase.level);
  const auto rubies = Logged(replay, "rubies");
  EXPECT_EQ(rubies ? std::optional(std::get<int32_t>(*rubies)) : std::nullopt, logCase.rubies);
}

// The cases separate an unfinished tail from real damage. A cut record, zeros or leftovers of an
// older round at the end count as 0 damaged. A bad record with a whole one of the same round after
// it counts as 1, and that later record is not applied: with the second record flipped, level
// stays 3 and rubies is absent although the third is intact. Zeros between two whole records are
// skipped, so there rubies is 9.
INSTANTIATE_TEST_SUITE_P(
    Logs, ChangeLogParseTest,
    testing::Values(
        LogCase{"Empty", "", 0, 0, 0, std::nullopt, std::nullopt},
        LogCase{"Whole", kFirst + kSecond + kThird, 3, 0, 1, 4, 9},
        LogCase{"CutInTheLastRecord", kFirst + kSecond + kThird.substr(0, kThird.size() - 1), 2, 0, 1, 4,
                std::nullopt},
        LogCase{"CutInAHeader", kFirst + kSecond.substr(0, 5), 1, 0, 1, 3, std::nullopt},
        LogCase{"ZerosLeftByAPowerLoss", kFirst + std::string(4096, '\0'), 1, 0, 1, 3, std::nullopt},
        LogCase{"ZerosBetweenRecords", kFirst + std::string(300, '\0') + kThird, 2, 0, 1, 3, 9},
        LogCase{"DamagedValueInTheMiddle", kFirst + Flipped(kSecond, kSecond.size() - 3) + kThird, 1, 1, 1, 3,
                std::nullopt},
        LogCase{"DamagedLengthInTheMiddle", kFirst + Flipped(kSecond, 10) + kThird, 1, 1, 1, 3, std::nullopt},
        LogCase{"DamagedMagicInTheMiddle", kFirst + Flipped(kSecond, 0) + kThird, 1, 1, 1, 3, std::nullopt},
        LogCase{"DamagedFirstRecord", Flipped(kFirst, 14) + kThird, 0, 1, 1, std::nullopt, std::nullopt},
        // A page of this round that never reached the device still holds the last round's record.
        LogCase{"AnEarlierRoundBetweenThisRoundsRecords", kNextRound + kThird + Record({{"rubies", int32_t{5}}}, 2),
                1, 1, 2, 8, std::nullopt},
        LogCase{"Garbage", std::string(100, 'x'), 0, 0, 0, std::nullopt, std::nullopt},
        LogCase{"WholeStoreDropsWhatCameBefore", kFirst + Record({{"rubies", int32_t{1}}}, 1, true), 2, 0, 1,
                std::nullopt, 1},
        // The next round overwrote the start of the last: what is left of that one is passed over.
        LogCase{"WhatIsLeftOfTheLastRound", kNextRound + (kFirst + kSecond + kThird).substr(kNextRound.size()), 1,
                0, 2, 8, std::nullopt},
        LogCase{"WhatIsLeftOfTheLastRoundPastZeros",
                kNextRound + std::string(50, '\0') + kSecond.substr(3) + kThird, 1, 0, 2, 8, std::nullopt}),
    [](const testing::TestParamInfo<LogCase>& info) { return info.param.name; });

TEST(ChangeLogTest, EveryCutOfTheLastRecordLeavesTheOnesBefore) {
  // Starts at 1 and stops before the full size, because both ends are whole logs: a cut of 0
  // leaves two complete records, the full size three.
  for (size_t cut = 1; cut < kThird.size(); ++cut) {
    const ChangeLog::Replay replay = ChangeLog::Parse(kFirst + kSecond + kThird.substr(0, cut));
    EXPECT_EQ(replay.records, 2u) << "cut at " << cut;
    EXPECT_EQ(replay.damaged, 0u) << "cut at " << cut;
    EXPECT_FALSE(Logged(replay, "rubies")) << "cut at " << cut;
  }
}

// A save whose file holds level 1, and beside it the log a killed game left: level 4, rubies 9,
// energy deleted.
class LeftLogTest : public prefs_test::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    {
      // The inner scope closes the store before the log is written by hand. The file's values
      // differ from the log's (level 1 against 4, energy "5" against deleted), so a reader that
      // misses the log fails the checks.
      SqlitePrefStore store(path, log);
      store.SetInt("level", 1);
      store.SetString("energy", "5");
    }
    ASSERT_FALSE(fs::exists(ChangeLog::PathFor(path))) << "a closed save keeps no log";
    WriteBytes(ChangeLog::PathFor(path), kFirst + kSecond + kThird);
  }

  // `at` throws when a key is missing, which also fails the test. `who` names the reader in the
  // failure message.
  void ExpectTheLoggedGame(const std::map<std::string, PrefValue>& values, const std::string& who) {
    EXPECT_EQ(std::get<int32_t>(values.at("level")), 4) << who;
    EXPECT_EQ(std::get<int32_t>(values.at("rubies")), 9) << who;
    EXPECT_EQ(std::get<float>(values.at("volume")), 0.5f) << who;
    EXPECT_FALSE(values.contains("energy")) << who;
  }
};

TEST_F(LeftLogTest, EveryReaderSeesWhatTheLogHolds) {
  // The two readers run before the game's store is opened, because the store takes the log into
  // the file and would leave them nothing to merge.
  ExpectTheLoggedGame(engine::ReadWholeSave(path), "reading the save whole");
  const fs::path copy = folder.path / "copy.db";
  engine::CopySave(path, copy);
  ExpectTheLoggedGame(engine::ReadWholeSave(copy), "a copy of the save");
  // With no log beside the copy, the values just read from it must be in its own file.
  EXPECT_FALSE(fs::exists(ChangeLog::PathFor(copy)));
  {
    SqlitePrefStore store(path, log);
    ExpectTheLoggedGame(store.All(), "the game");
    EXPECT_EQ(store.Notice(), "");
  }
  // The file took the log when the game opened it, and the log went when the game closed.
  EXPECT_FALSE(fs::exists(ChangeLog::PathFor(path)));
  ExpectTheLoggedGame(engine::ReadWholeSave(path), "the file after the game");
}

TEST_F(LeftLogTest, DamageStopsTheReadingThereAndTheLogIsKeptAside) {
  const std::string damaged = kFirst + Flipped(kSecond, kSecond.size() - 3) + kThird;
  WriteBytes(ChangeLog::PathFor(path), damaged);
  {
    SqlitePrefStore store(path, log);
    // Level 3 also shows that the first record was applied over the file, which holds 1.
    EXPECT_EQ(store.GetInt("level", 0), 3) << "the record before the damaged one";
    EXPECT_EQ(store.GetInt("rubies", 0), 0) << "the record after it is left out";
    EXPECT_EQ(store.GetString("energy", ""), "100");
    EXPECT_NE(store.Notice().find("records left out: 1"), std::string::npos) << store.Notice();
    EXPECT_NE(store.Notice().find(path.string()), std::string::npos) << store.Notice();
  }
  std::vector<fs::path> aside;
  // The end of the kept log's name is not fixed here, so it is looked for by its prefix.
  for (const auto& entry : fs::directory_iterator(folder.path))
    if (entry.path().filename().string().starts_with("save.db-changes.damaged-")) aside.push_back(entry.path());
  // Fatal, because `front()` on an empty vector is undefined behaviour.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(ReadBytes(aside.front()) == damaged) << "the kept log differs from the damaged one";
  // A second start must find the recovered values in place and give no notice again, as the
  // damaged log no longer lies at its usual path.
  SqlitePrefStore again(path, log);
  EXPECT_EQ(again.GetInt("level", 0), 3);
  EXPECT_EQ(again.Notice(), "");
}

TEST_F(LeftLogTest, ARecordCutShortIsLeftOutWithoutANotice) {
  // Seven bytes of the third record with nothing after them are an unfinished write, so level is 4
  // from the second record.
  WriteBytes(ChangeLog::PathFor(path), kFirst + kSecond + kThird.substr(0, 7));
  SqlitePrefStore store(path, log);
  EXPECT_EQ(store.GetInt("level", 0), 4);
  EXPECT_FALSE(store.HasKey("rubies"));
  EXPECT_EQ(store.Notice(), "");
}

TEST_F(LeftLogTest, ALogWithoutItsSaveGoesAsideWithTheJournalsRule) {
  // Removes the save alone; the log from `SetUp` stays behind.
  fs::remove(path);
  SqlitePrefStore store(path, log);
  EXPECT_TRUE(store.All().empty()) << "a log holds changes, not a game: it is never played alone";
  EXPECT_NE(store.Notice().find("moved aside"), std::string::npos) << store.Notice();
}

// The file (read with plain SQLite, past the log) holds a value while the game still runs.
std::optional<std::string> TextInTheFile(const fs::path& path, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> found;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // A failed prepare leaves the statement null, so the step does not return a row and the result
    // stays nullopt. The text is copied into `found` before `sqlite3_finalize`, which frees
    // SQLite's buffer.
    if (sqlite3_step(statement) == SQLITE_ROW)
      found = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  // Runs after a failed open too, since SQLite can hand back a handle that still has to be closed;
  // closing null does nothing.
  sqlite3_close(db);
  return found;
}

using ChangeLogFoldTest = prefs_test::SaveTest;

TEST_F(ChangeLogFoldTest, TheFileTakesTheLogOnceItGrowsAndTheLogStartsAgain) {
  SqlitePrefStore store(path, log);
  store.SetString("small", "1");
  store.Commit();
  // Waits until the commit is saved, so that the value's absence from the file means it is in the
  // log and not merely still queued.
  ASSERT_TRUE(store.WaitSaved(store.Committed(), 5s));
  EXPECT_FALSE(TextInTheFile(path, "small")) << "one commit waits in the log";
  // The value alone is as long as the fold limit, so the record holding it brings the log to that
  // size.
  const std::string big(engine::PrefDatabase::kFoldAtBytes, 'x');
  store.SetString("big", big);
  store.Commit();
  // Within a second of the commit, its sync finds the log past its size.
  const auto until = std::chrono::steady_clock::now() + 5s;
  // Polls every 20 ms and gives up after 5 s; on a timeout the checks below report the missing
  // value.
  while (!TextInTheFile(path, "small") && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(20ms);
    store.Commit();
  }
  EXPECT_EQ(TextInTheFile(path, "small"), "1");
  EXPECT_EQ(TextInTheFile(path, "big"), big);
  store.SetString("after", "2");
  store.Commit();
  ASSERT_TRUE(store.WaitSaved(store.Committed(), 5s));
  // Round 2 with a single record shows that "small" and "big" are gone from the log and "after"
  // opened a new round.
  const ChangeLog::Replay next = ChangeLog::Read(path);
  EXPECT_EQ(next.round, 2u);
  EXPECT_EQ(next.records, 1u) << "the log starts again after the file took it";
  EXPECT_EQ(next.changes.changes.size(), 1u);
  // The store is still open here, so it is the flush and not the destructor that moves "after"
  // into the file.
  store.Flush();
  EXPECT_EQ(TextInTheFile(path, "after"), "2") << "the exit's flush puts the log in the file";
}

}  // namespace
