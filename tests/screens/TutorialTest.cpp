// The tutorial: its step table, the hints it shows, and when it locks and unlocks the pages.
#include <gtest/gtest.h>

#include "ScreensWorld.h"
#include "screens/Swipe.h"
#include "screens/Tutorial.h"

namespace screens_test {
namespace {

class TutorialTest : public ScreensWorld {
 protected:
  void Build(int count = 10) {
    tutorial = &Obj("Tutorial").AddComponent<Tutorial>();
    tutorial->count = count;
    int n = 1;
    for (auto* list : {&tutorial->step1, &tutorial->step2, &tutorial->step3, &tutorial->step4, &tutorial->step5,
                       &tutorial->step6, &tutorial->step7, &tutorial->step8})
      hints.push_back(*list = {&Obj("Hint" + std::to_string(n++))});
    pages = &Obj("Pages").AddComponent<Swipe>();
    tutorial->controller = tutorial->swipe = &pages->object();
    world.ActivatePending();
  }
  // The step whose hints are shown (0 when none is).
  int ShownStep() const {
    int shown = 0;
    for (size_t i = 0; i < hints.size(); ++i)
      if (Shown(hints[i][0])) shown = shown ? -1 : static_cast<int>(i) + 1;
    return shown;
  }

  Tutorial* tutorial = nullptr;
  Swipe* pages = nullptr;
  std::vector<std::vector<engine::Object*>> hints;
};

TEST_F(TutorialTest, ContinueFollowsTheStepTable) {
  struct Case {
    int step, n, after;
  } cases[] = {
      {0, 1, 1},   {5, 1, 1},   {0, 3, 3},  {7, 3, 3},  // 1 and 3 from any step, back too
      {3, -1, -1}, {2, -1, 2},  {-1, 4, 4}, {3, 4, 3},  // 4 only after the pause
      {4, 5, 5},   {3, 5, 3},   {5, 6, 6},  {4, 6, 4}, {7, 8, 8},
      {6, 8, 6},   {1, 2, 1},   {6, 7, 6},  {0, 0, 0}, {2, 9, 2},  // the harvest's steps, and no step at all
      {10, 1, 10}, {12, 3, 12},                                    // over at count
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Continue(" << c.n << ") at step " << c.step);
    keys::step.Set(prefs, c.step);
    tutorial->Continue(c.n);
    EXPECT_EQ(keys::step.Get(prefs), c.after);
  }
}

TEST_F(TutorialTest, ShowsTheHintsOfTheCurrentStepOnly) {
  keys::step.Set(prefs, 0);
  Build();
  EXPECT_EQ(ShownStep(), 0);
  hints[2][0]->SetActive(true);
  Run(2);
  EXPECT_EQ(ShownStep(), 3);  // at step 0 the periodic check leaves the display alone

  tutorial->Continue(1);
  EXPECT_EQ(ShownStep(), 1);
  keys::step.Set(prefs, 2);  // as a harvest does
  Run(1.1);
  EXPECT_EQ(ShownStep(), 2);
  hints[1][0]->SetActive(false);
  Run(1.1);
  EXPECT_EQ(ShownStep(), 2);  // hidden by something else, back within a second

  tutorial->Continue(3);
  tutorial->Continue(-1);
  EXPECT_EQ(ShownStep(), 0);
  tutorial->Continue(4);
  EXPECT_EQ(ShownStep(), 4);
  keys::step.Set(prefs, 7);
  Run(1.1);
  EXPECT_EQ(ShownStep(), 7);
  tutorial->Continue(8);
  EXPECT_EQ(ShownStep(), 0);  // step 8's hints are never shown
}

TEST_F(TutorialTest, ANewGameShowsTheFirstStepsHintUntilTheFirstBusinessIsBuilt) {
  auto& build = Obj("BuildHint");
  build.SetActive(false);
  Build();
  tutorial->step0 = {&build};
  tutorial->On();
  EXPECT_TRUE(Shown(&build));
  EXPECT_EQ(ShownStep(), 0);
  tutorial->Continue(1);
  EXPECT_FALSE(Shown(&build));
  EXPECT_EQ(ShownStep(), 1);
}

TEST_F(TutorialTest, StepEightLocksThePagesAndTheFinalStepUnlocksThem) {
  keys::step.Set(prefs, 7);
  Build(8);
  Run(1);
  pages->OnSleep();
  tutorial->Continue(8);
  EXPECT_EQ(keys::step.Get(prefs), 8);
  EXPECT_TRUE(pages->sleeping());
  Run(1.1);
  EXPECT_FALSE(pages->sleeping());
}

TEST_F(TutorialTest, WithTheDefaultCountStepEightStaysLockedUntilASettle) {
  keys::step.Set(prefs, 7);
  Build();
  Run(1);
  tutorial->Continue(8);
  Run(3);
  EXPECT_TRUE(pages->sleeping());
  pages->SetPage(0);
  Run(1);
  EXPECT_FALSE(pages->sleeping());  // the settle sees step 8
}

}  // namespace
}  // namespace screens_test
