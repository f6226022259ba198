#include "ProgressionWorld.h"
#include "progression/Level.h"

namespace progression_test {
namespace {

class LevelTest : public ProgressionWorld {
 protected:
  // A save that has had its gift, so that rubies count only level-ups.
  void GiftAlreadyGiven() { keys::startupGiftGranted.Set(prefs, 1); }

  Level& Make() {
    engine::Object& o = Obj("Level");
    auto& level = o.AddComponent<Level>();
    level.levelUI = &TextOn(o, "Number");
    level.nextLevelUI = &TextOn(o, "NoticeNumber");
    level.expCount = &TextOn(o, "Exp");
    level.nextLevelTotal = &ImageOn(o, "Bar");
    level.levelUpUI = &o.AddChild("Notice");
    level.levelUpUI->SetActive(false);
    return level;
  }
};

TEST_F(LevelTest, TableOfExperienceToLeaveEachLevel) {
  const int expected[] = {10,  5,   8,   25,  45,  65,  85,  105, 125, 145, 165,
                          185, 205, 225, 245, 265, 285, 305, 325, 345, 365};
  for (int level = 1; level <= 21; ++level) EXPECT_EQ(Level::ExpToLeave(level), expected[level - 1]) << level;
  EXPECT_EQ(Level::ExpToLeave(22), 0);
}

TEST_F(LevelTest, NewPlayerReachesLevelTwoAtTenExperience) {
  GiftAlreadyGiven();
  Level& level = Make();
  Live();
  EXPECT_EQ(level.levelUI->text, "1");
  EXPECT_EQ(level.expCount->text, "0/10");
  EXPECT_EQ(level.nextLevelTotal->fillAmount, 0);
  EXPECT_EQ(analytics.events, std::vector<std::string>{"GameOpen"});

  keys::exp.Set(prefs, 10);
  Seconds(1);
  EXPECT_EQ(keys::level.Get(prefs), 2);
  EXPECT_EQ(keys::exp.Get(prefs), 0);
  EXPECT_EQ(keys::nextLevelCountExp.Get(prefs), 5);
  EXPECT_EQ(keys::rubies.Get(prefs), 5);
  EXPECT_TRUE(Shown(level.levelUpUI));
  EXPECT_EQ(level.nextLevelUI->text, "2");
  EXPECT_EQ(analytics.events.back(), "LevelUp 2=Good");
  // The display follows on the next step.
  EXPECT_EQ(level.levelUI->text, "1");
  Seconds(1);
  EXPECT_EQ(level.levelUI->text, "2");
  EXPECT_EQ(level.expCount->text, "0/5");
}

// One level per step, surplus carried over; the first step runs as the level becomes live.
TEST_F(LevelTest, SurplusExperienceClimbsOneLevelASecond) {
  struct Case {
    int exp, seconds, level, expLeft, target;
  } cases[] = {
      {14, 0, 2, 4, 5}, {14, 3, 2, 4, 5}, {60, 0, 2, 50, 5}, {60, 3, 5, 12, 45}, {60, 10, 5, 12, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.exp << " exp, " << c.seconds << " s");
    ClearStore();
    analytics.events.clear();
    GiftAlreadyGiven();
    keys::exp.Set(prefs, c.exp);
    Level& level = Make();
    Live();
    Seconds(c.seconds);
    EXPECT_EQ(keys::level.Get(prefs), c.level);
    EXPECT_EQ(keys::exp.Get(prefs), c.expLeft);
    EXPECT_EQ(keys::nextLevelCountExp.Get(prefs), c.target);
    EXPECT_EQ(keys::rubies.Get(prefs), 5 * (c.level - 1));
    EXPECT_EQ(analytics.events.back(), "LevelUp " + std::to_string(c.level) + "=Good");
    world.DestroyNow(level.object());
  }
}

// Reaching level 21 stores its target 365, which stays shown while experience keeps growing.
TEST_F(LevelTest, LevelTwentyOneIsFinal) {
  GiftAlreadyGiven();
  keys::level.Set(prefs, 20);
  keys::nextLevelCountExp.Set(prefs, 345);
  keys::exp.Set(prefs, 5000);
  Level& level = Make();
  Live();
  EXPECT_EQ(keys::level.Get(prefs), 21);
  EXPECT_EQ(keys::nextLevelCountExp.Get(prefs), 365);
  EXPECT_EQ(keys::exp.Get(prefs), 4655);
  keys::exp.Set(prefs, 9000);
  Seconds(3);
  EXPECT_EQ(keys::level.Get(prefs), 21);
  EXPECT_EQ(keys::exp.Get(prefs), 9000);
  EXPECT_EQ(level.expCount->text, "9000/365");
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"GameOpen", "LevelUp 21=Good"}));
}

