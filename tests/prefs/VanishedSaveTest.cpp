/*
 * Deletes or replaces a save file while a SqlitePrefStore has it in use, and checks that the store
 * writes its values back to the same path. The inner block in each test matters: leaving it
 * destroys the store, so its closing work is done before anything is judged. A second store then
 * opens the path and reads what is really on disk, not what the first one held in memory.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/prefs/SqlitePrefStore.h"
#include "prefs/SaveFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::SqlitePrefStore;
using prefs_test::CountLines;

constexpr auto npos = std::string::npos;

// The "-wal" and "-shm" files go with the database, so no part of the old save stays behind.
// fs::remove just returns false for a file that isn't there, so it doesn't matter which of the
// three exist.
void RemoveSave(const fs::path& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    fs::path file = path;
    fs::remove(file += suffix);
  }
}

// SQLite's side files begin with their database's name, so without the two suffix checks one
// database could be counted up to three times.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& start) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (const std::string name = entry.path().filename().string();
        name.starts_with(start) && !name.ends_with("-wal") && !name.ends_with("-shm"))
      found.push_back(entry.path());
  return found;
}

class VanishedSaveTest : public prefs_test::SaveTest {
 protected:
  // The game has played a while: its save holds level 3 and 500 energy.
  void Play(SqlitePrefStore& store) {
    store.SetInt("level", 3);
    store.SetString("energy", "500");
    store.Flush();
    // A failed ASSERT here leaves only Play, not the test that called it.
    ASSERT_EQ(store.Saved(), store.Committed());
  }

  // A frame later, and what the save then holds once the game has closed.
  void GoOnAndCheckTheSaveIsWhole(SqlitePrefStore& store) {
    // Only "exp" is set after the loss, so level 3 and energy "500" can reach the new file only if
    // the store writes everything it holds, not just the latest change.
    store.SetInt("exp", 4);
    store.Commit();
    store.Flush();
    EXPECT_NE(store.Notice().find(path.string()), npos) << store.Notice();
    EXPECT_EQ(CountLines(log, "removed or replaced while the game ran"), 1);
  }

  void ExpectWholeSave() {
    SqlitePrefStore again(path, log);
    // Each default differs from the expected value (1 against 3, "0" against "500", 0 against 4),
    // so a missing key fails the check.
    EXPECT_EQ(again.GetInt("level", 1), 3);
    EXPECT_EQ(again.GetString("energy", "0"), "500");
    EXPECT_EQ(again.GetInt("exp", 0), 4);
  }
};

TEST_F(VanishedSaveTest, ASaveDeletedWhileTheGameRunsIsWrittenAgainFromMemory) {
  {
    SqlitePrefStore store(path, log);
    Play(store);
    RemoveSave(path);
    GoOnAndCheckTheSaveIsWhole(store);
  }
  ExpectWholeSave();
}

// Deleted after the last change was saved: the exit has nothing to write, and looks all the same.
TEST_F(VanishedSaveTest, ASaveDeletedJustBeforeTheGameClosesIsWrittenAgainAtExit) {
  {
    SqlitePrefStore store(path, log);
    Play(store);
    store.SetInt("exp", 4);
    store.Flush();
    RemoveSave(path);
  }
  EXPECT_EQ(CountLines(log, "removed or replaced while the game ran"), 1);
  ExpectWholeSave();
}

TEST_F(VanishedSaveTest, ASaveReplacedWhileTheGameRunsIsWrittenAgainAndTheOtherFileKept) {
  const fs::path other = folder.path / "other.db";
  {
    SqlitePrefStore store(path, log);
    Play(store);
    {
      SqlitePrefStore elsewhere(other, log);
      // This store closes before the rename, so a finished database with level 9 is what lands on
      // the save's path.
      elsewhere.SetInt("level", 9);
    }
    fs::rename(other, path);
    GoOnAndCheckTheSaveIsWhole(store);
  }
  ExpectWholeSave();
  const auto kept = FilesStartingWith(folder.path, "save.db.replaced-");
  // Must stop the test when nothing was kept, because kept.front() on an empty vector is
  // undefined.
  ASSERT_EQ(kept.size(), 1u);
  SqlitePrefStore replacement(kept.front(), log);
  EXPECT_EQ(replacement.GetInt("level", 1), 9);
}

}  // namespace
