// Becoming live, the one-second accrual, cycles and collection.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "BusinessWorld.h"
#include "business/StepIncome.h"
#include "state/ToKMB.h"

namespace business_test {
namespace {

namespace biz = keys::business;

using N1Cycle = BusinessWorld;

// Activation and the first frame are checked apart: ActivatePending alone writes the time record,
// while the purchase offer waits for a frame. No record was stored before, so there is no absence
// to pay for and the total stays 0.
TEST_F(N1Cycle, FreshBusinessRecordsTheTimeAndCreditsNothing) {
  Card card = MakeCard("N1");
  world.ActivatePending();
  EXPECT_EQ(Get("N1TimeRecorded"), std::to_string(kEpoch));
  EXPECT_EQ(Get("N1Total"), "0");
  EXPECT_FLOAT_EQ(card.business->progress(), 0.001f);
  EXPECT_FALSE(prefs.HasKey("N1_n"));

  Frame();  // first frame: not built, so the purchase offer shows
  EXPECT_TRUE(card.popUpBuild->activeSelf());
  EXPECT_TRUE(card.isPay->activeSelf());
  EXPECT_FALSE(card.harvest->activeSelf());
  EXPECT_EQ(card.bafIncome->text, "2 / sec");
  EXPECT_EQ(card.bafPrice->text, "4");
  EXPECT_EQ(card.bafLevel->text, "X1");
  EXPECT_EQ(card.bafTotal->text, "1");
  // A new business counts as upgrade 1 on a first level running from 0 to 10, so the bar shows 1 /
  // 10.
  EXPECT_FLOAT_EQ(card.levelBar->fillAmount, 0.1f);
  EXPECT_FALSE(prefs.HasKey("TimeOfLastActivity"));  // an unbuilt business leaves no activity time
}

// What a business is credited for the time the game was closed.
TEST_F(N1Cycle, OfflineCredit) {
  struct Case {
    const char* name;
    bool automated;
    int boost;
    int64_t closedFor;  // seconds between the record and the start; <= 0 when the clock went back
    const char* expectedTotal;
    std::optional<int64_t> boostEnds;  // seconds after the record; none stored when absent
  };
  // B 5, C 4, P 3, M 2; 7 was pending. The boost doubles only the part before its end.
  const Case cases[] = {
      {"automated, boost 1", true, 1, 3600, "432007"},                        // 7 + 5*4*3*2*1*3600
      {"automated, boost 2 throughout", true, 2, 3600, "864007", 7200},       // 7 + 5*4*3*2*2*3600
      {"boost 2 ending halfway", true, 2, 3600, "648007", 1800},              // 7 + 240*1800 + 120*1800
      {"boost 2 over before the absence", true, 2, 3600, "432007", -100},
      {"boost 2 with no end stored", true, 2, 3600, "432007"},
      {"manual earns nothing", false, 2, 3600, "7", 7200},
      {"clock moved back counts one second", true, 1, -500, "127"},
      {"same second counts one second", true, 1, 0, "127"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MemoryPrefStore store;
    engine::Log quiet;
    quiet.Capture();
    // Each case gets its own store and world, because the credit is given at activation and values
    // left by one case would change the next. The clock is shared but stands still throughout the
    // loop.
    engine::World w(store, clock, quiet);
    biz::built.For("N4").Set(store, 1);
    if (c.automated) biz::x10.For("N4").Set(store, 1);
    biz::bafIncome.For("N4").Set(store, BigNum(5));
    biz::coefficient.For("N4").Set(store, 4);
    biz::peopleLevelCoefficient.For("N4").Set(store, BigNum(3));
    keys::modernizationLevelCoefficient.Set(store, 2);
    keys::boost.Set(store, c.boost);
    biz::total.For("N4").Set(store, BigNum(7));
    // A closedFor of -500 puts the record 500 seconds ahead of the clock. That case and the one
    // with 0 are both paid as a single second: 7 + 5*4*3*2 = 127.
    biz::timeRecorded.For("N4").Set(store, clock.Now() - c.closedFor);
    // The end is counted from the record, not from now: with 3600 seconds closed, 1800 lies half
    // an hour before the start, and -100 lies before the absence began.
    if (c.boostEnds) keys::timeBoost.Set(store, clock.Now() - c.closedFor + *c.boostEnds);

    auto& n = w.CreateObject("N4").AddComponent<N1>();
    n.nName = "N4";
    // The stored factors and nName, which the keys are built from, must be in place before this
    // call. It credits the absence by itself; no frame is run.
    w.ActivatePending();
    EXPECT_EQ(store.GetString("N4Total", ""), c.expectedTotal);
    // The record moves up to now even when nothing was earned or the clock went back, so the same
    // absence cannot be paid again at the next start.
    EXPECT_EQ(store.GetString("N4TimeRecorded", ""), std::to_string(clock.Now()));
  }
}

// The factors multiply: 3 x 460800 x 10^20 is about 1.38 x 10^26, far beyond 64 bits. Boost 2 and
// modernization 5 then make it ten times as much, which adds one zero to the text.
TEST_F(N1Cycle, StepIncomeReadsEveryFactorAtEachUse) {
  biz::coefficient.For("N2").Set(prefs, 460800);
  biz::peopleLevelCoefficient.For("N2").Set(prefs, BigNum::Parse("100000000000000000000"));
  EXPECT_EQ(StepIncome(prefs, "N2", BigNum(3)).ToString(), "138240000000000000000000000");
  keys::boost.Set(prefs, 2);
  keys::modernizationLevelCoefficient.Set(prefs, 5);
  EXPECT_EQ(StepIncome(prefs, "N2", BigNum(3)).ToString(), "1382400000000000000000000000");
}

// The kept income is worked out again whenever any factor or the base changed: after each
// change it must equal the income worked out afresh.
TEST_F(N1Cycle, AKeptStepIncomeFollowsEveryFactorAndTheBase) {
  // This variable shares its name with the namespace, yet keys::boost below still compiles: a name
  // before :: is looked up among namespaces and types, not variables.
  const StepIncomeKeys keys("N2");
  KeptStepIncome kept;
  BigNum base(3);
  // The changes add up on one kept object, so each comparison starts from a result that has just
  // gone stale. The empty first entry covers the very first calculation, and the last alters the
  // base, which is an argument and not a stored key.
  const std::function<void()> changes[] = {
      [] {},
      [&] { biz::coefficient.For("N2").Set(prefs, 460800); },
      [&] { biz::peopleLevelCoefficient.For("N2").Set(prefs, BigNum::Parse("100000000000000000000")); },
      [&] { keys::boost.Set(prefs, 2); },
      [&] { keys::modernizationLevelCoefficient.Set(prefs, 5); },
      [&] { base = BigNum(7); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    EXPECT_EQ(kept.Of(prefs, keys, base), StepIncome(prefs, "N2", base)) << "after change " << i;
  }
}

// A manual business must stop earning at the end of a cycle until Harvest is called. The total is
// followed in three places: the store, the label and currentTotal() in memory.
TEST_F(N1Cycle, ManualBusinessRunsOneCycleThenWaitsForCollection) {
  StoreBuilt("N1", false);
  keys::energy.Set(prefs, BigNum(100));
  Card card = MakeCard("N1");
  world.ActivatePending();
  Run(2);
  // One cycle lasts a second at speed 10; it ended with the income accrued so far.
  EXPECT_TRUE(card.bgTotal->activeSelf());
  const std::string stored = Get("N1Total");
  EXPECT_NE(stored, "0");
  EXPECT_EQ(card.total->text, stored);
  EXPECT_FLOAT_EQ(card.slider->value, 10);
  EXPECT_EQ(Get("TimeOfLastActivity"), std::to_string(clock.Now()));

  // The accrual pauses until the player collects.
  const BigNum pending = card.business->currentTotal();
  // Five more seconds would hold several accruals. Progress keeps growing past 10 meanwhile, so
  // progress above 10 does not mean that income is still coming in.
  Run(5);
  EXPECT_EQ(card.business->currentTotal(), pending);
  EXPECT_GT(card.business->progress(), 10);

  card.business->Harvest();
  EXPECT_EQ(Get("energy"), (BigNum(100) + BigNum(stored)).ToString());
  EXPECT_EQ(card.energy->text, ToKMB::GetNumber(Get("energy")));
  EXPECT_EQ(Get("N1Total"), "0");
  // An empty total is shown as no text at all, not as "0", although the store holds "0".
  EXPECT_EQ(card.total->text, "");
  EXPECT_FALSE(card.bgTotal->activeSelf());
  EXPECT_EQ(GetInt("energyCollectionTimes"), 1);
  EXPECT_EQ(Played("coins"), 1u);
  EXPECT_TRUE(card.anim->IsPlaying("Energy"));

  // ... which starts the next cycle.
  Run(3);
  EXPECT_TRUE(card.bgTotal->activeSelf());
  EXPECT_NE(Get("N1Total"), "0");
}

TEST_F(N1Cycle, AutomatedBusinessKeepsCyclingAndAccruing) {
  StoreBuilt("N1", true);
  Card card = MakeCard("N1");
  world.ActivatePending();
  Run(1.5);
  // The stored total is written at a cycle end, so a value above 0 after 1.5 seconds proves that
  // one cycle finished. No Harvest is called in this test, yet the next cycles still run and add
  // to it.
  const BigNum firstEnd = BigNum(Get("N1Total"));
  EXPECT_GT(firstEnd, BigNum(0));
  EXPECT_LT(card.business->progress(), 10);  // restarted from 0
  Run(3);
  EXPECT_GT(BigNum(Get("N1Total")), firstEnd);
}

TEST_F(N1Cycle, CycleLengthFollowsSpeedAndStaffLevelCappedAtOneSecond) {
  struct Case {
    float speed;
    int peopleLevel;
    const char* income;
    double endsBefore;  // seconds; 0: never
  };
  // Progress has to reach 10, so speed 2 takes 10 / 2 = 5 seconds at level 1; at level 3 the
  // accepted range of 1.5 to 2 seconds fits 10 / (2 x 3) = 1.67. Speed 10 at level 4 would end in
  // a quarter of a second without the cap.
  const Case cases[] = {
      {10, 1, "2", 1.25}, {10, 4, "2", 1.25}, {2, 1, "2", 5.25}, {2, 3, "2", 2.0}, {10, 1, "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " level " << c.peopleLevel << " income " << c.income);
    engine::MemoryPrefStore store;
    engine::Log quiet;
    quiet.Capture();
    engine::World w(store, clock, quiet);
    biz::built.For("N1").Set(store, 1);
    biz::peopleLevel.For("N1").Set(store, c.peopleLevel);
    biz::bafIncome.For("N1").Set(store, BigNum(c.income));
    auto& object = w.CreateObject("N1");
    auto& bubble = object.AddChild("Bubble");
    bubble.SetActive(false);
    auto& n = object.AddComponent<N1>();
    n.nName = "N1";
    n.speed = c.speed;
    // The bubble is the one widget bound here; the cycle has to run with the others left unset.
    n.bgTotal = &bubble;
    double shownAt = 0;
    // Frames of a quarter second add up exactly in binary. The loop ends at the first sight of the
    // bubble, and shownAt stays 0 if eight seconds pass without it.
    for (double t = 0.25; t <= 8 && shownAt == 0; t += 0.25) {
      w.Frame(0.25);
      if (bubble.activeSelf()) shownAt = t;
    }
    if (c.endsBefore == 0) {
      EXPECT_EQ(shownAt, 0);
      // The cycle did finish, as progress shows, but with an income of 0 there is nothing to
      // collect and the bubble stays hidden.
      EXPECT_GT(n.progress(), 10);
    } else {
      EXPECT_GT(shownAt, 0);
      EXPECT_LE(shownAt, c.endsBefore);
      // The lower bound catches a cycle that ends too early, such as one that ignores the
      // one-second cap.
      EXPECT_GE(shownAt, c.endsBefore - 0.5);
    }
  }
}

TEST_F(N1Cycle, RestartWithAFinishedCycleShowsTheStoredTotalPlusOneStep) {
  StoreBuilt("N1", false);
  // Progress beyond 10 means the cycle had already ended when the game closed, so the bubble is
  // due on the first frame instead of a cycle later.
  biz::progress.For("N1").Set(prefs, "10.25");
  biz::total.For("N1").Set(prefs, BigNum(40));
  Card card = MakeCard("N1");
  world.ActivatePending();
  Frame();
  EXPECT_TRUE(card.bgTotal->activeSelf());
  // 40 stored plus one step at the starting income of 2. Nothing is added for absence, as the
  // business is manual.
  EXPECT_EQ(Get("N1Total"), "42");
  EXPECT_EQ(card.total->text, "42");
}

TEST_F(N1Cycle, DamagedProgressIsLoggedAndSkipped) {
  StoreBuilt("N1", true);
  biz::progress.For("N1").Set(prefs, "ten");
  biz::timeRecorded.For("N1").Set(prefs, kEpoch - 10);
  Card card = MakeCard("N1");
  world.ActivatePending();
  EXPECT_TRUE(log.Contains("ten"));
  EXPECT_EQ(card.business->progress(), 0);
  // Ten seconds at the starting income of 2 give 20, so the unreadable progress costs the player
  // no income.
  EXPECT_EQ(Get("N1Total"), "20");  // the rest of the catch-up still ran
}

TEST_F(N1Cycle, ProgressIsStoredSoThatItReadsBackExactly) {
  StoreBuilt("N1", false);
  Card card = MakeCard("N1");
  world.ActivatePending();
  // The loop stops on the frame that shows the bubble, because progress goes on growing afterwards
  // while the stored text stays as it was at the cycle end. 120 frames are two seconds, twice the
  // cycle length.
  for (int frame = 0; frame < 120 && !card.bgTotal->activeSelf(); ++frame) Frame(1.0 / 60);
  ASSERT_TRUE(card.bgTotal->activeSelf());
  const std::string text = Get("N1_n");
  EXPECT_NE(text.find('.'), std::string::npos);
  // The comparison is exact on purpose: a text rounded to a few digits would read back as a
  // neighbouring float.
  EXPECT_EQ(std::strtof(text.c_str(), nullptr), card.business->progress());
}

// Collection: what it stores, from the stored pending total, the energy and the tutorial step.
TEST_F(N1Cycle, Collection) {
  struct Case {
    const char* stored;
    const char* energy;
    int step;
    int collectionsBefore;
    const char* energyAfter;
    int stepAfter;
    int collectionsAfter;
  };
  const Case cases[] = {
      {"0", "990", 6, 3, "990", 6, 3},    // nothing pending: nothing at all happens
      {"15", "990", 6, 0, "1005", 7, 1},  // four characters: the tutorial moves on
      {"15", "0", 6, 0, "15", 6, 1},      // two characters: it does not
      {"15", "0", 1, 1, "15", 2, 2},      // a second collection in step 1
      {"15", "0", 1, 0, "15", 1, 1},      // the first one does not count for it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " onto " << c.energy << " at step " << c.step);
    engine::MemoryPrefStore store;
    engine::Log quiet;
    engine::SilentAudio sounds;
    engine::World w(store, clock, quiet);
    w.SetService<engine::AudioOutput>(&sounds);
    biz::total.For("N3").Set(store, BigNum(c.stored));
    keys::energy.Set(store, BigNum(c.energy));
    keys::step.Set(store, c.step);
    keys::energyCollectionTimes.Set(store, c.collectionsBefore);
    auto& object = w.CreateObject("N3");
    auto& n = object.AddComponent<N1>();
    n.nName = "N3";
    n.fx = &object.AddComponent<engine::AudioSource>();
    n.coins = &coinsSound;
    // The component was never activated, so Harvest works from the stored total alone.
    n.Harvest();
    EXPECT_EQ(store.GetString("energy", ""), c.energyAfter);
    EXPECT_EQ(store.GetInt("step", 0), c.stepAfter);
    EXPECT_EQ(store.GetInt("energyCollectionTimes", 0), c.collectionsAfter);
    EXPECT_EQ(sounds.played.size(), std::string(c.stored) == "0" ? 0u : 1u);
    EXPECT_EQ(store.GetString("N3Total", ""), "0");
  }
}

TEST_F(N1Cycle, AutomatedCollectionBetweenCycleEndsTakesOnlyTheStoredTotal) {
  StoreBuilt("N1", true);
  Card card = MakeCard("N1");
  world.ActivatePending();
  Run(1.5);  // one cycle end stored
  const std::string stored = Get("N1Total");
  Run(0.5);  // accrues past it in memory
  // Without income beyond the stored total, the checks below would pass whatever Harvest did with
  // it.
  ASSERT_GT(card.business->currentTotal(), BigNum(stored));
  card.business->Harvest();
  EXPECT_EQ(Get("energy"), stored);
  // The part accrued since the last cycle end is dropped: it is neither paid out nor carried into
  // the next cycle.
  EXPECT_EQ(card.business->currentTotal(), BigNum(0));
}

}  // namespace
}  // namespace business_test
