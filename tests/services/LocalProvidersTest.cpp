/*
 * Checks providers that act out ads, purchases and the app services check by themselves. The ads
 * move only when Update hands them time, so the tests step a video through load, show, reward and
 * close without real waiting. The store holds a purchase until it is confirmed, and keeps a
 * confirmed one until somebody listens. The app services check finishes on another thread, but its
 * continuation runs inside Poll, on the thread that polls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "services/LocalAds.h"
#include "services/LocalAppServices.h"
#include "services/LocalStore.h"

namespace {

using Kind = LocalAds::Kind;

struct Counts {
  int loaded = 0, failed = 0, rewarded = 0, closed = 0;
};

class LocalAdsTest : public testing::Test {
 protected:
  LocalAdsTest() { log.Capture(); }
  // The handlers count into counts by reference, so it has to live for as long as the ads can
  // raise events. They must be added before the first Update that ends a load, or that event goes
  // uncounted.
  void Watch(LocalAds& ads, Counts& counts) {
    RewardedVideoAd& video = ads.rewardedVideo();
    video.loaded.Add(this, [&] { ++counts.loaded; });
    video.failedToLoad.Add(this, [&] { ++counts.failed; });
    video.rewardEarned.Add(this, [&] { ++counts.rewarded; });
    video.closed.Add(this, [&] { ++counts.closed; });
  }
  engine::Log log;
};

TEST_F(LocalAdsTest, AVideoEarnsItsRewardWhenTheCountdownEndsThenClosesByItself) {
  // Each stage is tested just before and just after its limit. The load needs 1 s and gets 0.9,
  // then 1.1; the countdown needs 5 s and gets 4.9, then 5.1; the close comes 1.5 s after the
  // reward and gets 1.6.
  LocalAds ads({.videoSeconds = 5, .loadSeconds = 1, .failureRate = 0, .seed = 1, .closeAfterReward = 1.5}, log);
  Counts counts;
  Watch(ads, counts);
  RewardedVideoAd& video = ads.rewardedVideo();
  video.Load({}, "unit");
  ads.Update(0.9);
  EXPECT_FALSE(video.IsLoaded()) << "a load takes a moment";
  ads.Update(0.2);
  ASSERT_TRUE(video.IsLoaded());
  EXPECT_EQ(counts.loaded, 1);
  video.Show();
  EXPECT_FALSE(video.IsLoaded()) << "a shown video is used up";
  EXPECT_EQ(ads.showing().kind, Kind::RewardedVideo);
  ads.Update(4.9);
  EXPECT_EQ(counts.rewarded, 0);
  EXPECT_NEAR(ads.showing().secondsLeft, 0.1, 1e-9);
  ads.Update(0.2);
  EXPECT_EQ(counts.rewarded, 1);
  EXPECT_TRUE(ads.showing().rewardEarned);
  ads.Update(1.6);
  EXPECT_EQ(ads.showing().kind, Kind::None);
  EXPECT_EQ(counts.closed, 1);
  EXPECT_EQ(counts.rewarded, 1);
}

TEST_F(LocalAdsTest, ClosingEarlyEarnsNothing) {
  LocalAds ads({.videoSeconds = 5, .loadSeconds = 0, .failureRate = 0, .seed = 1}, log);
  Counts counts;
  Watch(ads, counts);
  ads.rewardedVideo().Load({}, "unit");
  // Even with no loading time the load is given one small step to complete before the show.
  ads.Update(0.01);
  ads.rewardedVideo().Show();
  ads.Update(3);
  ads.CloseShowing();
  // Only 3 of the 5 seconds had run at the close. The further 10 would finish the countdown if it
  // were still going, so they show that closing ends it for good and that closed is raised once.
  ads.Update(10);
  EXPECT_EQ(counts.rewarded, 0);
  EXPECT_EQ(counts.closed, 1);
}

TEST_F(LocalAdsTest, LoadsFailAtTheConfiguredRateTheSameWayForTheSameSeed) {
  auto failures = [&](uint64_t seed) {
    LocalAds ads({.videoSeconds = 5, .loadSeconds = 0.5, .failureRate = 0.3, .seed = seed}, log);
    Counts counts;
    Watch(ads, counts);
    for (int i = 0; i < 1000; ++i) {
      ads.rewardedVideo().Load({}, "unit");
      // The step equals the load time, so each load ends, one way or the other, before the next
      // begins, and the two counts add up to 1000.
      ads.Update(0.5);
    }
    EXPECT_EQ(counts.loaded + counts.failed, 1000);
    return counts.failed;
  };
  const int failed = failures(7);
  // At a rate of 0.3 about 300 of 1000 loads fail, with a standard deviation of about 14.5, so 60
  // is roughly four deviations. The fixed seed makes the result the same on every run.
  EXPECT_NEAR(failed, 300, 60);
  EXPECT_EQ(failures(7), failed);
}

TEST_F(LocalAdsTest, InterstitialClosableAtOnceAndBannerShownOnceLoaded) {
  LocalAds ads({.videoSeconds = 5, .loadSeconds = 1, .failureRate = 0, .seed = 1}, log);
  auto interstitial = ads.CreateInterstitial("unit");
  int opened = 0, closed = 0;
  interstitial->opening.Add(this, [&] { ++opened; });
  interstitial->closed.Add(this, [&] { ++closed; });
  interstitial->Load({});
  auto banner = ads.CreateBanner("unit");
  banner->Load({});
  EXPECT_FALSE(ads.bannerShown());
  // One step completes both loads. The banner appears by itself, while the interstitial still
  // waits for Show.
  ads.Update(1);
  EXPECT_TRUE(ads.bannerShown());
  interstitial->Show();
  EXPECT_EQ(ads.showing().kind, Kind::Interstitial);
  EXPECT_EQ(opened, 1);
  ads.CloseShowing();
  EXPECT_EQ(closed, 1);
  banner->Destroy();
  EXPECT_FALSE(ads.bannerShown());
}

TEST(LocalStore, BuyingAsksForAConfirmationThenDeliversAFreshTransaction) {
  engine::Log log;
  log.Capture();
  engine::MemoryPrefStore prefs;
  LocalStore store({{"n1", "Handful", "$0.99"}, {"n2", "Pouch", "$2.99"}}, log, prefs);
  std::vector<CompletedPurchase> delivered;
  store.Buy("n9");
  EXPECT_EQ(store.awaitingConfirmation(), nullptr) << "not in the catalogue";
  store.Buy("n2");
  ASSERT_NE(store.awaitingConfirmation(), nullptr);
  EXPECT_EQ(store.awaitingConfirmation()->price, "$2.99");
  store.Cancel();
  EXPECT_EQ(store.awaitingConfirmation(), nullptr);

  store.Buy("n1");
  store.Confirm();  // nobody listens yet: the store keeps it
  store.Listen(&delivered, [&](const CompletedPurchase& p) { delivered.push_back(p); });
  store.Buy("n1");
  store.Confirm();
  // The cancelled n2 is not among them. Both deliveries are of n1, so the differing transaction
  // ids are what tells a second purchase from the first one delivered twice.
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[0].productId, "n1");
  EXPECT_NE(delivered[0].transactionId, delivered[1].transactionId);
  EXPECT_TRUE(delivered[0].transactionId.starts_with("local-"));
}

TEST(LocalAppServices, TheCheckCompletesOnAnotherThreadAndContinuesOnTheMainOne) {
  engine::Log log;
  log.Capture();
  LocalAppServices services({.projectId = "p", .appId = "a", .apiKey = "k"}, log);
  const auto main = std::this_thread::get_id();
  std::thread::id ranOn;
  // Starts at a value other than the expected one, so the check below fails if the callback never
  // runs.
  DependencyStatus seen = DependencyStatus::UnavailableOther;
  services.CheckAndFixDependenciesAsync([&](DependencyStatus status, AppServices& sdk) {
    ranOn = std::this_thread::get_id();
    seen = status;
    sdk.DefaultInstance();
  });
  // The callback runs on this thread from within Poll, so the locals it writes need no lock. The
  // loop is bounded: after 500 sleeps of at least 2 ms, about a second, the test fails instead of
  // hanging.
  for (int i = 0; i < 500 && !services.isUp(); ++i) {
    services.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(services.isUp());
  EXPECT_EQ(seen, DependencyStatus::Available);
  EXPECT_EQ(ranOn, main);
}

}  // namespace
