#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/log/RotatingFile.h"
#include "services/AnalyticsService.h"

namespace engine {
class Clock;
}

// Keeps the analytics events on disk, one JSON object a line with its Unix time
// ("analytics.jsonl" beside the save), so that a designer can read what a session reported:
//   {"event":"LevelUp","params":{"5":"Good"},"time":1700000042}
// The file rotates as the log does (engine::RotatingFile): past `maxBytes` it becomes
// "analytics.jsonl.1", keeping `keptFiles` older files.
class JsonLinesAnalytics final : public AnalyticsService {
 public:
  static constexpr const char* fileName = "analytics.jsonl";
  static constexpr uintmax_t defaultMaxBytes = engine::RotatingFile::kDefaultMaxBytes;
  static constexpr int defaultKeptFiles = engine::RotatingFile::kDefaultKeptFiles;

  // Appends to `file`, creating it; throws if it cannot be opened for writing.
  JsonLinesAnalytics(const std::filesystem::path& file, const engine::Clock& clock,
                     uintmax_t maxBytes = defaultMaxBytes, int keptFiles = defaultKeptFiles);
  // The events file that belongs beside the save at `savePath`.
  static std::filesystem::path BesideSave(const std::filesystem::path& savePath);
  // The `n`th older file of `file` ("analytics.jsonl.n").
  static std::filesystem::path Older(const std::filesystem::path& file, int n) {
    return engine::RotatingFile::Older(file, n);
  }

  void Report(const std::string& event, const std::string& paramKey = "", const std::string& paramValue = "") override;

 private:
  const engine::Clock& _clock;
  engine::RotatingFile _file;
};
