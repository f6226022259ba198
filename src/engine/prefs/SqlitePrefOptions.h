#pragma once
#include <chrono>
#include <string>

namespace engine {

struct SqlitePrefOptions {
  // SQLite VFS to open the file with; empty for the platform's own (tests plug in a faulty one).
  std::string vfs;
  // Longest time a saved change waits for its sync to the device.
  std::chrono::milliseconds syncEvery{500};
  // Pause before the first retry after a failed write; it doubles up to maxRetry.
  std::chrono::milliseconds firstRetry{250};
  std::chrono::milliseconds maxRetry{8000};
  // How long Flush() waits at exit for a save that keeps failing.
  std::chrono::milliseconds flushTimeout{3000};
};

}  // namespace engine
