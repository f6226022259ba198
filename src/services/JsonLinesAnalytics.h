#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/AnalyticsService.h"

namespace engine {
class Clock;
}

// Keeps the analytics events on disk, one JSON object a line with its Unix time
// ("analytics.jsonl" beside the save), so that a designer can read what a session reported:
//   {"event":"LevelUp","params":{"5":"Good"},"time":1700000042}
// The file is bounded: once a line would take it past `maxBytes` it becomes "analytics.jsonl.1"
// (the older ones move up to ".2", ...), keeping `keptFiles` older files; the oldest goes.
class JsonLinesAnalytics final : public AnalyticsService {
 public:
  static constexpr const char* fileName = "analytics.jsonl";
  static constexpr uintmax_t defaultMaxBytes = 1 << 20;
  static constexpr int defaultKeptFiles = 3;

  // Appends to `file`, creating it; throws if it cannot be opened for writing.
  JsonLinesAnalytics(const std::filesystem::path& file, const engine::Clock& clock,
                     uintmax_t maxBytes = defaultMaxBytes, int keptFiles = defaultKeptFiles);
  // The events file that belongs beside the save at `savePath`.
  static std::filesystem::path BesideSave(const std::filesystem::path& savePath);
  // The `n`th older file of `file` ("analytics.jsonl.n").
  static std::filesystem::path Older(const std::filesystem::path& file, int n);

  void Report(const std::string& event, const std::string& paramKey = "", const std::string& paramValue = "") override;

 private:
  void Open();
  void Rotate();

  std::filesystem::path _file;
  const engine::Clock& _clock;
  uintmax_t _maxBytes;
  int _keptFiles;
  uintmax_t _size = 0;
  std::ofstream _out;
};
