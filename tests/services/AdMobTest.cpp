/*
 * Drives the ad component against scripted ads: what it loads at the start, when a requested video
 * shows, what each reward number pays into the prefs, and how failed loads are retried. The tests
 * play the ad network themselves by completing, failing or closing loads on ads, then read the
 * saved keys, the load and show counters and the reported events. A reward travels from the
 * request through the load and the show to the end of the video, so the steps must come in that
 * order. The closing fixture covers the panel that displays the offer held in freeRubies or
 * freeEnergy, the keys reward 3 pays from.
 */
#include "services/AdMob.h"

#include "engine/time/Random.h"
#include "services/AdsFree.h"
#include "engine/ui/Text.h"
#include "services/ServicesWorld.h"
#include "state/Keys.h"

namespace services_test {
namespace {

using Strings = std::vector<std::string>;

class AdMobTest : public ServicesWorld {
 protected:
  // The chest objects are assigned before Live, because the component has already started its
  // first loads when a test body begins. chestOn starts inactive so that reward 1 can be seen to
  // swap the two.
  AdMobTest() {
    chestOff = &Obj("ChestOff");
    chestOn = &Obj("ChestOn");
    chestOn->SetActive(false);
    adMob = &Obj("AdMob").AddComponent<AdMob>();
    adMob->chest1Off = chestOff;
    adMob->chest1 = chestOn;
    Live();
  }
  // A video asked for with `reward`, loaded, watched to the end.
  void Watch(int reward) {
    adMob->RequestVideoAd(reward);
    // If a load has already completed, the request shows the video at once and nothing is left to
    // complete; the check lets Watch serve both cases.
    if (ads.video.loading) ads.video.CompleteLoad();
    ads.video.WatchToTheEnd();
  }

