/*
 * Runs the whole game from driver scripts and judges it by what it leaves behind: exit status,
 * error text and the files beside the save. RunScript hands back a finished run, so files are read
 * only after it. One test compares the event log with a fixed list; the other plants a settings
 * file next to the save and expects the start to be refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/DriverFixture.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

// A session through the shop, a video, the rating control and a level-up: the analytics file
// beside the save holds exactly the events of the catalogue, in the order they happened.
TEST_F(DriverFixture, TheAnalyticsFileOfASessionHoldsItsEventsInOrder) {
  const GameRun run = RunScript(
      "set startupGiftGranted int 1\n"
      "tap ShopButton\n"
      "advance 0.2\n"
      "purchase n1 T-1\n"
      "purchase N2 T-2\n"
      "tap VideoRubies\n"
      "advance 20\n"
      "tap RateButton\n"
      "set exp int 10\n"
      "advance 1.5\n",
      {"--epoch", "1700000000"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream in(save.parent_path() / "analytics.jsonl");
  std::vector<std::string> events;
  int64_t lastTime = 0;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    // An event without params becomes its bare name, another one its name, a space and compact
    // JSON, so a single list of strings covers both forms.
    events.push_back(event.contains("params") ? event["event"].get<std::string>() + " " + event["params"].dump()
                                              : event["event"].get<std::string>());
    EXPECT_GE(event["time"].get<int64_t>(), lastTime);
    lastTime = event["time"];
  }
  EXPECT_EQ(events, (std::vector<std::string>{"finally", "GameOpen", "ShopOpen", R"(Purchase {"n1":"Good"})",
                                              R"(Purchase {"N2":"Good"})", "ShowVideoAd", R"(ADS {"0":"+1"})",
                                              "TransitionOnClick", R"(LevelUp {"2":"Good"})"}));
}

TEST_F(DriverFixture, ASettingsFileThatLacksAValueStopsTheGameNamingFileAndField) {
  std::ifstream in(fs::path(ENERGY_IDLE_ASSETS) / "settings.json");
  // The last argument lets the shipped settings contain comments; the one before it makes a syntax
  // error throw.
  nlohmann::json settings = nlohmann::json::parse(in, nullptr, true, true);
  settings["ads"].erase("videoUnitId");
  const fs::path beside = save.parent_path() / "settings.json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game starts.
  std::ofstream(beside) << settings.dump(2);
  const GameRun run = RunScript("advance 1\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(beside.string() + ": field \"ads.videoUnitId\": missing"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(save)) << "nothing is opened, nothing is touched";
}

}  // namespace
}  // namespace app_test
