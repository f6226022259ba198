/*
 * Pins down what LastActivityScreen shows after an absence: the time away, the pending totals of
 * built businesses, and what the automated ones earned meanwhile. The screen reads its input as it
 * becomes live, so a test first fills prefs, then wires the objects, then calls Live and looks at
 * texts and visibility. The clock stands at 1700000000 seconds, against which the stored last
 * activity is measured.
 */
#include "ProgressionWorld.h"
#include "business/N1.h"
#include "progression/LastActivityScreen.h"

namespace progression_test {
namespace {

namespace business = keys::business;

class LastActivityScreenTest : public ProgressionWorld {
 protected:
  // The block starts hidden, so one found shown was shown by the screen. Live runs last, which
  // means prefs must be filled before Make is called.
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
  void Pending(int number, bool built, int total) {
    const std::string p = keys::BusinessPrefix(number);
    if (built) business::built.For(p).Set(prefs, 1);
    business::total.For(p).Set(prefs, BigNum(total));
  }
};

// The limit is strict: 1699999700 is exactly 300 seconds ago and stays hidden, while 1699999699 is
// 301 and is shown. A stored 1700000090 lies 90 seconds ahead and prints -30, the remainder of -90
// by 60, which keeps its sign.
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastActivity ? c.lastActivity : "(never)");
    // Each case must see only its own stored time; the first relies on the key being absent.
    ClearStore();
    if (c.lastActivity) prefs.SetString(std::string(keys::timeOfLastActivity.name), c.lastActivity);
    LastActivityScreen& screen = Make();
    EXPECT_EQ(Shown(screen.back), c.shown);
    EXPECT_EQ(screen.time->text, c.time);
    EXPECT_EQ(screen.totalUI->text, "0");
    world.DestroyNow(screen.object());
  }
}

// Counted are 500 + 1000 + 1000 = 2500, shown as 2.5K. The absence is 10000 seconds: 7200 + 2760 +
// 40.
TEST_F(LastActivityScreenTest, SumsThePendingTotalsOfBuiltBusinesses) {
  prefs.SetString(std::string(keys::timeOfLastActivity.name), "1699990000");
  Pending(0, true, 500);
  Pending(3, true, 1000);
  Pending(4, false, 99999);  // not built: not counted
  Pending(20, true, 1000);
  Pending(21, true, 77777);                 // past the indices visited
  business::built.For("N5").Set(prefs, 1);  // built, nothing pending
  const auto before = prefs.All();
  LastActivityScreen& screen = Make();
  EXPECT_TRUE(Shown(screen.back));
  EXPECT_EQ(screen.totalUI->text, "2.5K");
  EXPECT_EQ(screen.time->text, "2 h. 46 m. 40 s");
  // The screen only reads: the totals stay pending and the last activity is not renewed here.
  EXPECT_EQ(prefs.All(), before);
}

TEST_F(LastActivityScreenTest, AFewerCountVisitsFewerIndices) {
  prefs.SetString(std::string(keys::timeOfLastActivity.name), "1699990000");
  Pending(0, true, 1);
  Pending(1, true, 10);
  Pending(2, true, 100);
  engine::Object& o = Obj("LastActivityScreen");
  auto& screen = o.AddComponent<LastActivityScreen>();
  // Visits indices 0 and 1, giving 1 + 10 = 11; the 100 at index 2 is left out.
  screen.countBuildings = 2;
  screen.totalUI = &TextOn(o, "Total");
  Live();
  EXPECT_EQ(screen.totalUI->text, "11");
}

