#pragma once
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The engine log: plain lines to stderr and to a log file beside the save. Tests capture the
// lines instead (Capture), so a test can check what a component reported.
class Log {
 public:
  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Also append every line to this file (created if missing, opened again at the next line
  // when it could not be opened or written); an empty path stops that.
  void OpenFile(const std::filesystem::path& path);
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

 private:
  mutable std::mutex _mutex;  // the store's writer thread logs too
  void Reopen();

  std::filesystem::path _path;
  std::ofstream _file;
  bool _capture = false;
  bool _echo = true;
  std::vector<std::string> _captured;
};

}  // namespace engine
