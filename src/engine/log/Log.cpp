#include "engine/log/Log.h"

#include <iostream>
#include <utility>

namespace engine {

void Log::OpenFile(const std::filesystem::path& path) {
  std::lock_guard lock(_mutex);
  _path = path;
  Reopen();
}

void Log::Reopen() {
  _file.close();
  _file.clear();
  if (_path.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directories(_path.parent_path(), ignored);
  _file.open(_path, std::ios::app);
}

void Log::Capture(bool echo) {
  std::lock_guard lock(_mutex);
  _capture = true;
  _echo = echo;
}

void Log::Write(const std::string& line) {
  std::lock_guard lock(_mutex);
  if (_echo) std::cerr << line << '\n';
  // A folder that could not be written (or a full disk) may be fine again by now; log lines are
  // few, so trying again at each one costs little.
  if (!_file.is_open() || !_file) Reopen();
  if (_file.is_open()) _file << line << '\n' << std::flush;
  if (_capture) _captured.push_back(line);
}

std::vector<std::string> Log::Take() {
  std::lock_guard lock(_mutex);
  return std::exchange(_captured, {});
}

std::vector<std::string> Log::Lines() const {
  std::lock_guard lock(_mutex);
  return _captured;
}

bool Log::Contains(const std::string& part) const {
  std::lock_guard lock(_mutex);
  for (const auto& line : _captured)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace engine
