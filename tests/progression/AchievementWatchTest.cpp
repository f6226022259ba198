/*
 * Checks how stored counts become achievements: a measure is read from the preferences, compared
 * with a row's target, and on success the time is stored under the row's name and the rubies are
 * paid. The tests build their rows first, then the watch, then change counts and let time pass
 * with Seconds, which gives the watch its chance to check. Refresh is called by hand where a row's
 * own bar, figures or date are examined. Rows, watch and tests share one preference store, so what
 * a test sets is what the watch reads.
 */
#include "ProgressionWorld.h"
#include "progression/Achievement.h"
#include "progression/AchievementMeasure.h"
#include "progression/AchievementWatch.h"

namespace progression_test {
namespace {

// 10^300: an energy count far past a double's range.
const std::string kGoogolCubed = "1" + std::string(300, '0');

class AchievementWatchTest : public ProgressionWorld {
 protected:
  // A row of the table under "Table", with its bar and texts.
  Achievement& Row(const std::string& name, const std::string& measure, const std::string& target, int rubies) {
    engine::Object& row = Obj(name, &table);
    auto& achievement = row.AddComponent<Achievement>();
    achievement.name = name;
    achievement.measure = measure;
    achievement.target = target;
    achievement.rubies = rubies;
    achievement.bar = &ImageOn(row, "Bar");
    achievement.figures = &TextOn(row, "Figures");
    achievement.date = &TextOn(row, "Date");
    return achievement;
  }
  AchievementWatch& Watch() {
    engine::Object& o = Obj("Achievements");
    auto& watch = o.AddComponent<AchievementWatch>();
    watch.table = &table;
    watch.toast = &o.AddChild("Toast");
    watch.toast->SetActive(false);
    watch.toastTitle = &TextOn(*watch.toast, "Title");
    watch.toastReward = &TextOn(*watch.toast, "Reward");
    // Goes live last, when the table and the toast's parts are all in place; the toast starts
    // hidden, which the watch takes as free to use.
    Live();
    return watch;
  }
  // The "(absent)" default tells a key that was never written from one that holds an empty or odd
  // text.
  std::string Stored(const std::string& name) {
    return prefs.GetString(keys::AchievementReached(name).name, "(absent)");
  }

