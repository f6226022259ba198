/*
 * Tests how the store behaves when its file cannot be opened, read or written, and that what was
 * set meanwhile is saved once the fault clears. Simulated faults reach only the stores opened with
 * Faulty(); a store opened without it sees the real file. The usual course is to bring in the
 * fault, play on in memory, heal, run frames until all is saved, then reopen and compare. The
 * tests on real read-only folders fork a child that gives up root, since root could write there
 * anyway.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/prefs/PrefDbError.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "prefs/SaveFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::SqlitePrefOptions;
using engine::SqlitePrefStore;
using prefs_test::CountLines;
using prefs_test::FaultyVfs;
using Clock = std::chrono::steady_clock;

constexpr auto npos = std::string::npos;

// Frames commit until the last one is in the file, as the game's loop would.
bool FramesUntilSaved(SqlitePrefStore& store, Clock::duration limit = 5s) {
  const auto until = Clock::now() + limit;
  do {
    store.Commit();
    // The wait stands in for the rest of a frame, so a retry that is not due yet costs further
    // turns rather than one long block.
    if (store.WaitSaved(store.Committed(), 16ms)) return true;
  } while (Clock::now() < until);
  return false;
}

struct FaultCase {
  const char* name;
  int code;
};

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

class WriteFaultTest : public prefs_test::SaveTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(WriteFaultTest, GameGoesOnAndTheKeptWritesAreSavedOnceTheFaultClears) {
  {
    SqlitePrefStore store(path, log, Faulty());
    store.SetInt("rubies", 5);
    store.SetString("energy", "100");
    store.Flush();
    ASSERT_EQ(store.Saved(), store.Committed());

    FaultyVfs::FailWrites(GetParam().code);
    // Opens before this moment belong to the sound start and must not count as retries.
    const auto faultFrom = Clock::now();
    for (int frame = 0; frame < 60; ++frame) {
      store.SetInt("frame", frame);
      // A key is deleted and set again while nothing can be saved. The reopened store must show 9,
      // so the kept writes have to take effect in the order they were made.
      if (frame == 10) store.DeleteKey("rubies");
      if (frame == 20) store.SetInt("rubies", 9);
      store.Commit();
      EXPECT_EQ(store.GetInt("frame", -1), frame);
      std::this_thread::sleep_for(10ms);
    }
    EXPECT_LT(store.Saved(), store.Committed());
    EXPECT_EQ(CountLines(log, "Saving paused"), 1);
    EXPECT_NE(store.Notice().find("Saving paused"), npos) << store.Notice();
    EXPECT_NE(store.Notice().find(path.string()), npos) << store.Notice();
    {
      // What was saved before the fault is intact.
      SqlitePrefStore reader(path, log);
      // Opened without the faulty VFS, this reader sees the file itself: neither the delete nor a
      // frame has reached it.
      EXPECT_EQ(reader.GetInt("rubies", 0), 5);
      EXPECT_FALSE(reader.HasKey("frame"));
    }

    // Each retry opens the file anew, after a pause that doubles up to its cap.
    std::vector<Clock::time_point> attempts;
    for (const auto& open : FaultyVfs::MainOpens())
      if (open > faultFrom) attempts.push_back(open);
    ASSERT_GE(attempts.size(), 3u);
    EXPECT_LE(attempts.size(), 12u);
    // The gaps must be at least 40 ms, 80 ms, then 160 ms, the cap; the first pause of 20 ms lies
    // before attempts[0]. Each gap has only a lower bound, as a busy machine can stretch a pause,
    // and 2 ms are allowed for the times being taken at slightly different points.
    for (size_t i = 1; i < attempts.size(); ++i) {
      const auto pause = std::min<Clock::duration>(20ms * (1 << std::min<size_t>(i, 8)), 160ms);
      EXPECT_GE(attempts[i] - attempts[i - 1], pause - 2ms) << "retry " << i;
    }

    FaultyVfs::Heal();
    store.SetInt("frame", 100);
    ASSERT_TRUE(FramesUntilSaved(store));
    EXPECT_EQ(CountLines(log, "Saving resumed"), 1);
    EXPECT_EQ(CountLines(log, "Saving paused"), 1);
  }
  SqlitePrefStore again(path, log);
  EXPECT_EQ(again.GetInt("rubies", 0), 9);
  EXPECT_EQ(again.GetString("energy", "0"), "100");
  EXPECT_EQ(again.GetInt("frame", -1), 100);
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFaultTest,
                         testing::Values(FaultCase{"DiskFull", SQLITE_FULL},
                                         FaultCase{"WriteError", SQLITE_IOERR_WRITE},
                                         FaultCase{"ReadOnly", SQLITE_READONLY}),
                         [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

using OpenFaultTest = prefs_test::SaveTest;

TEST_F(OpenFaultTest, AStoreThatCannotBeOpenedAtStartIsSavedOnceItCan) {
  // The folder is fresh, so this failure hides no earlier save and the store may start empty.
  FaultyVfs::FailOpens(SQLITE_CANTOPEN);
  {
    SqlitePrefStore store(path, log, Faulty());
    EXPECT_NE(store.Notice().find("Saving paused"), npos) << store.Notice();
    EXPECT_NE(store.Notice().find(path.string()), npos) << store.Notice();
    store.SetInt("level", 2);
    store.Commit();
    std::this_thread::sleep_for(100ms);
    // Zero means that no commit has reached a file, while the value is already readable from
    // memory.
    EXPECT_EQ(store.Saved(), 0u);
    EXPECT_EQ(store.GetInt("level", 1), 2);

    FaultyVfs::Heal();
    store.SetInt("exp", 3);
    ASSERT_TRUE(FramesUntilSaved(store));
    EXPECT_EQ(CountLines(log, "Saving resumed"), 1);
  }
  SqlitePrefStore again(path, log);
  EXPECT_EQ(again.GetInt("level", 1), 2);
  EXPECT_EQ(again.GetInt("exp", 0), 3);
}

TEST_F(OpenFaultTest, AFullDiskAtLaunchStillPlaysTheSaveAndSavesTheWholeSessionLater) {
  {
    SqlitePrefStore first(path, log);
    first.SetString("energy", "5000");
    first.SetInt("freeRubies", 1);
  }
  // A full disk: nothing can be written, and the WAL index cannot grow.
  FaultyVfs::FailWrites(SQLITE_FULL);
  FaultyVfs::FailShmMaps(SQLITE_IOERR_SHMSIZE);
  {
    SqlitePrefStore store(path, log, Faulty());
    EXPECT_EQ(store.GetString("energy", "0"), "5000");
    EXPECT_EQ(store.GetInt("freeRubies", 0), 1);
    EXPECT_NE(store.Notice().find("Saving paused"), npos) << store.Notice();
    store.SetInt("rubies", 12);
    store.Commit();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(store.Saved(), 0u);

    FaultyVfs::Heal();
    store.SetInt("level", 2);
    ASSERT_TRUE(FramesUntilSaved(store));
  }
  SqlitePrefStore again(path, log);
  EXPECT_EQ(again.GetString("energy", "0"), "5000");
  // Committed while the disk was full, so it had to be kept in memory through the pause.
  EXPECT_EQ(again.GetInt("rubies", 0), 12);
  EXPECT_EQ(again.GetInt("level", 1), 2);
}

TEST_F(OpenFaultTest, ASaveThatCannotBeReadAtAllStopsTheStartAndStaysAsItIs) {
  {
    SqlitePrefStore first(path, log);
    first.SetInt("level", 7);
  }
  const std::string before = prefs_test::ReadBytes(path);
  // This time a save exists but cannot be read. Playing on from empty values would put its
  // progress at risk, so the constructor must throw.
  FaultyVfs::FailOpens(SQLITE_IOERR);
  try {
    SqlitePrefStore store(path, log, Faulty());
    ADD_FAILURE() << "the game started without its save";
  } catch (const engine::PrefDbError& error) {
    EXPECT_NE(std::string(error.what()).find(path.string()), npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("does not start"), npos) << error.what();
  }
  FaultyVfs::Heal();
  // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
  EXPECT_TRUE(prefs_test::ReadBytes(path) == before);
  SqlitePrefStore again(path, log);
  EXPECT_EQ(again.GetInt("level", 1), 7);
}

TEST_F(OpenFaultTest, AFolderThatCannotBeMadeLeavesTheGameInMemory) {
  // /proc takes no new folders, not even from root, so this one cannot be made whoever runs the
  // test.
  const fs::path nowhere = "/proc/energy-idle-no-such-folder/save.db";
  SqlitePrefOptions options;
  // There is nowhere to write, so this limit is what ends the wait in Flush() and when the store
  // closes.
  options.flushTimeout = 300ms;
  {
    SqlitePrefStore store(nowhere, log, options);
    EXPECT_NE(store.Notice().find(nowhere.string()), npos) << store.Notice();
    store.SetInt("level", 3);
    store.Commit();
    EXPECT_EQ(store.GetInt("level", 1), 3);
    store.Flush();
    EXPECT_EQ(store.Saved(), 0u);
  }
  EXPECT_EQ(CountLines(log, "are lost"), 1);
}

// A real folder that cannot be written. Root writes anywhere, so as root the store runs in a
// child process that drops to an unprivileged user.
TEST_F(OpenFaultTest, ARealReadOnlyFolderIsReadAndSavedOnceItIsWritable) {
  const fs::path locked = folder.path / "locked";
  const fs::path save = locked / "save.db";
  {
    SqlitePrefStore first(save, log);
    first.SetInt("level", 7);
  }
  // The child needs the execute right on the outer folder to get to the save inside it.
  fs::permissions(folder.path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  // The file itself stays writable for everyone (0666) while its folder becomes 0555, so what
  // stops the store is that SQLite cannot make its journal beside the save.
  fs::permissions(save, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // ready tells the parent that the child is done with the locked folder, go tells the child that
  // the folder is open, and report carries the text of failed checks.
  int ready[2];
  int go[2];
  int report[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(report), 0);
  // The first store is closed by now, so no writer thread of its own is lost here: fork() copies
  // only the calling thread.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int failures = 0;
    // A failed gtest check in the child would not count in the parent, so failures travel through
    // the pipe and the exit status.
    const auto check = [&](bool ok, const std::string& what) {
      if (ok) return;
      ++failures;
      const std::string line = what + "\n";
      [[maybe_unused]] auto written = write(report[1], line.data(), line.size());
    };
    // The group goes first, since after setuid() the process may no longer change it. Status 3
    // sets this failure apart from failed checks.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    {
      engine::Log childLog;
      childLog.Capture();
      SqlitePrefOptions options;
      options.firstRetry = 20ms;
      options.maxRetry = 160ms;
      SqlitePrefStore store(save, childLog, options);
      check(store.GetInt("level", 1) == 7, "the save in the locked folder is not read");
      check(store.Notice().find("Saving paused") != npos, "no notice: " + store.Notice());
      store.SetInt("exp", 1);
      store.Commit();
      std::this_thread::sleep_for(100ms);
      check(store.Saved() == 0, "saved into a locked folder");
      char byte = 'r';
      [[maybe_unused]] auto sent = write(ready[1], &byte, 1);
      // Blocks until the parent has unlocked the folder, so the checks above ran against a locked
      // one.
      [[maybe_unused]] auto got = read(go[0], &byte, 1);
      check(FramesUntilSaved(store), "not saved once the folder is writable");
      check(childLog.Contains("Saving resumed"), "no line says saving resumed");
    }
    // The inner block has closed the store already, as _exit() runs no destructors. It also leaves
    // alone the gtest state and buffers copied from the parent.
    _exit(failures ? 1 : 0);
  }
  // While the parent holds the write ends of ready and report, its reads cannot see the end of the
  // pipe: a child that stops early would hang the read below, and the loop over report would not
  // finish.
  close(ready[1]);
  close(go[0]);
  close(report[1]);
  char byte = 0;
  EXPECT_EQ(read(ready[0], &byte, 1), 1);
  fs::permissions(locked, fs::perms::all);
  EXPECT_EQ(write(go[1], &byte, 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  std::string failures;
  char buffer[512];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) failures.append(buffer, n);
  for (int fd : {ready[0], go[1], report[0]}) close(fd);
  ASSERT_TRUE(WIFEXITED(status)) << failures;
  EXPECT_EQ(WEXITSTATUS(status), 0) << failures;

  SqlitePrefStore again(save, log);
  EXPECT_EQ(again.GetInt("level", 1), 7);
  EXPECT_EQ(again.GetInt("exp", 0), 1);
}

}  // namespace

namespace {

// What an unprivileged child reads of `save` (which cannot be written where it lies): the
// value of "level", or -1 when the store does not open.
int LevelReadAsAnotherUser(const fs::path& save) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(255);
    try {
      engine::Log log;
      log.Capture();
      SqlitePrefStore store(save, log);
      // An exit status has 8 bits, and 254 and 255 mark failures that come back as -1, so a level
      // must stay below 254. _exit() also skips the store's destructor and its flush.
      _exit(store.GetInt("level", 0));
    } catch (...) {
      _exit(254);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) < 254 ? WEXITSTATUS(status) : -1;
}

}  // namespace

// A save whose journal still holds its last commits, left without its -shm (or a journal of
// only its header, left by an open that failed), in a folder that cannot be written: played
// from what it holds, as any save in such a folder.
TEST_F(OpenFaultTest, AJournalWithoutItsIndexInAFolderThatCannotBeWrittenIsRead) {
  const fs::path made = folder.path / "made" / "save.db";
  {
    SqlitePrefStore store(made, log);
    store.SetInt("level", 3);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(made.c_str(), &db), SQLITE_OK);
  // Without automatic checkpoints the update stays in the -wal file, and save.db goes on holding
  // level 3.
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 7 WHERE key = 'level'", nullptr, nullptr, nullptr), SQLITE_OK);
  // Both files are read while the connection is open, because closing the last one moves the
  // journal into the save and deletes it.
  const std::string file = prefs_test::ReadBytes(made);
  const std::string journal = prefs_test::ReadBytes(fs::path(made.string() + "-wal"));
  sqlite3_close(db);
  // The header of a WAL file is 32 bytes, so a longer one has frames in it. Cut to 32 bytes it
  // holds no commit, and the level read falls back from 7 to 3.
  ASSERT_GT(journal.size(), 32u);
  struct Case {
    const char* what;
    std::string journal;
    int level;
  } cases[] = {{"a journal with commits", journal, 7}, {"a journal of its header only", journal.substr(0, 32), 3}};
  fs::permissions(folder.path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path locked = folder.path / "locked";
    fs::remove_all(locked);
    fs::create_directory(locked);
    const fs::path save = locked / "save.db";
    prefs_test::WriteBytes(save, file);
    prefs_test::WriteBytes(fs::path(save.string() + "-wal"), c.journal);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    for (const fs::path& part : {save, fs::path(save.string() + "-wal")})
      fs::permissions(part, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(LevelReadAsAnotherUser(save), c.level);
    // Gives back the right to delete inside the folder, which remove_all() needs for the next
    // case.
    fs::permissions(locked, fs::perms::all);
  }
}
