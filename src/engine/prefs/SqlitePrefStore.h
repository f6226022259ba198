#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqlitePrefOptions.h"

namespace engine {

class Log;
class PrefWriter;

// The game's save: a SQLite file in WAL mode with its change log, read whole into memory when
// opened. Each Commit() hands the frame's changes to a writer thread that saves them as one
// record of the log (PrefDatabase); the game thread never waits on the disk. Where no thread
// can run (options.writerThread), Commit() writes what is due itself. A damaged file is moved aside and a new save is
// started; a file that cannot be written is read, and retried while the game goes on from
// memory. The constructor throws PrefDbError when a save exists that cannot even be read.
class SqlitePrefStore final : public PrefStore {
 public:
  SqlitePrefStore(std::filesystem::path path, Log& log, SqlitePrefOptions options = {});
  // Flushes, then stops the writer.
  ~SqlitePrefStore() override;

  void Commit() override;
  // Commits and waits (at most options.flushTimeout) until everything is saved and synced.
  void Flush() override;

  const std::filesystem::path& Path() const { return _path; }
  // The last event the player should hear of (a damaged save moved aside, saving paused or
  // resumed); it names the file. Empty when there was none.
  std::string Notice() const;
  // Commits numbered from 1 in order: how many were handed over, and the last one that is in
  // the file (transaction committed) and synced to the device.
  uint64_t Committed() const { return _committed; }
  uint64_t Saved() const;
  uint64_t Durable() const;
  // Waits until the given commit is in the file; false on timeout.
  bool WaitSaved(uint64_t commit, std::chrono::milliseconds timeout) const;

 private:
  // After a failed open: reads what the file holds. Throws PrefDbError when a save exists that
  // cannot be read at all, since the game must never start a new game over it.
  void LoadReadOnly(Log& log, const std::string& fault);

  std::filesystem::path _path;
  SqlitePrefOptions _options;
  std::unique_ptr<PrefWriter> _writer;
  uint64_t _committed = 0;
};

}  // namespace engine
