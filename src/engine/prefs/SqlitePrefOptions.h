#pragma once
#include <chrono>
#include <string>

#include "engine/core/Threads.h"

namespace engine {

struct SqlitePrefOptions {
  // SQLite VFS to open the file with; empty for the platform's own (tests plug in a faulty one).
  std::string vfs;
  // Longest time a change waits, once handed over, for its sync to the device: what a power
  // loss may cost (plus the sync itself). A sync writes the change log: one fsync.
  std::chrono::milliseconds syncEvery{1000};
  // At most one commit in this long: the frames' batches in between go into one transaction,
  // and what a killed game may lose is at most this much of its last changes: two frames at
  // 60 a second. Only the frames that change a key commit, so a longer wait saves little.
  std::chrono::milliseconds commitEvery{33};
  // Pause before the first retry after a failed write; it doubles up to maxRetry.
  std::chrono::milliseconds firstRetry{250};
  std::chrono::milliseconds maxRetry{8000};
  // How long Flush() waits at exit for a save that keeps failing.
  std::chrono::milliseconds flushTimeout{3000};
  // A writer thread saves the store; without one, each Commit() writes what is due itself,
  // between frames, with the same pacing (tests choose both ways on one build).
  bool writerThread = kThreadsBuild;
};

}  // namespace engine
