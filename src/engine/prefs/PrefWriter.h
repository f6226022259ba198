#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/prefs/PrefBatch.h"
#include "engine/prefs/PrefDatabase.h"
#include "engine/prefs/SqlitePrefOptions.h"

namespace engine {

class Log;

// The thread that saves the store. It takes the batches the game thread hands over and merges
// them, in order, into one commit (a record of the change log) at most every commitEvery
// (never splitting one), makes a durable point within syncEvery of each change, and rides out
// a file that cannot be written: the batches stay merged in memory and are retried with a
// growing pause. The game thread only ever takes a short lock to hand a batch over, and while
// the writer waits out the interval it is not even woken. Without a thread (options.writerThread off) the game thread does the
// same work in Pump() between frames, and Flush() and WaitSaved() pump until done.
class PrefWriter {
 public:
  using Clock = std::chrono::steady_clock;

  enum class Flushed { saved, failed, wantsWholeStore };

  // `db` is the connection the game thread opened and read, or null when the file could only
  // be read, or not at all (`fault` says why); then the writer starts in a fault and retries.
  // Either way the game's memory holds what the file held. `notice` is what opening had to
  // tell the player (already logged). A file removed or replaced under the running game is
  // written anew from the game's memory (the replacement moved aside).
  PrefWriter(std::filesystem::path path, Log& log, SqlitePrefOptions options, std::unique_ptr<PrefDatabase> db,
             const std::string& fault, std::string notice);
  // Stops the thread; whatever is still unwritten is reported as lost.
  ~PrefWriter();
  PrefWriter(const PrefWriter&) = delete;
  PrefWriter& operator=(const PrefWriter&) = delete;

  // Takes the batch's changes and leaves it empty, with storage kept from earlier batches.
  void Hand(PrefBatch& batch);
  // True once after the writer had to start a new file while the game runs: the next batch
  // must then be the whole store.
  bool TakeSnapshotRequest();
  // Waits until every batch handed over is written and synced, time runs out, or a
  // whole-store batch is wanted first.
  Flushed Flush(Clock::time_point deadline);
  bool WaitSaved(uint64_t commit, std::chrono::milliseconds timeout);
  // Without a writer thread: writes what is due now (`hurry`: everything handed over, synced).
  // Does nothing while a thread writes.
  void Pump(bool hurry = false);
  uint64_t Saved() const;
  uint64_t Durable() const;
  std::string Notice() const;

 private:
  void Run();
  // Takes what was handed over and writes what is due; called with _mutex held by `lock`.
  void Step(std::unique_lock<std::mutex>& lock, bool hurry);
  // Without a thread: steps until `done` holds (checked under the lock) or the deadline passes.
  template <typename Done>
  bool PumpUntil(Clock::time_point deadline, Done done);
  void Work(bool hurry);
  void LostTheFile();
  void Connect();
  void Faulted(const std::string& reason);
  void Recovered();
  void Say(const std::string& message);
  bool CanWrite() const;
  std::optional<Clock::time_point> NextWake(bool hurry) const;
  Clock::time_point RetryAt(bool hurry) const;

  const std::filesystem::path _path;
  Log& _log;
  const SqlitePrefOptions _options;

  // Writer thread only.
  std::unique_ptr<PrefDatabase> _db;
  PrefBatch _carry;
  PrefBatch _taken;  // the last batches taken over; then the storage going back to the game
  bool _lostFile = false;
  bool _needSnapshot = false;
  bool _faulted = false;
  std::chrono::milliseconds _pause{0};
  Clock::time_point _retryAt;
  Clock::time_point _lastAttempt;
  Clock::time_point _lastCommit;
  // Changes taken that are not on the device yet (in _carry or committed), since when.
  bool _unsynced = false;
  Clock::time_point _unsyncedSince;
  uint64_t _written = 0;
  uint64_t _synced = 0;

  // Shared, under _mutex.
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  mutable std::condition_variable _done;
  PrefBatch _inbox;  // the batches handed over since the writer last took them, merged
  bool _kicked = false;
  bool _pacing = false;  // waiting for a commit it will make anyway: a new batch need not wake it
  bool _stopping = false;
  int _flushers = 0;
  bool _idle = true;
  bool _snapshotWanted = false;
  uint64_t _passes = 0;  // times the writer went through its work
  std::string _notice;
  uint64_t _saved = 0;
  uint64_t _durable = 0;

  std::thread _thread;
};

}  // namespace engine
