// Page navigation: the stroke that counts as a swipe, the clips of each move, and settling.
#include <gtest/gtest.h>

#include "ScreensWorld.h"
#include "screens/Swipe.h"

namespace screens_test {
namespace {

class SwipeTest : public ScreensWorld {
 protected:
  SwipeTest() {
    engine::Object& screen = Obj("Screen");
    swipe = &screen.AddComponent<Swipe>();
    swipe->anim = &AnimationOn(Obj("Camera"), {"Camera", "Camera1", "Camera3", "Camera4", "Camera02", "Camera20"});
    swipe->animUpgrade =
        &AnimationOn(Obj("Upgrades"), {"Upgrade1", "Upgrade2", "Upgrade3", "Upgrade4", "Upgrade02", "Upgrade20"});
    swipe->listHide = Objs("Hide", 2);
    swipe->listScale = Objs("Scale", 1);
    swipe->listShow0 = Objs("Page0-", 1);
    swipe->listShow1 = Objs("Page1-", 1);
    swipe->listShow2 = Objs("Page2-", 1);
    for (auto* list : {&swipe->listShow0, &swipe->listShow1, &swipe->listShow2})
      for (engine::Object* object : *list) object->SetActive(false);
    keys::step.Set(prefs, 8);
    world.ActivatePending();
    Run(0.8);  // the first settle: page 0 shows, and with step 8 swiping is allowed
  }

  // A stroke from y = 500 to 500 + dy: the press's frame and the release's frame, each half of
  // `seconds` long (halves that float sums exactly, so 0.2 s is 0.2 s).
  void Stroke(float dy, double seconds = 0.1) {
    Press({540, 500}, seconds / 2);
    Release({540, 500 + dy}, seconds / 2);
  }
  std::string CameraClip() const { return swipe->anim->isPlaying() ? swipe->anim->currentClip() : ""; }
  std::string UpgradeClip() const { return swipe->animUpgrade->isPlaying() ? swipe->animUpgrade->currentClip() : ""; }

