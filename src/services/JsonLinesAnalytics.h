#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "services/Analytics.h"

// Keeps the analytics events on disk, one JSON object a line ("analytics.jsonl" beside the
// save), so that a designer can read what a session reported:
//   {"event":"LevelUp","params":{"5":"Good"}}
class JsonLinesAnalytics final : public AnalyticsService {
 public:
  static constexpr const char* fileName = "analytics.jsonl";

  // Appends to `file`, creating it; throws if it cannot be opened for writing.
  explicit JsonLinesAnalytics(const std::filesystem::path& file);
  // The events file that belongs beside the save at `savePath`.
  static std::filesystem::path BesideSave(const std::filesystem::path& savePath);

  void Report(const std::string& event, const std::string& paramKey = "", const std::string& paramValue = "") override;

 private:
  std::ofstream _out;
};