  engine::Object* chestOff = nullptr;
  engine::Object* chestOn = nullptr;
  AdMob* adMob = nullptr;
};

// Nothing happens between the fixture's Live and these checks, so every load counted here was
// begun by the component's own start.
TEST_F(AdMobTest, StartsWithTheConfiguredIdsAndLoadsAVideoAndAnInterstitial) {
  EXPECT_EQ(ads.initializedWith, "app-1");
  EXPECT_EQ(adMob->videoAdID, "video-1");
  EXPECT_EQ(adMob->idBanner, "banner-1");
  EXPECT_EQ(ads.video.loads, 1);
  ASSERT_EQ(ads.interstitials.size(), 1u);
  EXPECT_TRUE(ads.banners.empty()) << "a banner only when a control asks";
  EXPECT_TRUE(analytics.events.empty());
}

// The load begun at the start has not completed, so both requests wait for it. The later number
// replaces the earlier one: chest 1 goes from 0 to 1, the 15 rubies of reward 0 are not paid, and
// ShowVideoAd is reported once.
TEST_F(AdMobTest, TwoRequestsBeforeTheLoadShowOnceAndGrantTheSecondReward) {
  adMob->RequestVideoAd(0);
  adMob->RequestVideoAd(1);
  EXPECT_EQ(ads.video.loaded.size(), 1u) << "one handler of each kind however often it is asked";
  EXPECT_EQ(ads.video.rewardEarned.size(), 1u);
  ads.video.CompleteLoad();
  EXPECT_EQ(ads.video.shows, 1);
  EXPECT_FALSE(adMob->showVideoPending());
  ads.video.WatchToTheEnd();
  EXPECT_EQ(keys::Chest(1).Get(prefs), 1);
  EXPECT_EQ(keys::rubies.Get(prefs), 0);
  EXPECT_EQ(analytics.events, (Strings{"ShowVideoAd", "ADS 1=+1"}));
}

TEST_F(AdMobTest, AVideoAlreadyLoadedShowsWithoutTheShowEvent) {
  ads.video.CompleteLoad();  // the load of the start
  adMob->RequestVideoAd(0);
  EXPECT_EQ(ads.video.shows, 1);
  EXPECT_EQ(analytics.events, Strings{});
  ads.video.WatchToTheEnd();
  EXPECT_EQ(analytics.events, Strings{"ADS 0=+1"});
  EXPECT_EQ(keys::rubies.Get(prefs), 15);
  EXPECT_EQ(keys::viewedAds.Get(prefs), 1);
}

TEST_F(AdMobTest, EachRewardNumberGrantsItsReward) {
  // The expected boost ends come from this one reading, so the clock must stand still across the
  // cases. A running boost is extended from its stored end, so now + 1000 becomes now + 15400; one
  // that is over or was never stored counts from now and ends at now + 14400.
  const int64_t now = clock.Now();
  struct Case {
    const char* name;
    std::function<void()> given;
    int reward;
    std::function<void()> check;
  } cases[] = {
      {"0: 15 rubies", [&] { keys::rubies.Set(prefs, 5); }, 0, [&] { EXPECT_EQ(keys::rubies.Get(prefs), 20); }},
      {"1: a chest", [&] { keys::Chest(1).Set(prefs, 2); }, 1,
       [&] {
         EXPECT_EQ(keys::Chest(1).Get(prefs), 3);
         EXPECT_FALSE(chestOff->activeSelf());
         EXPECT_TRUE(chestOn->activeSelf());
       }},
      {"2: boost running", [&] { keys::timeBoost.Set(prefs, now + 1000); }, 2,
       [&] { EXPECT_EQ(keys::timeBoost.Get(prefs, 0), now + 1000 + 14400); }},
      {"2: boost over", [&] { keys::timeBoost.Set(prefs, now - 50); }, 2,
       [&] { EXPECT_EQ(keys::timeBoost.Get(prefs, 0), now + 14400); }},
      {"2: no boost stored", [&] { keys::timeBoost.Delete(prefs); }, 2,
       [&] { EXPECT_EQ(keys::timeBoost.Get(prefs, 0), now + 14400); }},
      {"3: offered rubies", [&] {
         keys::freeRubies.Set(prefs, 25);
         keys::freeEnergy.Set(prefs, BigNum(0));
         keys::rubies.Set(prefs, 1);
       }, 3,
       [&] {
         EXPECT_EQ(keys::rubies.Get(prefs), 26);
         // No earlier case grants energy, so 0 shows that the ruby offer paid in rubies alone.
         EXPECT_EQ(keys::energy.Get(prefs), BigNum(0));
         EXPECT_EQ(keys::freeRubies.Get(prefs), 0);
         EXPECT_EQ(keys::freeEnergy.Text(prefs), "0");
       }},
      {"3: offered energy", [&] {
         // This case does not set freeRubies itself: it relies on the case before having left it
         // at 0, so that energy is the only offer standing. The amount has 30 digits, more than a
         // 64-bit integer or a double holds exactly, so the sum ending in 900 also proves that no
         // digit is lost.
         keys::freeEnergy.Set(prefs, BigNum::Parse("123456789012345678901234567890"));
         keys::energy.Set(prefs, BigNum(10));
       }, 3,
       [&] {
         EXPECT_EQ(keys::energy.Get(prefs), BigNum::Parse("123456789012345678901234567900"));
         EXPECT_EQ(keys::freeEnergy.Text(prefs), "0");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store and the count keeps growing, so each is compared with the count
    // just before it.
    const int viewed = keys::viewedAds.Get(prefs);
    c.given();
    Watch(c.reward);
    c.check();
    EXPECT_EQ(keys::viewedAds.Get(prefs), viewed + 1);
    EXPECT_EQ(analytics.events.back(), "ADS " + std::to_string(c.reward) + "=+1");
  }
}

// The player accepts a life's offer; while its video loads a tap on another life withdraws
// the standing offer (and may make a new one): the accepted one still pays, once.
TEST_F(AdMobTest, AnAcceptedLifeOfferPaysThoughALifeIsTappedWhileItsVideoLoads) {
  // The offer is fixed when the video is requested, not when it ends. The 25 rubies are taken at
  // RequestVideoAd, so the later changes to the keys do not touch them and the total is 1 + 25 =
  // 26.
  keys::freeRubies.Set(prefs, 25);
  keys::rubies.Set(prefs, 1);
  adMob->RequestVideoAd(3);
  keys::freeRubies.Set(prefs, 0);  // the tap on a life
  keys::freeEnergy.Set(prefs, BigNum(500));
  ads.video.CompleteLoad();
  ads.video.WatchToTheEnd();
  EXPECT_EQ(keys::rubies.Get(prefs), 26);
  EXPECT_EQ(keys::energy.Get(prefs), BigNum(0)) << "the offer not accepted pays nothing";
  // Closed before its end, the video pays nothing, and neither does the next one shown.
  keys::freeRubies.Set(prefs, 25);
  adMob->RequestVideoAd(3);
  ads.video.CompleteLoad();
  // Raising closed without a reward is the player leaving early. The accepted 25 must be dropped
  // at this point: the next video is shown without a request, and a reward still held would bring
  // the rubies to 51.
  ads.video.closed.Raise();
  ads.video.CompleteLoad();
  adMob->ShowVideoAd();
  ads.video.WatchToTheEnd();
  EXPECT_EQ(keys::rubies.Get(prefs), 26);
}

TEST_F(AdMobTest, AnUnknownRewardNumberIsCountedAndReportedAndGrantsNothing) {
  // An offer is left standing so that a number wrongly handled as 3 would show up as changed
  // rubies.
  keys::freeRubies.Set(prefs, 25);
  for (int reward : {4, -1, 99}) {
    // The whole store is copied, so a stray write to any key fails the test, not just one to a key
    // that rewards use.
    auto others = prefs.All();
    const int viewed = keys::viewedAds.Get(prefs);
    Watch(reward);
    EXPECT_EQ(keys::viewedAds.Get(prefs), viewed + 1);
    EXPECT_EQ(analytics.events.back(), "ADS " + std::to_string(reward) + "=+1");
    auto after = prefs.All();
    after.erase("viewedAds");
    others.erase("viewedAds");
    EXPECT_EQ(after, others) << "nothing but the count changes";
  }
}

TEST_F(AdMobTest, EveryRewardAndEveryCloseLoadsTheNextVideo) {
  // With a video ready, the request shows it and adds no load of its own, which leaves the start's
  // load, the one after the reward and the one after the close.
  ads.video.CompleteLoad();  // the load of the start
  Watch(0);
  EXPECT_EQ(ads.video.loads, 3) << "one after the reward, one after the close";
}

// A failed load waits before it loads again: 1 s, then about twice as long each time (with
// some jitter), and a successful load starts the waits over.
TEST_F(AdMobTest, AFailedLoadIsRetriedAfterAGrowingWait) {
  adMob->RequestVideoAd(0);
  const int loadsBefore = ads.video.loads;
  ads.video.FailLoad();
  EXPECT_EQ(ads.video.loads, loadsBefore) << "not at once";
  // The steps allow for a jitter of a fifth either way. The first wait is 0.8 to 1.2 s, so 0.7 s
  // is too early and 1.3 s late enough; the second is 1.6 to 2.4 s, so 1.5 s is too early and 2.5
  // s late enough.
  Seconds(0.7);
  EXPECT_EQ(ads.video.loads, loadsBefore) << "1 s less the jitter has not passed";
  Seconds(0.6);
  EXPECT_EQ(ads.video.loads, loadsBefore + 1);
  ads.video.FailLoad();
  Seconds(1.5);
  EXPECT_EQ(ads.video.loads, loadsBefore + 1) << "the second wait is about 2 s";
  Seconds(1.0);
  EXPECT_EQ(ads.video.loads, loadsBefore + 2);
  EXPECT_EQ(adMob->backoff().failures(), 2);
  EXPECT_TRUE(adMob->showVideoPending());

  ads.video.CompleteLoad();
  EXPECT_EQ(ads.video.shows, 1) << "the video asked for shows as soon as a load succeeds";
  EXPECT_EQ(adMob->backoff().failures(), 0);
  EXPECT_EQ(analytics.events, Strings{"ShowVideoAd"});
}

TEST_F(AdMobTest, APlayersRequestLoadsAtOnceAndCancelsTheWaitingRetry) {
  ads.video.FailLoad();
  const int loads = ads.video.loads;
  adMob->RequestVideoAd(2);
  EXPECT_EQ(ads.video.loads, loads + 1);
  // The first wait is at most 1.2 s, so a retry that was not cancelled would have loaded within
  // these 2 s.
  Seconds(2);
  EXPECT_EQ(ads.video.loads, loads + 1) << "the retry that was waiting does not load again";
}

// Nominal is the wait before jitter, and Next returns it with jitter and moves on to the following
// one. After 256 the doubling would give 512, so the cap of 300 takes over.
TEST(RetryBackoff, DoublesFromOneSecondToFiveMinutesWithJitterAndStartsOver) {
  RetryBackoff backoff;
  engine::Random random(3);
  const double nominal[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 300, 300, 300};
  for (double expected : nominal) {
    EXPECT_DOUBLE_EQ(backoff.Nominal(), expected);
    const double wait = backoff.Next(random);
    EXPECT_GE(wait, expected * 0.8);
    EXPECT_LE(wait, expected * 1.2);
  }
  // A long run of failures must not push the doubling past what a number can hold: after 112 calls
  // in all the wait is still 300.
  for (int i = 0; i < 100; ++i) backoff.Next(random);
  EXPECT_DOUBLE_EQ(backoff.Nominal(), 300);
  backoff.Reset();
  EXPECT_DOUBLE_EQ(backoff.Nominal(), 1);
}

TEST_F(AdMobTest, InterstitialAndBanner) {
  auto first = ads.interstitials.front();
  EXPECT_EQ(first->loads, 1);
  adMob->ShowInterstitialAd();
  EXPECT_EQ(first->shows, 0) << "not loaded yet";
  first->isLoaded = true;
  adMob->ShowInterstitialAd();
  EXPECT_EQ(first->shows, 1);
  // No frame runs between the raise and the checks, so the component replaces the ad and removes
  // its handler while closed is still being raised. The event has to allow a handler to be removed
  // from inside its own call.
  first->closed.Raise();
  ASSERT_EQ(ads.interstitials.size(), 2u) << "a fresh one after each close";
  EXPECT_TRUE(first->closed.empty()) << "the closed one is let go";

  adMob->DestroyBannerAd();  // nothing to destroy
  // Each of these two calls creates a banner of its own, and DestroyBannerAd acts on the latest
  // one only.
  adMob->StartBanner();
  adMob->RequestBannerAd();
  ASSERT_EQ(ads.banners.size(), 2u);
  EXPECT_EQ(ads.banners[1]->loads, 1);
  adMob->DestroyBannerAd();
  EXPECT_TRUE(ads.banners[1]->destroyed);
  EXPECT_FALSE(ads.banners[0]->destroyed);
}

// The video belongs to the ads service and outlives the component, so a handler left behind would
// call into a destroyed object.
TEST_F(AdMobTest, AGoneComponentLeavesNoHandlersOnTheSharedVideo) {
  world.DestroyNow(adMob->object());
  EXPECT_TRUE(ads.video.loaded.empty());
  EXPECT_TRUE(ads.video.closed.empty());
}

class AdsFreeTest : public ServicesWorld {
 protected:
  AdsFreeTest() {
    panel = &Obj("Ads");
    // Hidden at first, so that an active panel can only be the work of On.
    panel->SetActive(false);
    rubiesBlock = &Obj("Rubies", panel);
    energyBlock = &Obj("Energy", panel);
    offer = &Obj("Offer").AddComponent<AdsFree>();
    offer->ads = panel;
    offer->freeRubiesBlock = rubiesBlock;
    offer->freeEnergyBlock = energyBlock;
    offer->textEnergy = &energyBlock->AddComponent<engine::Text>();
    offer->textRubies = &rubiesBlock->AddComponent<engine::Text>();
    Live();
  }
  engine::Object *panel, *rubiesBlock, *energyBlock;
  AdsFree* offer;
};

TEST_F(AdsFreeTest, ShowsTheEnergyOrTheRubiesOnOffer) {
  keys::freeRubies.Set(prefs, 0);
  keys::freeEnergy.Set(prefs, BigNum(1500));
  offer->On();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(energyBlock->activeSelf());
  EXPECT_FALSE(rubiesBlock->activeSelf());
  EXPECT_EQ(offer->textEnergy->text, "+1.5K");

  // The panel is already open with the energy block showing, so On must hide the block of the
  // previous offer as well as show the new one.
  keys::freeRubies.Set(prefs, 25);
  keys::freeEnergy.Set(prefs, BigNum(0));
  offer->On();
  EXPECT_FALSE(energyBlock->activeSelf());
  EXPECT_TRUE(rubiesBlock->activeSelf());
  EXPECT_EQ(offer->textRubies->text, "+25");
}

}  // namespace
}  // namespace services_test
