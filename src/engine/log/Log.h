#pragma once
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/RotatingFile.h"

namespace engine {

// The engine log: plain lines to stderr, and the same lines after a UTC time stamp
// ("2027-01-02T15:22:00.123Z the game quit") to a log file beside the save, which rotates at a
// size as RotatingFile does. Tests capture the lines instead (Capture), so a test can check what
// a component reported.
class Log {
 public:
  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Also append every line to this file (created if missing, opened again at the next line
  // when it could not be opened or written, moved aside at `maxBytes`); an empty path stops that.
  void OpenFile(const std::filesystem::path& path, uintmax_t maxBytes = RotatingFile::kDefaultMaxBytes,
                int keptFiles = RotatingFile::kDefaultKeptFiles);
  // Keep lines in memory; `echo` false silences stderr (the default for tests).
  void Capture(bool echo = false);

  void Write(const std::string& line);
  template <class... Args>
  void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(fmt::format(format, std::forward<Args>(args)...));
  }

  // Lines kept since capture began or since the last Take.
  std::vector<std::string> Take();
  // Everything kept, without clearing (for assertions).
  std::vector<std::string> Lines() const;
  bool Contains(const std::string& part) const;

  // How a line starts in the file: the moment in UTC to the millisecond and a space.
  static std::string Stamp(std::chrono::system_clock::time_point at);

 private:
  mutable std::mutex _mutex;  // the store's writer thread logs too

  std::optional<RotatingFile> _file;
  bool _capture = false;
  bool _echo = true;
  std::vector<std::string> _captured;
};

}  // namespace engine
