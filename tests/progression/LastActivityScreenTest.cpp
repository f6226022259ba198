/*
 * Checks the welcome-back screen: whether it appears, how it words the absence and which pending
 * totals it adds up. The screen does its work when it becomes live, so the tests store the last
 * activity and the business totals before calling Make or Live. The rows fit a current time of
 * 1700000000: 1699999700 lies 300 seconds back, which is exactly five minutes and not yet enough.
 */
#include "ProgressionWorld.h"
#include "progression/LastActivityScreen.h"

namespace progression_test {
namespace {

namespace business = keys::business;

class LastActivityScreenTest : public ProgressionWorld {
 protected:
  LastActivityScreen& Make() {
    engine::Object& o = Obj("LastActivityScreen");
    auto& screen = o.AddComponent<LastActivityScreen>();
    screen.back = &o.AddChild("WelcomeBack");
    screen.back->SetActive(false);
    screen.time = &TextOn(*screen.back, "Time");
    screen.totalUI = &TextOn(*screen.back, "Total");
    Live();
    return screen;
  }
  // Stores the total even for a business that is not built, so a test can tell skipping it from
  // finding nothing there.
  void Pending(int number, bool built, int total) {
    const std::string p = keys::BusinessPrefix(number);
    if (built) business::built.For(p).Set(prefs, 1);
    business::total.For(p).Set(prefs, BigNum(total));
  }
};

TEST_F(LastActivityScreenTest, ShownAfterMoreThanFiveMinutesAway) {
  struct Case {
    const char* lastActivity;  // nullptr: never stored
    bool shown;
    const char* time;
  } cases[] = {
      {nullptr, false, "0 S"},
      {"1699999700", false, "5 m. 0 s"},
      {"1699999699", true, "5 m. 1 s"},
      // Fractions are dropped before the subtraction.
      {"1699999699.9", true, "5 m. 1 s"},
      {"1699999700.5", false, "5 m. 0 s"},
      {"1699996400", true, "1 h. 0 m. 0 s"},
      // A clock set back: a negative absence, never shown.
      {"1700000090", false, "-30 S"},
  };
  // The time text is checked for hidden rows too, as it is filled either way. In the last row the
  // absence is -90 seconds, and the remainder after whole minutes gives "-30 S".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastActivity ? c.lastActivity : "(never)");
    ClearStore();
    if (c.lastActivity) prefs.SetString(std::string(keys::timeOfLastActivity.name), c.lastActivity);
    LastActivityScreen& screen = Make();
    EXPECT_EQ(Shown(screen.back), c.shown);
    EXPECT_EQ(screen.time->text, c.time);
    EXPECT_EQ(screen.totalUI->text, "0");
    // Removes the screen so that the next row starts with its own and no older one remains in the
    // world.
    world.DestroyNow(screen.object());
  }
}

TEST_F(LastActivityScreenTest, SumsThePendingTotalsOfBuiltBusinesses) {
  prefs.SetString(std::string(keys::timeOfLastActivity.name), "1699990000");
  Pending(0, true, 500);
  Pending(3, true, 1000);
  Pending(4, false, 99999);  // not built: not counted
  Pending(20, true, 1000);
  Pending(21, true, 77777);                 // past the indices visited
  business::built.For("N5").Set(prefs, 1);  // built, nothing pending
  // Taken just before the screen is made, to show that displaying the totals neither collects nor
  // changes them.
  const auto before = prefs.All();
  LastActivityScreen& screen = Make();
  EXPECT_TRUE(Shown(screen.back));
  // Businesses 0, 3 and 20 give 500 + 1000 + 1000 = 2500. The absence is 10000 seconds, or 7200 +
  // 2760 + 40.
  EXPECT_EQ(screen.totalUI->text, "2.5K");
  EXPECT_EQ(screen.time->text, "2 h. 46 m. 40 s");
  EXPECT_EQ(prefs.All(), before);
}

TEST_F(LastActivityScreenTest, AFewerCountVisitsFewerIndices) {
  prefs.SetString(std::string(keys::timeOfLastActivity.name), "1699990000");
  Pending(0, true, 1);
  Pending(1, true, 10);
  Pending(2, true, 100);
  engine::Object& o = Obj("LastActivityScreen");
  auto& screen = o.AddComponent<LastActivityScreen>();
  // Set before Live, which triggers the sum. A count of 2 visits indices 0 and 1, so 1 + 10 = 11;
  // the powers of ten show which indices went in.
  screen.countBuildings = 2;
  screen.totalUI = &TextOn(o, "Total");
  Live();
  EXPECT_EQ(screen.totalUI->text, "11");
}

}  // namespace
}  // namespace progression_test
