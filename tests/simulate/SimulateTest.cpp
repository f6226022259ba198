/*
 * Tests the simulated player at three levels. First, short runs on the main scene are checked
 * through the RunRecord that Simulate returns. Then SimulateTool is run as a command would be,
 * judged by its files, its output and its exit code: 0 for success, 1 for a missed target that was
 * required, 2 for a request it refuses. Last, JudgePacing is given records made by hand with
 * Record, LevelUps and Shifted, so that each limit can be tried from both sides without playing a
 * run.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/simulate/Pacing.h"
#include "app/simulate/SimulateTool.h"
#include "app/simulate/Simulation.h"
#include "prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

sim::SimulationOptions ShortRun(const std::string& strategy, double seconds) {
  sim::SimulationOptions options;
  options.assetsDir = ENERGY_IDLE_ASSETS;
  options.strategy = strategy;
  options.seconds = seconds;
  return options;
}

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  // A file that cannot be opened gives an empty list, which the callers' size checks then catch.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Simulate, EveryStrategyPlaysTheMainSceneAndBuysTheFreeBusinessAtOnce) {
  for (const std::string& strategy : sim::StrategyNames()) {
    SCOPED_TRACE(strategy);
    sim::SimulationOptions options = ShortRun(strategy, 120);
    options.play.sessionSeconds = 60;
    // After a 60 s visit and 3600 s away the next visit would begin at 3660 s, far beyond the 120
    // s run, so a player that keeps to visits must do its buying in the first one.
    options.play.awaySeconds = 3600;
    std::ostringstream progress;
    const sim::RunRecord record = sim::Simulate(options, progress);
    // When gives an optional: it must hold a time before the next line reads it.
    ASSERT_TRUE(record.When("business N1"));
    EXPECT_LE(*record.When("business N1"), 2);
    EXPECT_FALSE(record.purchases().empty());
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(record.failures().empty()) << record.failures().front();
    for (size_t i = 1; i < record.samples().size(); ++i)
      EXPECT_LT(record.samples()[i - 1].seconds, record.samples()[i].seconds);
    // The sum is checked because a player who has just spent all its energy still has an income.
    EXPECT_GT(record.samples().back().energy + record.samples().back().incomePerSecond, BigNum(0));
  }
}

TEST(Simulate, GreedyPlayerSpendsTheGiftOnChestsOpensThemAndWatchesVideos) {
  // Eleven minutes leave the video due at 600 s a minute to play out and end before a third is due
  // at 900 s.
  sim::SimulationOptions options = ShortRun("greedy", 11 * 60);
  options.play.videoEvery = 300;
  std::ostringstream progress;
  const sim::RunRecord record = sim::Simulate(options, progress);
  // The start-up gift goes on chests at the first look, and their experience on levels.
  const sim::Sample& early = record.samples().at(10);
  // `early` is the eleventh sample; at() throws if the run recorded fewer.
  EXPECT_LT(early.rubies, 10000);
  EXPECT_GT(early.level, 2);
  EXPECT_GT(record.chestsOpened(), 0);
  // A video at 5 and at 10 minutes, each played out through the game's ad provider.
  ASSERT_EQ(record.videos().size(), 2u);
  // Only a lower bound, as the video is due at 300 s but may be recorded somewhat later.
  EXPECT_GE(record.videos()[0], 300);
  EXPECT_TRUE(record.failures().empty()) << record.failures().front();
}

TEST(Simulate, IdlePlayerComesBackToWhatTheAutomatedBusinessesEarned) {
  sim::SimulationOptions options = ShortRun("idle", 2 * 3600);
  options.play.sessionSeconds = 120;
  options.play.awaySeconds = 3600;
  std::ostringstream progress;
  const sim::RunRecord record = sim::Simulate(options, progress);
  ASSERT_TRUE(record.When("automation N1"));
  // Visits begin every 3720 s; what the businesses earned while closed buys more income on return.
  BigNum firstVisit, lastVisit;
  for (const auto& sample : record.samples()) {
    // 3600 s falls in the time away: the first visit covers 0 to 120 s and the second 3720 to 3840
    // s, while a third would start at 7440 s, after the end. The reference picks which of the two
    // maxima this sample raises.
    BigNum& visit = sample.seconds < 3600 ? firstVisit : lastVisit;
    visit = BigNum::Max(visit, sample.incomePerSecond);
  }
  EXPECT_GT(lastVisit, firstVisit);
}

TEST(SimulateTool, WritesTheRunTheMilestonesAndThePlot) {
  prefs_test::TempFolder folder;
  sim::SimulateRequest request;
  request.run = ShortRun("greedy", 90);
  request.csv = folder.path / "run.csv";
  request.milestones = folder.path / "milestones.csv";
  request.plot = folder.path / "run.png";
  std::ostringstream out, err;
  ASSERT_EQ(sim::SimulateTool(request, out, err), 0) << err.str();

  const auto run = Lines(*request.csv);
  ASSERT_GT(run.size(), 10u);
  // The column names and their order are compared exactly, so adding or moving a column means
  // changing this line.
  EXPECT_EQ(run[0], "seconds,energy,income_per_second,businesses,level,rubies,modernizations");
  EXPECT_EQ(run[1].substr(0, 2), "0,");
  const auto milestones = Lines(*request.milestones);
  ASSERT_GE(milestones.size(), 2u);
  EXPECT_EQ(milestones[0], "seconds,milestone");
  EXPECT_EQ(milestones[1], "1,business N1");

  std::ifstream png(*request.plot, std::ios::binary);
  char signature[4] = {};
  png.read(signature, 4);
  // A PNG file starts with a byte that is not text, followed by the letters PNG, hence the skipped
  // first character. The buffer starts zeroed, so a file that is too short fails the comparison.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_NE(out.str().find("pacing ("), std::string::npos);
  EXPECT_NE(out.str().find("first business at once: 1 S"), std::string::npos) << out.str();
}

TEST(SimulateTool, FailsARunThatMissesATargetOnlyWhenTargetsAreRequired) {
  // Ten minutes away between one-minute visits: never 5 minutes without a purchase is missed.
  sim::SimulateRequest request;
  // The first visit ends at 60 s and the next begins at 660 s, so 700 s is just long enough to
  // hold the whole gap of 600 s.
  request.run = ShortRun("idle", 700);
  request.run.play.sessionSeconds = 60;
  request.run.play.awaySeconds = 600;
  for (const bool required : {false, true}) {
    request.requireTargets = required;
    std::ostringstream out, err;
    // The same run is judged twice. The miss is printed both times, and requireTargets changes
    // nothing but the exit code.
    EXPECT_EQ(sim::SimulateTool(request, out, err), required ? 1 : 0) << err.str();
    EXPECT_NE(out.str().find("MISSED never 5 minutes without a purchase"), std::string::npos) << out.str();
  }
}

// A run that ends at its milestone is judged on what it played: the time it did not play is no
// wait for a purchase.
TEST(SimulateTool, EndsTheRunAtItsUntilMilestoneAndJudgesWhatWasPlayed) {
  sim::SimulateRequest request;
  // 900 s is only the upper limit; the run should stop earlier, when the milestone below is
  // reached. Were the unplayed rest counted, it could show up as a long wait without a purchase.
  request.run = ShortRun("greedy", 900);
  request.run.until = "business N2";
  request.requireTargets = true;
  std::ostringstream out, err;
  EXPECT_EQ(sim::SimulateTool(request, out, err), 0) << out.str() << err.str();
  // "met" is padded to the width of "MISSED", so the spaces are part of the expected text.
  EXPECT_NE(out.str().find("met    second business within 3 minutes"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("MISSED"), std::string::npos) << out.str();
}

TEST(SimulateTool, RefusesWhatItCannotRun) {
  prefs_test::TempFolder folder;
  struct Case {
    std::string strategy;
    fs::path csv;
    std::string message;
  };
  // Appending an empty path adds a trailing separator, so the second case names a folder that does
  // not exist, and no file can be opened there.
  const Case cases[] = {
      {"lazy", folder.path / "run.csv", "unknown strategy \"lazy\""},
      {"greedy", folder.path / "run.csv" / "", "cannot write"},
  };
  for (const Case& c : cases) {
    sim::SimulateRequest request;
    request.run = ShortRun(c.strategy, 5);
    request.csv = c.csv;
    std::ostringstream out, err;
    // A refusal has its own exit code, which keeps it apart from a run that merely missed a
    // target.
    EXPECT_EQ(sim::SimulateTool(request, out, err), 2);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

// Levels 2 to `last`, one every `every` seconds.
std::vector<std::pair<double, std::string>> LevelUps(int last, double every) {
  std::vector<std::pair<double, std::string>> levels;
  // Level 2 comes after one full interval, not at 0: LevelUps(4, 20) gives level 2 at 20 s, level
  // 3 at 40 s and level 4 at 60 s.
  for (int level = 2; level <= last; ++level) levels.push_back({every * (level - 1), fmt::format("level {}", level)});
  return levels;
}

// `levels` with the level-up `index` (0: level 2) and every one after it `seconds` later.
std::vector<std::pair<double, std::string>> Shifted(std::vector<std::pair<double, std::string>> levels, size_t index,
                                                    double seconds) {
  // Moving all the later ones too lengthens one wait only. Shifted(LevelUps(13, 600), 5, 1) puts
  // level 7 at 3601 s instead of 3600 s, so the wait after level 6 is 601 s and the others stay at
  // 600 s.
  for (size_t i = index; i < levels.size(); ++i) levels[i].first += seconds;
  return levels;
}

sim::RunRecord Record(std::vector<std::pair<double, std::string>> milestones, std::vector<double> purchases) {
  sim::RunRecord record;
  // Events are entered in the order given, so callers list them by rising time.
  for (auto& [seconds, what] : milestones) record.Reach(seconds, what);
  for (double at : purchases) record.Purchase(at);
  return record;
}

// Returns the first result whose target contains `part`, or null when that target was not judged.
// The pointer leads into `results`, which must outlive it.
const sim::PacingResult* Find(const std::vector<sim::PacingResult>& results, const std::string& part) {
  for (const auto& result : results)
    if (result.target.find(part) != std::string::npos) return &result;
  return nullptr;
}

TEST(Pacing, NamesTheTargetThatARunMisses) {
  struct Case {
    const char* what;
    sim::RunRecord record;
    // The length of the run, which also bounds the last wait: purchases at 0 and 100 s in a run of
    // 500 s leave a gap of 400 s at the end.
    double seconds;
    // Chooses the set of targets: waits of 900 s between levels are accepted for a player without
    // videos, while one with videos is held to 600 s.
    bool watchesVideos;
    const char* target;
    bool met;
  };
  // Most limits are tried on both sides: a second business at 170 and 200 s, purchase gaps of 300
  // and 301 s, a first mission at 290 and 310 s. Two cases both end their levels at 6000 s,
  // leaving 1200 s of 7200: with LevelUps(11, 600) levels remain and the wait is too long, with
  // LevelUps(21, 300) all are reached and nothing is awaited.
  const Case cases[] = {
      {"second business in time", Record({{1, "business N1"}, {170, "business N2"}}, {1, 170}), 200, true,
       "second business", true},
      {"second business late", Record({{1, "business N1"}, {200, "business N2"}}, {1, 200}), 300, true,
       "second business", false},
      {"never bought within the run", Record({{1, "business N1"}}, {1}), 300, true, "second business", false},
      {"purchases 300 s apart", Record({}, {0, 300, 600}), 600, true, "without a purchase", true},
      {"a gap of 301 s", Record({}, {0, 301, 600}), 600, true, "without a purchase", false},
      {"a gap at the end of the run", Record({}, {0, 100}), 500, true, "without a purchase", false},
      {"a mission in the fifth minute", Record({{290, "mission Collect300"}}, {}), 600, true, "a mission", true},
      {"the first mission after 5 minutes", Record({{310, "mission Collect300"}}, {}), 600, true, "a mission", false},
      {"three level-ups in the first minute", Record(LevelUps(4, 20), {}), 600, true, "first minute", true},
      {"four level-ups in the first minute", Record(LevelUps(5, 15), {}), 600, true, "first minute", false},
      {"a level-up every 10 minutes", Record(LevelUps(13, 600), {}), 7200, true, "every 10 minutes", true},
      {"one wait of 10 minutes and a second", Record(Shifted(LevelUps(13, 600), 5, 1), {}), 7200, true,
       "every 10 minutes", false},
      {"the last wait runs to the end of the two hours", Record(LevelUps(11, 600), {}), 7200, true, "every 10 minutes",
       false},
      {"every level within the two hours, then nothing to wait for", Record(LevelUps(21, 300), {}), 7200, true,
       "every 10 minutes", true},
      {"without videos 15 minutes are enough", Record(LevelUps(9, 900), {}), 7200, false, "every 15 minutes", true},
      {"without videos, a wait of 16 minutes", Record(LevelUps(9, 960), {}), 7680, false, "every 15 minutes", false},
      {"modernized after 50 minutes", Record({{3000, "modernization 1"}}, {}), 3600, true, "modernization", true},
      {"modernized after 44 minutes", Record({{2640, "modernization 1"}}, {}), 3600, true, "modernization", false},
      {"modernized after 76 minutes", Record({{4560, "modernization 1"}}, {}), 7200, true, "modernization", false},
      {"without videos, modernized after 95 minutes", Record({{5700, "modernization 1"}}, {}), 7200, false,
       "modernization", true},
      {"without videos, never modernized in 100 minutes", Record({}, {}), 7200, false, "modernization", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto results = sim::JudgePacing(c.record, c.seconds, c.watchesVideos);
    const sim::PacingResult* result = Find(results, c.target);
    // A target left out of the results must fail the case here, not pass for one that was missed.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->met, c.met) << result->target << ": " << result->detail;
  }
}

TEST(Pacing, LeavesOutWhatLiesBeyondAShortRun) {
  // 50 s end before any of these targets falls due, so they are absent and not counted as missed.
  // A run of 300 s without a second business, in the cases above, is a miss.
  const auto results = sim::JudgePacing(Record({{1, "business N1"}}, {1}), 50, true);
  EXPECT_EQ(Find(results, "second business"), nullptr);
  EXPECT_EQ(Find(results, "page 1"), nullptr);
  EXPECT_EQ(Find(results, "modernization"), nullptr);
  EXPECT_EQ(Find(results, "level-up"), nullptr);
  EXPECT_EQ(Find(results, "a mission"), nullptr);
}

}  // namespace
