#include "engine/log/Log.h"

#include <fmt/chrono.h>

#include <ctime>
#include <iostream>
#include <utility>

namespace engine {

void Log::OpenFile(const std::filesystem::path& path, uintmax_t maxBytes, int keptFiles) {
  std::lock_guard lock(_mutex);
  _file.reset();
  if (!path.empty()) _file.emplace(path, maxBytes, keptFiles);
}

std::string Log::Stamp(std::chrono::system_clock::time_point at) {
  const auto millis = std::chrono::floor<std::chrono::milliseconds>(at);
  const auto seconds = std::chrono::floor<std::chrono::seconds>(millis);
  const std::time_t whole = std::chrono::system_clock::to_time_t(seconds);
  std::tm utc{};
  gmtime_r(&whole, &utc);
  return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z ", utc, (millis - seconds).count());
}

void Log::Capture(bool echo) {
  std::lock_guard lock(_mutex);
  _capture = true;
  _echo = echo;
}

void Log::Write(const std::string& line) {
  std::lock_guard lock(_mutex);
  if (_echo) std::cerr << line << '\n';
  // A folder that could not be written (or a full disk) may be fine again by now: the file
  // tries again at each line, and log lines are few.
  if (_file) _file->Append(Stamp(std::chrono::system_clock::now()) + line + '\n');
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
