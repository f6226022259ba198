#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

namespace prefs_test {

// A SQLite VFS over the platform's own that fails on demand, the way a full or read-only disk
// does, and counts every call that reaches the file system. Open a store with
// SqlitePrefOptions::vfs = FaultyVfs::kName.
class FaultyVfs {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr const char* kName = "faulty";

  // Registers the VFS (once) and resets every fault and record.
  static void Install();
  // Every open fails with `code` (0: opens work again).
  static void FailOpens(int code);
  // Every write, truncate and sync fails with `code` (0: they work again).
  static void FailWrites(int code);
  // Every map of the WAL index fails with `code`, as on a full disk where the -shm file cannot
  // grow (0: maps work again).
  static void FailShmMaps(int code);
  // While held, every sync waits inside the VFS (a very slow disk); Heal() lets them go.
  static void HoldSyncs();
  static void Heal();
  // Syncs waiting now.
  static int HeldSyncs();

  // Calls that reached the file system so far.
  static uint64_t Calls();
  // When the main file was opened (attempts included), and when a sync got through.
  static std::vector<Clock::time_point> MainOpens();
  static std::vector<Clock::time_point> Syncs();
};

}  // namespace prefs_test
