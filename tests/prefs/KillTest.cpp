#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <thread>

#include "engine/log/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kKeys = 10;

// What the writing child has done so far: the last batch it handed over, and the last one
// whose transaction had committed.
struct Progress {
  int32_t handed;
  int32_t saved;
};

// The child: a game writing at ten times the game's frame rate, every frame one batch that
// sets all its keys to the batch number, until it is killed.
[[noreturn]] void WriteUntilKilled(const fs::path& path, int report) {
  engine::Log log;
  log.Capture();
  engine::SqlitePrefStore store(path, log);
  const int32_t start = store.GetInt("k0", 0);
  auto next = std::chrono::steady_clock::now();
  for (int32_t batch = start + 1;; ++batch) {
    for (int k = 0; k < kKeys; ++k) store.SetInt("k" + std::to_string(k), batch);
    store.SetString("text", std::to_string(batch));
    store.SetFloat("float", static_cast<float>(batch));
    store.Commit();
    // Every frame changes its keys, so commit n of this run is batch start + n.
    const Progress progress{batch, start + static_cast<int32_t>(store.Saved())};
    if (write(report, &progress, sizeof progress) != sizeof progress) _exit(2);
    next += std::chrono::microseconds(1667);
    std::this_thread::sleep_until(next);
  }
}

TEST(SaveKillTest, AKilledGameLeavesWholeBatchesAndEveryFinishedOne) {
  prefs_test::TempFolder folder;
  const fs::path path = folder.path / "save.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int32_t seen = 0;
  int32_t worstLoss = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // No thread may run in this process when it forks: the store of the last round is gone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      WriteUntilKilled(path, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    // Some kills land while the child opens the file, most while it writes, some during syncs.
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;

    Progress last{seen, seen};
    int32_t saved = seen;
    Progress progress;
    while (read(pipeEnds[0], &progress, sizeof progress) == sizeof progress) {
      last = progress;
      saved = std::max(saved, progress.saved);
    }
    close(pipeEnds[0]);

    engine::Log log;
    log.Capture();
    engine::SqlitePrefStore store(path, log);
    EXPECT_EQ(store.Notice(), "");
    const int32_t batch = store.GetInt("k0", 0);
    for (int k = 1; k < kKeys; ++k) EXPECT_EQ(store.GetInt("k" + std::to_string(k), 0), batch) << "half a batch";
    if (batch > 0) {
      EXPECT_EQ(store.GetString("text", ""), std::to_string(batch));
      EXPECT_EQ(store.GetFloat("float", 0), static_cast<float>(batch));
    }
    EXPECT_GE(batch, saved) << "a batch whose commit had finished is gone";
    EXPECT_GE(batch, seen);
    // The kill can land after a commit was handed over but before the child reported it.
    EXPECT_LE(batch, last.handed + 1);
    worstLoss = std::max(worstLoss, last.handed - batch);
    seen = batch;
  }
  EXPECT_GT(seen, 0);
  // Only the batches still queued for the writer may be lost (at 600 a second, a few frames).
  EXPECT_LE(worstLoss, 300);
  RecordProperty("worst_loss_batches", worstLoss);
  for (const auto& entry : fs::directory_iterator(folder.path))
    EXPECT_FALSE(entry.path().filename().string().starts_with("save.db.damaged")) << entry.path();
}

// Only the first round of the test above creates the file, so a kill during the creation
// itself is rare there; here every round starts a new save and is killed within its first
// milliseconds. The next start must find either no save or a whole empty one, never a file
// it takes for damaged.
TEST(SaveKillTest, AKillWhileANewSaveIsCreatedLeavesNoDamagedFile) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    prefs_test::TempFolder folder;
    const fs::path path = folder.path / "save.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Log log;
      log.Capture();
      engine::SqlitePrefStore store(path, log);
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    engine::Log log;
    log.Capture();
    {
      engine::SqlitePrefStore store(path, log);
      EXPECT_EQ(store.Notice(), "");
      store.SetInt("k", 1);
      store.Commit();
    }
    engine::SqlitePrefStore reopened(path, log);
    EXPECT_EQ(reopened.GetInt("k", 0), 1);
    for (const auto& entry : fs::directory_iterator(folder.path)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "save.db" || name == "save.db-wal" || name == "save.db-shm") << "left behind: " << name;
    }
  }
}

}  // namespace
