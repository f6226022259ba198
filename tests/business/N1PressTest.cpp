// The box over the upgrade controls and the long press on them.
#include <gtest/gtest.h>

#include "BusinessWorld.h"

namespace business_test {
namespace {

namespace biz = keys::business;

class N1Press : public BusinessWorld {
 protected:
  // An unbuilt business: upgrades still work, and no bubble is collected in between.
  void SetUp() override {
    keys::energy.Set(prefs, BigNum(1000000));
    card = MakeCard("N1");
    world.ActivatePending();
    Frame(kDt);
  }
  int Counter() const { return GetInt("N1BafTotal", 1); }
  void Down() { world.input().PointerDown({0, 0}); }
  void Up() { world.input().PointerUp({0, 0}); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame(kDt);
  }

  static constexpr double kDt = 0.125;  // 0.3 s of holding is reached on the third frame
  Card card;
};

TEST_F(N1Press, ShortTapNeverRepeats) {
  card.business->TouchOn();
  Down();
  Frames(2);
  Up();
  Frames(3);
  EXPECT_EQ(Counter(), 1);
}

TEST_F(N1Press, HoldOnTheControlRepeatsEveryFrameUntilRelease) {
  card.business->TouchOn();
  Down();
  Frames(2);
  EXPECT_EQ(Counter(), 1);
  Frames(1);  // 0.375 s held
  EXPECT_EQ(Counter(), 2);
  Frames(4);
  EXPECT_EQ(Counter(), 6);
  Up();
  Frames(3);
  EXPECT_EQ(Counter(), 7);  // the release frame still repeats, then the press is over
}

TEST_F(N1Press, RepeatsStopAtTouchOffAndAtThePointerReset) {
  card.business->TouchOn();
  Down();
  Frames(4);
  EXPECT_EQ(Counter(), 3);
  card.business->TouchOff();
  Frames(2);
  EXPECT_EQ(Counter(), 3);
  card.business->TouchOn();
  Frames(2);
  EXPECT_EQ(Counter(), 5);
  // The reset runs every 4 seconds from the first frame; held on, the repeats stop there.
  Frames(40);
  const int atReset = Counter();
  EXPECT_LT(atReset, 5 + 40);
  Frames(8);
  EXPECT_EQ(Counter(), atReset);
}

TEST_F(N1Press, PressStartedElsewhereRepeatsOnceThePointerArrives) {
  Down();
  Frames(4);
  EXPECT_EQ(Counter(), 1);
  card.business->TouchOn();
  Frames(1);
  EXPECT_EQ(Counter(), 2);
}

TEST_F(N1Press, HoldTimeStartsAgainAfterARelease) {
  card.business->TouchOn();
  Down();
  Frames(2);
  Up();
  Frames(1);
  Down();
  Frames(2);
  EXPECT_EQ(Counter(), 1);
}

TEST_F(N1Press, RepeatsLastAsLongAsTheEnergy) {
  keys::energy.Set(prefs, BigNum(93));  // 4 + 31 + 58
  card.business->TouchOn();
  Down();
  Frames(10);
  EXPECT_EQ(Counter(), 4);
  EXPECT_EQ(Get("energy"), "0");
}

using N1Box = BusinessWorld;

TEST_F(N1Box, OpensForGoodAndSwitchesOnTheNextFrame) {
  Card card = MakeCard("N1");
  world.ActivatePending();
  Frame();
  EXPECT_TRUE(card.box->activeSelf());
  EXPECT_FALSE(card.upgradeBlock->activeSelf());

  card.business->BoxOpen();
  EXPECT_EQ(GetInt("N1BoxIsOpen"), 1);
  EXPECT_TRUE(card.box->activeSelf());
  EXPECT_TRUE(card.anim->IsPlaying("Exp"));
  Frame();
  EXPECT_FALSE(card.box->activeSelf());
  EXPECT_TRUE(card.upgradeBlock->activeSelf());
  EXPECT_EQ(GetInt("exp"), 0);  // opening gives nothing
}

TEST_F(N1Box, AnOpenedBoxStaysOpenAtStart) {
  biz::boxIsOpen.For("N1").Set(prefs, 1);
  Card card = MakeCard("N1");
  world.ActivatePending();
  Frame();
  EXPECT_FALSE(card.box->activeSelf());
  EXPECT_TRUE(card.upgradeBlock->activeSelf());
}

}  // namespace
}  // namespace business_test
