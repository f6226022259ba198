/*
 * Covers the two ways of asking for a rating: a button that pays chests once and opens the store
 * page, and a review prompt requested when a notice is shown. The prompt depends on the play time
 * and the last ask, both kept in prefs. Its request and its launch each finish through a callback
 * that the tests call by hand, followed by a frame in which the component carries on.
 */
#include <optional>

#include "services/Reviews.h"
#include "services/ServicesWorld.h"
#include "services/Transition.h"
#include "state/Keys.h"

namespace services_test {
namespace {

using Strings = std::vector<std::string>;

class RatingTest : public ServicesWorld {
 protected:
  // buttonUI is assigned before Live because the start decides from the saved flag whether the
  // button stays visible. A second call on the same prefs therefore acts as the next start of the
  // game.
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
  // The new control has its own button object, so only the flag saved by the first press can have
  // hidden it.
  EXPECT_FALSE(RatingControl().buttonUI->activeSelf());
}

TEST_F(RatingTest, TheChestsAddToThoseHeld) {
  keys::Chest(1).Set(prefs, 4);
  RatingControl().OnClick();
  EXPECT_EQ(keys::Chest(1).Get(prefs), 7);
}

// When a shown level-up notice asks for the prompt: after 15 minutes of play, three days apart.
TEST_F(RatingTest, ThePromptIsDueAfterAQuarterHourOfPlayAndThreeDaysAfterTheLastAsk) {
  constexpr int64_t now = 1'700'000'000;
  constexpr int64_t day = 24 * 60 * 60;
  struct Case {
    const char* what;
    int played;                      // seconds of play so far
    std::optional<int64_t> askedAt;  // the last ask
    bool due;
  };
  // Both limits are inclusive: 900 s of play is enough and 899 is not, and an ask exactly 259200 s
  // ago allows the next while one a second younger does not.
  const Case cases[] = {
      {"a new game, first minutes", 80, std::nullopt, false},
      {"just short of a quarter hour", 899, std::nullopt, false},
      {"a quarter hour, never asked", 900, std::nullopt, true},
      {"asked a day ago", 5000, now - day, false},
      {"asked just short of three days ago", 5000, now - 3 * day + 1, false},
      {"asked three days ago", 5000, now - 3 * day, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys::statsSecondsPlayed.Set(prefs, c.played);
    // The prefs carry over from case to case, so a case without an ask deletes the key; otherwise
    // the result would depend on the order of the table.
    if (c.askedAt)
      keys::reviewAskedAt.Set(prefs, *c.askedAt);
    else
      keys::reviewAskedAt.Delete(prefs);
    EXPECT_EQ(Reviews::Due(prefs, now), c.due);
  }
}

TEST_F(RatingTest, AShownNoticeAsksOnlyWhenDueAndRecordsTheAsk) {
  auto& reviews = Obj("Review").AddComponent<Reviews>();
  Live();
  EXPECT_FALSE(review.request) << "a new game is not asked";
  keys::statsSecondsPlayed.Set(prefs, 1000);
  // More play time alone asks for nothing. The ask belongs to the moment of being shown, so the
  // object is hidden and shown again, with a frame for each.
  reviews.object().SetActive(false);
  Frames(1);
  reviews.object().SetActive(true);
  Frames(1);
  ASSERT_TRUE(review.request);
  EXPECT_EQ(keys::reviewAskedAt.Get(prefs, 0), clock.Now());
}

TEST_F(RatingTest, AReviewRequestLaunchesThePromptWithItsTicketAndLetsItGo) {
  keys::statsSecondsPlayed.Set(prefs, 1000);
  auto& reviews = Obj("Review").AddComponent<Reviews>();
  Live();
  ASSERT_TRUE(review.request);
  // The test answers the request itself. The component picks the ticket up in the next frame,
  // launches with it and keeps it until the launch has called back too.
  review.request(ReviewTicket{7}, 0);
  Frames(1);
  ASSERT_TRUE(review.launchedWith);
  EXPECT_EQ(review.launchedWith->id, 7);
  EXPECT_TRUE(reviews.ticket()) << "held while the prompt is up";
  review.launch();
  Frames(1);
  EXPECT_FALSE(reviews.ticket());
  EXPECT_TRUE(analytics.events.empty()) << "nothing is reported or granted";
  EXPECT_EQ(prefs.All().size(), 2u) << "the play time and the time of the ask, nothing else";
}

TEST_F(RatingTest, AFailedReviewRequestNeverLaunchesThePrompt) {
  keys::statsSecondsPlayed.Set(prefs, 1000);
  auto& reviews = Obj("Review").AddComponent<Reviews>();
  Live();
  review.request(std::nullopt, -2);
  Frames(3);
  EXPECT_FALSE(review.launchedWith);
  EXPECT_FALSE(reviews.ticket());
  // An answer without a ticket must also end the component's task, or it would stay waiting for a
  // launch that never comes.
  EXPECT_EQ(world.tasks().RunningCount(&reviews), 0u);
}

}  // namespace
}  // namespace services_test
