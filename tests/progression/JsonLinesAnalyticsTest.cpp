/*
 * Reports events through JsonLinesAnalytics and parses the file back one line at a time. Paths in
 * the temporary folder carry the process id, so runs at the same time do not share files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/JsonLinesAnalytics.h"

namespace {

// A line that is not valid JSON makes parse throw and fails the test. A file that cannot be opened
// yields an empty list, which the caller's size check catches.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(JsonLinesAnalytics, AppendsOneObjectPerEventBesideTheSave) {
  const auto folder = std::filesystem::temp_directory_path() / ("analytics-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = JsonLinesAnalytics::BesideSave(folder / "save.db");
  EXPECT_EQ(file, folder / "analytics.jsonl");
  // Reports are appended, so lines left by an earlier run with the same process id would break the
  // count of three.
  std::filesystem::remove(file);
  {
    // The block closes this reporter before the next one opens the same file.
    JsonLinesAnalytics analytics(file);
    analytics.Report("GameOpen");
    analytics.Report("LevelUp", "5", "Good");
  }
  // A later session adds to what the earlier one kept.
  JsonLinesAnalytics(file).Report("Энергия ушла в минус");
  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"event", "GameOpen"}}));
  EXPECT_EQ(lines[1], (nlohmann::json{{"event", "LevelUp"}, {"params", {{"5", "Good"}}}}));
  EXPECT_EQ(lines[2]["event"], "Энергия ушла в минус");
  std::filesystem::remove_all(folder);
}

TEST(JsonLinesAnalytics, AFileThatCannotBeOpenedIsReported) {
  const auto notAFolder = std::filesystem::temp_directory_path() / ("analytics-file-" + std::to_string(::getpid()));
  // A plain file stands where the path needs a folder, so nothing can be opened beneath it. The
  // temporary stream closes at the end of the statement.
  std::ofstream(notAFolder) << "x";
  EXPECT_THROW(JsonLinesAnalytics(notAFolder / "analytics.jsonl"), std::runtime_error);
  std::filesystem::remove(notAFolder);
}

}  // namespace