TEST_F(LevelTest, NegativeEnergyIsPutBackToZeroAndReported) {
  GiftAlreadyGiven();
  keys::energy.Set(prefs, BigNum(-7));
  Make();
  Live();
  EXPECT_EQ(keys::energy.Text(prefs), "0");
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"GameOpen", "Энергия ушла в минус"}));
  EXPECT_TRUE(log.Contains("\"energy\" was below zero (-7)"));
  Seconds(2);
  EXPECT_EQ(analytics.events.size(), 2u);
}

TEST_F(LevelTest, RubiesAtTheirLimitStayThereAtALevelUp) {
  GiftAlreadyGiven();
  keys::rubies.Set(prefs, 2147483647);
  keys::exp.Set(prefs, 100);
  Make();
  Live();
  Seconds(2);
  EXPECT_EQ(keys::level.Get(prefs), 4);  // a level a step: at start and after each second
  EXPECT_EQ(keys::rubies.Get(prefs), 2147483647);
  EXPECT_TRUE(log.Contains("stored \"rubies\" would pass the 32-bit range"));
}

// A damaged value skips a step of the watch, not the rest of the session.
TEST_F(LevelTest, TheWatchGoesOnOnceADamagedEnergyIsGoodAgain) {
  GiftAlreadyGiven();
  prefs.SetString("energy", "lots");
  Level& level = Make();
  Live();
  Seconds(3);
  EXPECT_TRUE(log.Contains("\"lots\""));
  EXPECT_EQ(log.Lines().size(), 1u) << "logged once, not every second";
  keys::energy.Set(prefs, BigNum(5));
  keys::exp.Set(prefs, 10);
  Seconds(1);
  EXPECT_EQ(keys::level.Get(prefs), 2);
  Seconds(1);
  EXPECT_EQ(level.levelUI->text, "2");
}

// The gift has its own flag: a pending offer of 0 (or any) rubies under "freeRubies" is not a
// gift that is due, and granting does not leave a 1-ruby offer behind.
TEST_F(LevelTest, StartupGiftOnlyOnAFreshInstall) {
  struct Case {
    const char* what;
    bool flag;
    int freeRubies;  // -1: never stored
    int rubiesAfter;
  } cases[] = {
      {"fresh install", false, -1, 10000},         {"older save, offer taken", false, 0, 0},
      {"older save, offer pending", false, 25, 0}, {"gift given", true, -1, 0},
      {"gift given, offer taken", true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearStore();
    if (c.flag) keys::startupGiftGranted.Set(prefs, 1);
    if (c.freeRubies >= 0) keys::freeRubies.Set(prefs, c.freeRubies);
    Level& level = Make();
    Live();
    EXPECT_EQ(keys::rubies.Get(prefs), c.rubiesAfter);
    EXPECT_EQ(keys::startupGiftGranted.Has(prefs), c.flag || c.rubiesAfter == 10000);
    EXPECT_EQ(keys::freeRubies.Has(prefs), c.freeRubies >= 0);
    world.DestroyNow(level.object());
  }
}

TEST_F(LevelTest, GiftIsGrantedOncePerInstall) {
  Make();
  Live();
  ASSERT_EQ(keys::rubies.Get(prefs), 10000);
  // Lives and ads store their offers meanwhile; the next start grants nothing.
  keys::freeRubies.Set(prefs, 0);
  Make();
  Live();
  EXPECT_EQ(keys::rubies.Get(prefs), 10000);
  EXPECT_EQ(keys::freeRubies.Get(prefs), 0);
}

TEST_F(LevelTest, WorksWithoutAnAnalyticsProvider) {
  world.SetService<AnalyticsService>(nullptr);
  keys::exp.Set(prefs, 10);
  Make();
  Live();
  EXPECT_EQ(keys::level.Get(prefs), 2);
}

}  // namespace
}  // namespace progression_test