  Swipe* swipe = nullptr;
};

TEST_F(SwipeTest, OnlyAQuickStrokeBetweenTheBoundsTurnsThePage) {
  struct Case {
    float dy;
    double seconds;
    int page;  // after the stroke, from page 0
  } cases[] = {
      {100, 0.1, 0},  {101, 0.1, 1},  {999, 0.1, 1},
      {1000, 0.1, 0}, {1500, 0.1, 0}, {-300, 0.1, 0},  // page 0 has no page before it
      {300, 0.2, 1},  {300, 0.25, 0}, {0, 0.1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dy " << c.dy << " in " << c.seconds << " s");
    swipe->ShowPage(0);
    Run(0.8);
    swipe->anim->Stop();
    Stroke(c.dy, c.seconds);
    EXPECT_EQ(swipe->currentPage(), c.page);
    EXPECT_EQ(CameraClip(), c.page == 1 ? "Camera" : "");
  }
}

TEST_F(SwipeTest, EachMovePlaysItsClipsAndTheEdgesChangeNothing) {
  struct Case {
    int from, by, to;
    const char* camera;
    const char* upgrade;
  } cases[] = {
      {0, +1, 1, "Camera", "Upgrade1"},
      {1, +1, 2, "Camera1", "Upgrade2"},
      {1, -1, 0, "Camera4", "Upgrade4"},
      {2, -1, 1, "Camera3", "Upgrade3"},
      {0, -1, 0, "", ""},
      {2, +1, 2, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " by " << c.by);
    swipe->ShowPage(c.from);
    Run(0.8);
    swipe->anim->Stop();
    swipe->animUpgrade->Stop();
    for (engine::Object* object : swipe->listHide) object->SetActive(true);
    Stroke(c.by * 300.0f);
    EXPECT_EQ(swipe->currentPage(), c.to);
    EXPECT_EQ(CameraClip(), c.camera);
    EXPECT_EQ(UpgradeClip(), c.upgrade);
    EXPECT_EQ(Shown(swipe->listHide[0]), c.from == c.to);  // an edge hides nothing
  }
}

TEST_F(SwipeTest, ThePageSettlesAfterThreeQuartersOfASecond) {
  EXPECT_TRUE(Shown(swipe->listShow0[0]));
  Stroke(300);
  EXPECT_FALSE(Shown(swipe->listHide[0]));
  EXPECT_EQ(swipe->listScale[0]->scale, (engine::Vec3{0, 0, 0}));
  EXPECT_TRUE(swipe->sleeping());
  Stroke(300);  // ignored while settling
  EXPECT_EQ(swipe->currentPage(), 1);
  Run(0.5);
  EXPECT_FALSE(Shown(swipe->listShow1[0]));
  Run(0.2);
  EXPECT_TRUE(Shown(swipe->listShow1[0]));
  EXPECT_EQ(swipe->listShow1[0]->scale, (engine::Vec3{1, 1, 1}));
  EXPECT_FALSE(swipe->sleeping());
}

TEST_F(SwipeTest, BeforeStepEightASettleLeavesSwipingLockedUntilOnSleep) {
  keys::step.Set(prefs, 7);
  swipe->SetPage(0);  // accepted: from page 0 it plays page 0's clips and settles again
  EXPECT_EQ(CameraClip(), "Camera");
  EXPECT_EQ(swipe->currentPage(), 0);
  Run(0.8);
  EXPECT_TRUE(Shown(swipe->listShow0[0]));
  Stroke(300);
  EXPECT_EQ(swipe->currentPage(), 0);
  swipe->OnSleep();
  Stroke(300);
  EXPECT_EQ(swipe->currentPage(), 1);
  Run(0.8);
  swipe->OffSleep();
  Stroke(300);
  EXPECT_EQ(swipe->currentPage(), 1);
}

// A press that began while swipes were locked or during a page change never turns the page,
// however it is released; and the tutorial's unlock each second does not cut a settle short.
TEST_F(SwipeTest, OnlyAPressBegunAndReleasedWhileSwipesAreAcceptedTurnsThePage) {
  struct Case {
    const char* what;
    bool lockedAtPress;      // unlocked again before the release
    bool pageChangeMeanwhile;  // a page button pressed while the finger is held, and settled
    float releaseY;          // the press is at y 500
    int page;
  };
  const Case cases[] = {
      {"a stroke while accepted", false, false, 800, 1},
      {"a still tap begun while locked", true, false, 500, 0},
      {"a stroke begun while locked", true, false, 800, 0},
      {"a press held through a page change", false, true, 800, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    swipe->ShowPage(0);
    Run(0.8);
    swipe->Init();  // as after an earlier swipe: the start is 0
    if (c.lockedAtPress) swipe->OffSleep();
    Press({540, 500}, 0.05);
    if (c.lockedAtPress) swipe->OnSleep();
    if (c.pageChangeMeanwhile) {
      swipe->ShowPage(1);
      Run(0.8);
    }
    Release({540, c.releaseY}, 0.05);
    EXPECT_EQ(swipe->currentPage(), c.page);
  }
  // The tutorial unlocks swipes every second; a page change still settles for 0.75 s first.
  swipe->ShowPage(0);
  Run(0.8);
  Stroke(300);
  ASSERT_EQ(swipe->currentPage(), 1);
  swipe->OnSleep();
  Stroke(300);
  EXPECT_EQ(swipe->currentPage(), 1) << "still settling";
  Run(0.8);
  Stroke(300);
  EXPECT_EQ(swipe->currentPage(), 2);
}

TEST_F(SwipeTest, ThePageButtonsReachAnyPage) {
  swipe->ShowPage(2);
  EXPECT_EQ(swipe->currentPage(), 2);
  EXPECT_EQ(CameraClip(), "Camera02");
  Run(0.8);
  swipe->ShowPage(1);
  EXPECT_EQ(CameraClip(), "Camera3");
  Run(0.8);
  swipe->ShowPage(2);
  Run(0.8);
  swipe->ShowPage(0);
  EXPECT_EQ(CameraClip(), "Camera20");
  EXPECT_EQ(UpgradeClip(), "Upgrade20");
}

}  // namespace
}  // namespace screens_test