  // Initialised after the base class is built, so Obj can already be used here.
  engine::Object& table = Obj("Table");
};

TEST_F(AchievementWatchTest, MeasuresReadTheCountsTheGameKeeps) {
  struct Case {
    const char* measure;
    // A plain function pointer is enough because the lambdas capture nothing; each gets the store
    // as its argument.
    void (*store)(engine::PrefStore& prefs);
    std::string expected;
  } cases[] = {
      {"businessesBuilt", [](engine::PrefStore&) {}, "0"},
      // Only built businesses count, from N1 to N21; a stored 0 is not built.
      {"businessesBuilt",
       [](engine::PrefStore& p) {
         // N1, N7 and N21 count. N22 lies past the last business and N2 holds 0, which leaves 3.
         for (const char* prefix : {"N1", "N7", "N21", "N22"}) keys::business::built.For(prefix).Set(p, 1);
         keys::business::built.For("N2").Set(p, 0);
       },
       "3"},
      {"modernizations", [](engine::PrefStore&) {}, "0"},
      {"modernizations", [](engine::PrefStore& p) { keys::modernizationLevel.Set(p, 4); }, "3"},
      {"energyEarned", [](engine::PrefStore& p) { keys::statsEnergyEarned.Set(p, BigNum(kGoogolCubed)); },
       kGoogolCubed},
      {"rideFinished", [](engine::PrefStore&) {}, "0"},
      {"rideFinished", [](engine::PrefStore& p) { keys::rideBestTime.Set(p, 41.5f); }, "1"},
      {"hoursPlayed", [](engine::PrefStore& p) { keys::statsSecondsPlayed.Set(p, 3599); }, "0"},
      {"hoursPlayed", [](engine::PrefStore& p) { keys::statsSecondsPlayed.Set(p, 7200); }, "2"},
      {"pairBoardsCleared", [](engine::PrefStore& p) { keys::pairBoardsCleared.Set(p, 6); }, "6"},
      {"puzzleScore", [](engine::PrefStore& p) { keys::bestScore.Set(p, 2048); }, "2048"},
      {"upgrades", [](engine::PrefStore& p) { keys::pumpingObjectsCount.Set(p, 12); }, "12"},
      {"collections", [](engine::PrefStore& p) { keys::energyCollectionTimes.Set(p, 9); }, "9"},
      {"level", [](engine::PrefStore&) {}, "1"},
  };
  // Built before any count is stored and kept through each ClearStore, so it must read the current
  // values each time and not remember earlier ones.
  const achievement_measure::Measures kept;  // as the watch reads them, its keys looked up once
  for (const Case& c : cases) {
    SCOPED_TRACE(c.measure);
    // The cases that store nothing expect the value of an empty store, such as level 1 or 0
    // modernizations, so nothing may remain from the case before.
    ClearStore();
    c.store(prefs);
    EXPECT_EQ(achievement_measure::Read(c.measure, prefs).ToString(), c.expected);
    EXPECT_EQ(kept.Read(c.measure, prefs).ToString(), c.expected);
  }
}

// A row keeps its goal and its date's key between checks: a target or name changed after a
// check counts from the next one.
TEST_F(AchievementWatchTest, ARowChangedAfterACheckIsJudgedAsItStandsNow) {
  Achievement& row = Row("level10", "level", "10", 2);
  Watch();
  keys::level.Set(prefs, 5);
  Seconds(1);
  EXPECT_EQ(Stored("level10"), "(absent)");
  // Level 5 missed the target of 10 in the first check. With the new name and target the same
  // level is enough, so a goal or key still held from before would show up here.
  row.name = "level5";
  row.target = "5";
  Seconds(1);
  // Two steps of one second have passed, so the time stored is that of the second check.
  EXPECT_EQ(Stored("level5"), std::to_string(kEpoch + 2));
  EXPECT_EQ(Stored("level10"), "(absent)");
}

TEST_F(AchievementWatchTest, ReachedOnceWithItsDayAndRubiesWhateverTheCountDoesAfter) {
  Row("built1", "businessesBuilt", "1", 2);
  Row("built5", "businessesBuilt", "5", 3);
  Row("level5", "level", "5", 4);
  Watch();
  EXPECT_EQ(Stored("built1"), "(absent)");

  keys::business::built.For("N1").Set(prefs, 1);
  Seconds(1);
  EXPECT_EQ(Stored("built1"), std::to_string(kEpoch + 1));
  EXPECT_EQ(Stored("built5"), "(absent)");
  EXPECT_EQ(keys::rubies.Get(prefs), 2);

  // A modernization unbuilds it; building it again, or anything else, gives nothing more.
  keys::business::built.For("N1").Delete(prefs);
  // Gives the watch time to see the count back at 0, so the rebuilding that follows really is a
  // second crossing of the target.
  Seconds(2);
  keys::business::built.For("N1").Set(prefs, 1);
  Seconds(2);
  // Five seconds have gone by, yet the time is still that of the first check and the rubies are
  // still 2.
  EXPECT_EQ(Stored("built1"), std::to_string(kEpoch + 1));
  EXPECT_EQ(keys::rubies.Get(prefs), 2);
}

TEST_F(AchievementWatchTest, OneCheckAnnouncesWhatItReachedInOneToastAndToastsComeInTurn) {
  Row("level5", "level", "5", 2);
  Row("level10", "level", "10", 3);
  Row("level20", "level", "20", 5);
  AchievementWatch& watch = Watch();
  // Level 12 passes the targets 5 and 10 but not 20, so one check reaches two rows and the toast
  // adds up their rubies: 2 + 3 = 5.
  keys::level.Set(prefs, 12);
  Seconds(1);
  EXPECT_TRUE(Shown(watch.toast));
  EXPECT_EQ(watch.toastTitle->text, "2 achievements");
  EXPECT_EQ(watch.toastReward->text, "Rubies: +5");

  // The next waits while one shows, then comes in its turn.
  keys::level.Set(prefs, 20);
  Seconds(2);
  // 2 + 3 + 5: the third row is paid while its toast is still waiting behind the first.
  EXPECT_EQ(keys::rubies.Get(prefs), 10) << "given when reached, whenever the toast shows";
  EXPECT_EQ(watch.toastTitle->text, "2 achievements");
  // Hiding the toast by hand ends its turn; the watch shows the next one once it finds the toast
  // inactive.
  watch.toast->SetActive(false);
  Seconds(1);
  EXPECT_TRUE(Shown(watch.toast));
  EXPECT_EQ(watch.toastTitle->text, "level20") << "the name itself without a language table";
  EXPECT_EQ(watch.toastReward->text, "Rubies: +5");
  watch.toast->SetActive(false);
  Seconds(2);
  // Nothing is waiting any more, so a toast seen here would be one announced twice.
  EXPECT_FALSE(Shown(watch.toast));
}

// A damaged count costs its own achievements only, named once in the log; a damaged stored day
// still counts as reached, so its rubies never come twice, and the row shows no day.
TEST_F(AchievementWatchTest, DamagedCountsAndDaysCostOnlyTheirOwnAchievement) {
  Achievement& energy = Row("energy1K", "energyEarned", "1000", 2);
  Achievement& level = Row("level5", "level", "5", 3);
  Watch();
  // Written as raw text under the key's name, since the typed key would only store a proper
  // number.
  prefs.SetString(std::string(keys::statsEnergyEarned.name), "12abc");
  keys::level.Set(prefs, 5);
  // Several checks meet the damaged count, which gives the single log line counted below its
  // meaning.
  Seconds(3);
  EXPECT_EQ(Stored("energy1K"), "(absent)");
  EXPECT_EQ(Stored("level5"), std::to_string(kEpoch + 1));
  EXPECT_EQ(keys::rubies.Get(prefs), 3);
  int named = 0;
  for (const std::string& line : log.Lines())
    if (line.find("achievement energy1K: its count cannot be read") != std::string::npos) ++named;
  EXPECT_EQ(named, 1);
  energy.Refresh();
  // A count that can't be read is shown as 0, and the target 1000 in its short form, 1K.
  EXPECT_EQ(energy.figures->text, "0/1K");

  // The key exists but holds no time. Being present is what marks the row as reached, so the 3
  // rubies aren't paid again.
  prefs.SetString(keys::AchievementReached("level5").name, "yesterday");
  Seconds(1);
  EXPECT_EQ(keys::rubies.Get(prefs), 3);
  level.Refresh();
  EXPECT_EQ(level.date->text, "");
  EXPECT_EQ(level.figures->text, "5/5");
  EXPECT_EQ(level.bar->fillAmount, 1);
}

TEST_F(AchievementWatchTest, TheRowShowsItsShareOfGoalsPastADouble) {
  // The target is 2 followed by 400 zeros, while a double ends near 1.8 times 10^308. Turning
  // count and target into doubles before dividing would give infinity over infinity, so the share
  // must come from the big numbers themselves: 1/2 = 0.5.
  Achievement& row = Row("far", "energyEarned", "2" + std::string(400, '0'), 1);
  Watch();
  keys::statsEnergyEarned.Set(prefs, BigNum("1" + std::string(400, '0')));
  row.Refresh();
  EXPECT_FLOAT_EQ(row.bar->fillAmount, 0.5f);
  EXPECT_EQ(row.date->text, "");
  keys::statsEnergyEarned.Set(prefs, BigNum("3" + std::string(400, '0')));
  Seconds(1);
  row.Refresh();
  // The count is now 3/2 of the target, and the bar stops at 1.
  EXPECT_FLOAT_EQ(row.bar->fillAmount, 1);
  EXPECT_EQ(row.date->text, "2023-11-14");
}

}  // namespace
}  // namespace progression_test
