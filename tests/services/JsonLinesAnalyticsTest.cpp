#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "services/JsonLinesAnalytics.h"

namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  // parse throws on malformed text, so a half-written or blank line fails the test instead of
  // being skipped.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class JsonLinesAnalyticsTest : public testing::Test {
 protected:
  JsonLinesAnalyticsTest() {
    // Cleared before as well as after, in case an interrupted run with the same process id left
    // files behind.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~JsonLinesAnalyticsTest() override { fs::remove_all(folder); }

  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("analytics-test-" + std::to_string(::getpid()));
  engine::VirtualClock clock{1'700'000'000};
};

TEST_F(JsonLinesAnalyticsTest, AppendsOneObjectPerEventWithItsTimeBesideTheSave) {
  const auto file = JsonLinesAnalytics::BesideSave(folder / "save.db");
  EXPECT_EQ(file, folder / "analytics.jsonl");
  {
    JsonLinesAnalytics analytics(file, clock);
    analytics.Report("GameOpen");
    clock.Advance(42);
    analytics.Report("LevelUp", "5", "Good");
  }
  // A later session adds to what the earlier one kept.
  JsonLinesAnalytics(file, clock).Report("Энергия ушла в минус");
  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"event", "GameOpen"}, {"time", 1'700'000'000}}));
  // The second and third arguments become one key and value under params; an event reported
  // without them has no params at all.
  EXPECT_EQ(lines[1], (nlohmann::json{{"event", "LevelUp"}, {"params", {{"5", "Good"}}}, {"time", 1'700'000'042}}));
  EXPECT_EQ(lines[2]["event"], "Энергия ушла в минус");
}

TEST_F(JsonLinesAnalyticsTest, RotatesAtItsSizeKeepingAFewOlderFiles) {
  const auto file = folder / "analytics.jsonl";
  // The extra byte is the newline. The names e0 to e7 are equally long and the clock stands still,
  // so every line has this size.
  const size_t lineBytes = nlohmann::json{{"event", "e0"}, {"time", 1'700'000'000}}.dump().size() + 1;
  {
    // Room for two lines a file, two older files kept.
    JsonLinesAnalytics analytics(file, clock, 2 * lineBytes, 2);
    // Two lines fit, so e2, e4 and e6 each start a new file. The third move drops the file with e0
    // and e1, as only two older ones are kept.
    for (int i = 0; i < 7; ++i) analytics.Report("e" + std::to_string(i));
  }
  EXPECT_FALSE(fs::exists(JsonLinesAnalytics::Older(file, 3)));
  auto events = [](const fs::path& f) {
    std::vector<std::string> names;
    for (const auto& line : ReadLines(f)) names.push_back(line["event"]);
    return names;
  };
  EXPECT_EQ(events(file), (std::vector<std::string>{"e6"}));
  EXPECT_EQ(events(JsonLinesAnalytics::Older(file, 1)), (std::vector<std::string>{"e4", "e5"}));
  EXPECT_EQ(events(JsonLinesAnalytics::Older(file, 2)), (std::vector<std::string>{"e2", "e3"}));
  // A session that opens a full file moves it aside before its first line.
  JsonLinesAnalytics(file, clock, lineBytes, 2).Report("e7");
  // With room for a single line, the file holding e6 was already full when opened, so e7 starts a
  // new one.
  EXPECT_EQ(events(file), (std::vector<std::string>{"e7"}));
  EXPECT_EQ(events(JsonLinesAnalytics::Older(file, 1)), (std::vector<std::string>{"e6"}));
}

// A full disk, made with a limit on the size of files this process writes: the line that did
// not fit is taken out whole, and once there is room again the events go on being written.
TEST_F(JsonLinesAnalyticsTest, AFullDiskLeavesNoHalfLineAndWritingGoesOnAfterIt) {
  const auto file = folder / "analytics.jsonl";
  JsonLinesAnalytics analytics(file, clock);
  analytics.Report("GameOpen");
  const auto full = fs::file_size(file) + 20;  // room for part of the next line only
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG
  rlimit limited = before;
  limited.rlim_cur = full;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  analytics.Report("LevelUp", "5", "Good");
  analytics.Report("ShopOpen");
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, oldHandler);
  analytics.Report("Purchase", "n1", "Good");
  const auto lines = ReadLines(file);  // each line parses whole
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "GameOpen");
  EXPECT_EQ(lines[1]["event"], "Purchase");
}

TEST_F(JsonLinesAnalyticsTest, AFileThatCannotBeOpenedIsReported) {
  const auto notAFolder = folder / "file";
  // A regular file in the place of the parent folder makes the open fail whatever the user's
  // permissions.
  std::ofstream(notAFolder) << "x";
  EXPECT_THROW(JsonLinesAnalytics(notAFolder / "analytics.jsonl", clock), std::runtime_error);
}

}  // namespace