// The summary of the absence lists the very amounts the businesses credited when they became
// live: the automated ones that earned, in their order, with their sum; the others are left out.
TEST_F(LastActivityScreenTest, SumsUpWhatEachBusinessCreditedForTheAbsence) {
  prefs.SetString(std::string(keys::timeOfLastActivity.name), "1699999000");
  struct Stored {
    const char* prefix;
    bool built, automated;
    const char* income;
  };
  const Stored stored[] = {
      {"N1", true, true, "7"},     // runs by itself
      {"N2", true, false, "100"},  // collected by hand: earns nothing while closed
      {"N3", true, true, "0"},     // earns nothing at all
      {"N4", false, true, "50"},   // not built
      {"N5", true, true, "3"},     // runs by itself
  };
  std::vector<N1*> businesses;
  for (const Stored& b : stored) {
    if (b.built) business::built.For(b.prefix).Set(prefs, 1);
    if (b.automated) business::x10.For(b.prefix).Set(prefs, 1);
    business::bafIncome.For(b.prefix).Set(prefs, BigNum(b.income));
    // The same 1000 seconds as the stored last activity, so an income of 7 a second credits 7000
    // and one of 3 credits 3000.
    business::timeRecorded.For(b.prefix).Set(prefs, kEpoch - 1000);
    business::total.For(b.prefix).Set(prefs, BigNum(500));
    auto& n = Obj(b.prefix).AddComponent<N1>();
    n.nName = b.prefix;
    businesses.push_back(&n);
  }
  engine::Object& o = Obj("LastActivityScreen");
  auto& screen = o.AddComponent<LastActivityScreen>();
  screen.earnedBlock = &o.AddChild("Earned");
  screen.earnedBlock->SetActive(false);
  // One row more than there are earners, so that a spare row has to be hidden.
  for (int i = 0; i < 3; ++i) {
    engine::Object& row = screen.earnedBlock->AddChild("Row" + std::to_string(i));
    TextOn(row, "Name");
    TextOn(row, "Amount");
    screen.earnedRows.push_back(&row);
  }
  screen.earnedTotal = &TextOn(*screen.earnedBlock, "InAll");
  // Businesses and screen become live in the same call, yet the summary must come out with the
  // credits already made.
  Live();

  ASSERT_EQ(screen.earned().size(), 2u);
  EXPECT_EQ(screen.earned()[0].prefix, "N1");
  EXPECT_EQ(screen.earned()[0].amount, BigNum(7000));
  EXPECT_EQ(screen.earned()[1].prefix, "N5");
  EXPECT_EQ(screen.earned()[1].amount, BigNum(3000));
  EXPECT_EQ(screen.earnedSum(), BigNum(10000));
  // Each figure is what its business added to its pending total, to the unit.
  EXPECT_EQ(keys::business::total.For("N1").Get(prefs) - BigNum(500), screen.earned()[0].amount);
  EXPECT_EQ(keys::business::total.For("N5").Get(prefs) - BigNum(500), screen.earned()[1].amount);
  EXPECT_EQ(keys::business::total.For("N2").Get(prefs), BigNum(500));

  EXPECT_TRUE(Shown(screen.earnedBlock));
  EXPECT_EQ(screen.earnedRows[0]->Find("Amount")->GetComponent<engine::Text>()->text, "+7K");
  EXPECT_EQ(screen.earnedRows[1]->Find("Name")->GetComponent<engine::Text>()->text, "N5");  // no table loaded
  EXPECT_EQ(screen.earnedRows[1]->Find("Amount")->GetComponent<engine::Text>()->text, "+3K");
  EXPECT_FALSE(Shown(screen.earnedRows[2]));
  EXPECT_EQ(screen.earnedTotal->text, "+10K");
}

// The 500 is an older pending total, not something earned while away, and no N1 is live to credit
// any. The block is not hidden beforehand, so the screen itself has to hide it.
TEST_F(LastActivityScreenTest, NothingEarnedHidesTheSummary) {
  prefs.SetString(std::string(keys::timeOfLastActivity.name), "1699990000");
  Pending(0, true, 500);
  engine::Object& o = Obj("LastActivityScreen");
  auto& screen = o.AddComponent<LastActivityScreen>();
  screen.earnedBlock = &o.AddChild("Earned");
  Live();
  EXPECT_TRUE(screen.earned().empty());
  EXPECT_FALSE(Shown(screen.earnedBlock));
}

}  // namespace
}  // namespace progression_test
