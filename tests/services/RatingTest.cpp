/*
 * Tests a rating button that grants chests once and opens the store page, and a review prompt that
 * is requested and launched in two steps. The test answers for the review service by calling the
 * callbacks it stored, then runs frames so that the waiting component can go on. Preferences
 * outlive the objects, which is how the button's used state reaches the next one.
 */
#include "services/Reviews.h"
#include "services/ServicesWorld.h"
#include "services/Transition.h"
#include "state/Keys.h"

namespace services_test {
namespace {

using Strings = std::vector<std::string>;

class RatingTest : public ServicesWorld {
 protected:
  // buttonUI is assigned before Live so that it is in place when the component becomes active. A
  // second call builds new objects on the same preferences, as a restart would.
  Transition& RatingControl() {
    auto& holder = Obj("Rating");
    auto& transition = holder.AddComponent<Transition>();
    transition.buttonUI = &Obj("RateButton", &holder);
    Live();
    return transition;
  }
};

TEST_F(RatingTest, OnePressGivesSixChestsHidesTheControlForGoodAndOpensTheStorePage) {
  Transition& first = RatingControl();
  EXPECT_TRUE(first.buttonUI->activeSelf()) << "never used";
  first.OnClick();
  EXPECT_EQ(keys::Chest(1).Get(prefs), 3);
  EXPECT_EQ(keys::Chest(2).Get(prefs), 2);
  EXPECT_EQ(keys::Chest(3).Get(prefs), 1);
  EXPECT_EQ(keys::transitionToThePlayMarketWas.Get(prefs), 1);
  EXPECT_FALSE(first.buttonUI->activeSelf());
  EXPECT_EQ(analytics.events, Strings{"TransitionOnClick"});
  EXPECT_EQ(storePage.opened, 1);
  // The next start on the same save.
  world.DestroyNow(first.object());
  EXPECT_FALSE(RatingControl().buttonUI->activeSelf());
}

TEST_F(RatingTest, TheChestsAddToThoseHeld) {
  keys::Chest(1).Set(prefs, 4);
  RatingControl().OnClick();
  // 4 held plus the 3 from the press; a grant that overwrote the count would leave 3.
  EXPECT_EQ(keys::Chest(1).Get(prefs), 7);
}

TEST_F(RatingTest, AReviewRequestLaunchesThePromptWithItsTicketAndLetsItGo) {
  auto& reviews = Obj("Review").AddComponent<Reviews>();
  Live();
  ASSERT_TRUE(review.request);
  review.request(ReviewTicket{7}, 0);
  // The component acts on the stored answer during a frame, not inside the callback.
  Frames(1);
  ASSERT_TRUE(review.launchedWith);
  EXPECT_EQ(review.launchedWith->id, 7);
  EXPECT_TRUE(reviews.ticket()) << "held while the prompt is up";
  review.launch();
  Frames(1);
  EXPECT_FALSE(reviews.ticket());
  EXPECT_TRUE(analytics.events.empty()) << "nothing is reported or granted";
  EXPECT_TRUE(prefs.All().empty());
}

TEST_F(RatingTest, AFailedReviewRequestNeverLaunchesThePrompt) {
  auto& reviews = Obj("Review").AddComponent<Reviews>();
  Live();
  review.request(std::nullopt, -2);
  // Three frames, where a successful answer needs one, leave room for a late launch to show
  // itself.
  Frames(3);
  EXPECT_FALSE(review.launchedWith);
  EXPECT_FALSE(reviews.ticket());
  // The component's task has to end on failure as well; one still waiting for a launch would be
  // counted here.
  EXPECT_EQ(world.tasks().RunningCount(&reviews), 0u);
}

}  // namespace
}  // namespace services_test
